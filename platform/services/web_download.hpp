#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sw {

class Texture;

/// What a text download brought: the body, or why there is none.
struct WebTextResult {
    bool ok = false;
    std::string text;
    std::string error;
};

/// What an image download brought: a texture named after its URL, or why there is none.
struct WebImageResult {
    bool ok = false;
    std::shared_ptr<Texture> texture;
    std::string error;
};

/// Downloads of a URL as text or as a decoded picture. Each call starts one download and
/// returns at once; `done` runs on the main thread when it has ended, whatever the outcome,
/// unless the service has gone by then.
class WebDownload {
  public:
    virtual ~WebDownload() = default;

    virtual void DownloadText(const std::string& url, std::function<void(WebTextResult)> done) = 0;
    virtual void DownloadImage(const std::string& url,
                               std::function<void(WebImageResult)> done) = 0;
};

}  // namespace sw
