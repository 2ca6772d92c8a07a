#pragma once

#include <cstddef>
#include <string>

namespace sw {

struct HttpFetchDef {
    /// Whole transfer, seconds.
    double timeoutSeconds = 10.0;
    /// Larger bodies are refused, bytes.
    std::size_t maxBytes = 4 * 1024 * 1024;
};

struct HttpFetchResult {
    bool ok = false;
    long status = 0;    ///< HTTP status (0 for file:// and failures before a reply)
    std::string body;   ///< the content when ok
    std::string error;  ///< what went wrong when not ok
};

/// Downloads `url` (http://, https:// or file://) synchronously; call it on a worker
/// thread. Redirects are followed only to http(s); other schemes are refused.
HttpFetchResult HttpFetch(const std::string& url, const HttpFetchDef& def = {});

}  // namespace sw
