// libcurl easy transfers of the release check and the asset download.
#include "UpdaterNet.h"

#include <curl/curl.h>

#include "UpdaterTypes.h"

namespace vt::updater {

namespace {

size_t appendToString(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct FileSink {
    FILE* file;
    uint64_t written = 0;
    uint64_t maxBytes;
    const ProgressFn* progress;
};

size_t writeToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    size_t n = size * count;
    if (sink->written + n > sink->maxBytes) return 0;  // a short count aborts the transfer
    size_t w = fwrite(data, 1, n, sink->file);
    sink->written += w;
    return w;
}

// Progress is only published once the server has said how much is coming;
// before that the prompt keeps the size the release announced. Never aborts.
int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* sink = static_cast<FileSink*>(user);
    if (dltotal > 0 && *sink->progress) (*sink->progress)(dltotal, dlnow);
    return 0;
}

void setCommon(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An https request stays on https through its redirects; plain http is
    // only ever asked for by the test program, on the loopback interface.
    const char* protocols = url.rfind("http://", 0) == 0 ? "http,https" : "https";
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
}

}  // namespace

HttpReply httpGet(const std::string& url, long timeoutSeconds) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) return reply;
    setCommon(curl, url);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.body.clear();
    }
    curl_easy_cleanup(curl);
    return reply;
}

DownloadReply downloadToFile(const std::string& url, FILE* file, uint64_t maxBytes, const ProgressFn& progress) {
    DownloadReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) return reply;
    FileSink sink{file, 0, maxBytes, &progress};
    setCommon(curl, url);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // No total limit (a large file on a slow line), but a stalled one ends.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    reply.transferOk = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.bytes = sink.written;
    curl_easy_cleanup(curl);
    return reply;
}

}  // namespace vt::updater
