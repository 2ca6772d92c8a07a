/*
 * Runs each download on its own detached thread and delivers one result struct to the caller's
 * callback through WorkerHandBack. Begin is called before the thread starts, and the worker ends
 * with the matching HandBack whether the transfer succeeded or not. Failures arrive as ok = false
 * with an error that starts with the URL.
 */
#include "platform/services/local_web_download.hpp"

#include <mutex>
#include <thread>

#include "platform/core/main_thread_queue.hpp"
#include "platform/render/texture.hpp"
#include "platform/services/image_decoder.hpp"
#include "platform/services/worker_hand_back.hpp"

namespace sw {

LocalWebDownload::LocalWebDownload(MainThreadQueue& mainThread, WebDownloadDef def)
    : def_(def), shared_(std::make_shared<WorkerHandBack>(mainThread)) {}

LocalWebDownload::~LocalWebDownload() {
    // Workers hold their own reference to the shared object, so it stays valid for those that
    // finish after the service is gone.
    shared_->Close();
}

void LocalWebDownload::DownloadText(const std::string& url,
                                    std::function<void(WebTextResult)> done) {
    shared_->Begin();
    // The settings are captured by value because the worker may outlive def_.
    std::thread([shared = shared_, url, fetch = def_.text, done = std::move(done)] {
        HttpFetchResult fetched = HttpFetch(url, fetch);
        WebTextResult result;
        result.ok = fetched.ok;
        if (fetched.ok) {
            result.text = std::move(fetched.body);
        } else {
            result.error = url + ": " + fetched.error;
        }
        WorkerHandBack::HandBack(shared, [done, result = std::move(result)]() mutable {
            if (done) done(std::move(result));
        });
    }).detach();
}

void LocalWebDownload::DownloadImage(const std::string& url,
                                     std::function<void(WebImageResult)> done) {
    shared_->Begin();
    std::thread([shared = shared_, url, fetch = def_.image, maxSide = def_.maxImageSide,
                 done = std::move(done)] {
        HttpFetchResult fetched = HttpFetch(url, fetch);
        DecodedImage image;
        std::string error = fetched.error;
        // Decoding is skipped after a failed transfer, which leaves the transfer's error in place;
        // otherwise DecodeImage reports its own.
        const bool ok = fetched.ok && DecodeImage(fetched.body, maxSide, image, error);
        if (!ok) error = url + ": " + error;
        // Only plain pixels cross threads here; the Texture is built inside the callback. The
        // lambda is mutable so the pixels can be moved on instead of copied.
        WorkerHandBack::HandBack(
            shared, [done, url, ok, error, image = std::move(image)]() mutable {
                WebImageResult result;
                result.ok = ok;
                result.error = error;
                if (ok) {
                    result.texture = std::make_shared<Texture>(url, image.width, image.height);
                    result.texture->pixels() = std::move(image.rgba);
                    result.texture->Touch();
                }
                if (done) done(std::move(result));
            });
    }).detach();
}

}  // namespace sw
