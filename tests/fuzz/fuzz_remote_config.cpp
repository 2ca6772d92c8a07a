// The remote-configuration document, as a server (or a file:// URL) hands it over.
#include <map>
#include <string>

#include "fuzz_target.hpp"
#include "platform/services/local_remote_config.hpp"

SW_FUZZ_TARGET("remote_config") {
    std::map<std::string, std::string> values;
    std::string error;
    sw::LocalRemoteConfig::ParseDocument(sw::fuzz::Text(data, size), values, error);
    return 0;
}
