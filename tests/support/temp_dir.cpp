/*
 * Creates a uniquely named directory and deletes it along with the object.
 */
#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace sw::test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stuntway-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // Passing an error_code keeps a failed removal from throwing in the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace sw::test
