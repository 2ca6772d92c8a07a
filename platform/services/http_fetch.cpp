#include "platform/services/http_fetch.hpp"

#include <curl/curl.h>

#include <mutex>

namespace sw {
namespace {

struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpFetchResult HttpFetch(const std::string& url, const HttpFetchDef& def) {
    HttpFetchResult result;
    const bool isFile = url.rfind("file://", 0) == 0;
    const bool isHttp = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!isFile && !isHttp) {
        result.error = "unsupported URL scheme in \"" + url + "\"";
        return result;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Sink sink{&result.body, def.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(def.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(def.timeoutSeconds * 1000.0));
    // A file:// URL must not be able to redirect anywhere, and a web URL only to the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, isFile ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    if (sink.tooLarge) {
        result.body.clear();
        result.error = "larger than " + std::to_string(def.maxBytes) + " bytes";
        return result;
    }
    if (code != CURLE_OK) {
        result.body.clear();
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
    if (isHttp && (result.status < 200 || result.status >= 300)) {
        result.body.clear();
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace sw
