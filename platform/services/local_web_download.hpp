#pragma once

#include <memory>

#include "platform/services/http_fetch.hpp"
#include "platform/services/web_download.hpp"

namespace sw {

class WorkerHandBack;

class MainThreadQueue;

struct WebDownloadDef {
    /// Feeds are small documents.
    HttpFetchDef text{.timeoutSeconds = 10.0, .maxBytes = 256 * 1024};
    /// A promotion picture; larger files are cut off at the cap and refused.
    HttpFetchDef image{.timeoutSeconds = 15.0, .maxBytes = 4 * 1024 * 1024};
    /// Widest and highest picture decoded, pixels.
    int maxImageSide = 2048;
};

/// Downloads through libcurl (http, https, file) on a worker thread each, decoding pictures
/// there too; the texture itself is made on the main thread, which owns every texture.
/// Workers are never waited for: a service destroyed while one runs drops its result.
class LocalWebDownload final : public WebDownload {
  public:
    LocalWebDownload(MainThreadQueue& mainThread, WebDownloadDef def = {});
    ~LocalWebDownload() override;

    void DownloadText(const std::string& url, std::function<void(WebTextResult)> done) override;
    void DownloadImage(const std::string& url, std::function<void(WebImageResult)> done) override;

  private:
    WebDownloadDef def_;
    std::shared_ptr<WorkerHandBack> shared_;
};

}  // namespace sw
