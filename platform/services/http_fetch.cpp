#include "platform/services/http_fetch.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <string>

#include "platform/core/regular_file.hpp"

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

// file:///a%20b names "/a b", as libcurl reads it.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// libcurl, with the TLS, Kerberos and LDAP libraries it pulls in, costs every process about
// 10 ms to load and relocate at start, while most runs never fetch anything; so it is
// opened on the first fetch instead of being linked.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    std::string error;  ///< why it could not be opened; empty when usable
};

template <class F>
bool Bind(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out && error.empty()) error = std::string("libcurl has no ") + name;
    return out != nullptr;
}

CurlApi OpenCurl() {
    CurlApi api;
    void* library = nullptr;
    // The ABI has been libcurl.so.4 since 2006; the plain name covers development installs.
    for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library) break;
    }
    if (!library) {
        const char* why = dlerror();
        api.error = std::string("cannot load libcurl: ") + (why ? why : "not found");
        return api;
    }
    // Kept open for the life of the process, like a linked library.
    Bind(library, "curl_global_init", api.globalInit, api.error);
    Bind(library, "curl_easy_init", api.easyInit, api.error);
    Bind(library, "curl_easy_setopt", api.easySetopt, api.error);
    Bind(library, "curl_easy_perform", api.easyPerform, api.error);
    Bind(library, "curl_easy_getinfo", api.easyGetinfo, api.error);
    Bind(library, "curl_easy_cleanup", api.easyCleanup, api.error);
    Bind(library, "curl_easy_strerror", api.easyStrerror, api.error);
    Bind(library, "curl_slist_append", api.slistAppend, api.error);
    Bind(library, "curl_slist_free_all", api.slistFreeAll, api.error);
    if (api.error.empty()) api.globalInit(CURL_GLOBAL_DEFAULT);
    return api;
}

// Opened and initialised once, on whichever worker thread fetches first.
const CurlApi& Curl() {
    static const CurlApi api = OpenCurl();
    return api;
}

int CancelProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;  // non-zero aborts the transfer
}

// A fresh transfer, or nullptr with the reason in `result`.
CURL* StartTransfer(const CurlApi& api, HttpFetchResult& result) {
    if (!api.error.empty()) {
        result.error = api.error;
        return nullptr;
    }
    CURL* curl = api.easyInit();
    if (!curl) result.error = "cannot start a transfer";
    return curl;
}

// What every transfer shares: the reply kept within the size bound, the time-outs, the web
// schemes only, and the verdict on the reply. Cleans `curl` up. A failed transfer leaves
// what it received in `result.body` for the caller to keep or drop.
void Perform(const CurlApi& api, CURL* curl, const HttpFetchDef& def,
             const std::atomic<bool>* cancel, HttpFetchResult& result) {
    Sink sink{&result.body, def.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    api.easySetopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    api.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    const long timeoutMs = TimeoutMilliseconds(def.timeoutSeconds);
    api.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (cancel) {
        api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &CancelProgress);
        api.easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    }
    const CURLcode code = api.easyPerform(curl);
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    api.easyCleanup(curl);
    if (sink.tooLarge) {
        result.body.clear();
        result.error = "larger than " + std::to_string(def.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.body.clear();
        result.error = cancel && cancel->load() ? std::string("cancelled")
                       : errorText[0]           ? std::string(errorText)
                                                : std::string(api.easyStrerror(code));
    } else if (result.status < 200 || result.status >= 300) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
    }
}

}  // namespace

long TimeoutMilliseconds(double seconds) {
    // 0 would mean "no time-out" to libcurl, a negative value is refused, and 1e30 does not
    // fit a long: each would leave a fetch that can hang the exit for ever.
    if (!(seconds >= HttpFetchDef::kMinTimeoutSeconds)) seconds = HttpFetchDef::kMinTimeoutSeconds;
    if (seconds > HttpFetchDef::kMaxTimeoutSeconds) seconds = HttpFetchDef::kMaxTimeoutSeconds;
    return static_cast<long>(seconds * 1000.0);
}

HttpFetchResult HttpFetch(const std::string& url, const HttpFetchDef& def) {
    HttpFetchResult result;
    const bool isFile = url.rfind("file://", 0) == 0;
    const bool isHttp = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!isFile && !isHttp) {
        result.error = "unsupported URL scheme in \"" + url + "\"";
        return result;
    }
    if (isFile) {
        // A local file is read here rather than through libcurl: every run reads the shipped
        // remote configuration this way, and loading libcurl with its TLS and Kerberos
        // libraries for it cost more than the rest of a short run's start. Reading it as a
        // regular file also keeps a FIFO from blocking and a device from feeding us for ever.
        std::string path = url.substr(std::string("file://").size());
        if (path.rfind("localhost/", 0) == 0) path = path.substr(std::string("localhost").size());
        path = PercentDecoded(path);
        if (path.empty() || path[0] != '/') {
            result.error = "\"" + url + "\" names no local absolute path";
            return result;
        }
        std::string error;
        if (!RegularFile::Read(path, def.maxBytes, result.body, error)) {
            result.body.clear();
            result.error = path + ": " + error;
            return result;
        }
        result.ok = true;
        return result;
    }
    const CurlApi& api = Curl();
    CURL* curl = StartTransfer(api, result);
    if (!curl) return result;
    api.easySetopt(curl, CURLOPT_URL, url.c_str());
    // A web URL may redirect only to the web, never to a local file.
    api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    Perform(api, curl, def, nullptr, result);
    if (!result.ok) result.body.clear();
    return result;
}

HttpFetchResult HttpPost(const std::string& url, const std::string& body,
                         const std::string& contentType, const HttpFetchDef& def,
                         const std::atomic<bool>* cancel) {
    HttpFetchResult result;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        result.error = "unsupported URL scheme in \"" + url + "\" (http or https only)";
        return result;
    }
    const CurlApi& api = Curl();
    CURL* curl = StartTransfer(api, result);
    if (!curl) return result;
    const std::string header = "Content-Type: " + contentType;
    curl_slist* headers = api.slistAppend(nullptr, header.c_str());
    api.easySetopt(curl, CURLOPT_URL, url.c_str());
    api.easySetopt(curl, CURLOPT_POST, 1L);
    api.easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    api.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // A redirect could hand the events to somebody else.
    api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    Perform(api, curl, def, cancel, result);
    if (headers) api.slistFreeAll(headers);
    return result;
}

}  // namespace sw
