#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sw {

struct HttpFetchDef {
    /// Bounds of timeoutSeconds; a value outside (NaN included) is taken to the nearer one.
    static constexpr double kMinTimeoutSeconds = 0.1;
    static constexpr double kMaxTimeoutSeconds = 60.0;
    /// Whole transfer, seconds (held within kMinTimeoutSeconds..kMaxTimeoutSeconds).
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

/// The time-out libcurl is given for `seconds`: clamped to the bounds above, milliseconds.
long TimeoutMilliseconds(double seconds);

/// Downloads `url` (http://, https:// or file://) synchronously; call it on a worker
/// thread. Redirects are followed only to http(s); other schemes are refused, and a
/// file:// path that is not a regular file (a FIFO, a device) is refused unread.
HttpFetchResult HttpFetch(const std::string& url, const HttpFetchDef& def = {});

/// Sends `body` to `url` (http:// or https:// only) as a POST with `contentType`,
/// synchronously; call it on a worker thread. Redirects are not followed (a collector that
/// moves would otherwise receive the body as a GET). The reply body is kept up to
/// `def.maxBytes`. When `cancel` becomes true the transfer stops within about a second.
HttpFetchResult HttpPost(const std::string& url, const std::string& body,
                         const std::string& contentType, const HttpFetchDef& def = {},
                         const std::atomic<bool>* cancel = nullptr);

}  // namespace sw
