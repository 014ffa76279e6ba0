// libcurl requests and worker threads of the cloud save.
#include "Http.h"

#include <SDL.h>
#include <curl/curl.h>

#include <atomic>
#include <thread>

#include "Endpoints.h"

namespace vt {

namespace {

// A body beyond this is a misbehaving server: the transfer is stopped.
constexpr size_t kMaxBodyBytes = 32u << 20;

// Raised in runAsync before a worker starts and lowered in runJob after the job is freed, or in
// runAsync itself when no thread could be started; cloudWorkersRunning only reads it.
std::atomic<int> s_workersRunning{0};

// libcurl hands each received chunk to this function, which appends it to the std::string set with
// CURLOPT_WRITEDATA. Returning fewer bytes than offered makes libcurl end the transfer with an
// error. The status then stays 0, and the body keeps what arrived before the limit. For example,
// with 10 bytes left below kMaxBodyBytes, a 16-byte chunk is refused.
size_t curlWriteCallback(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxBodyBytes) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

struct Job {
    std::function<void()> fn;
};

// Takes ownership of the job. The delete and the decrement run whether fn returns or throws, so
// the counter falls only once the job is gone.
void runJob(Job* job) {
    try {
        job->fn();
    } catch (...) {
        // A worker never takes the program down; its operation just ends.
    }
    delete job;
    s_workersRunning.fetch_sub(1);
}

// Adapter to the entry signature that SDL_CreateThread requires.
int jobThread(void* data) {
    runJob(static_cast<Job*>(data));
    return 0;
}

}  // namespace

HttpResult curlHttpRequest(const std::string& method, const std::string& url,
                           const std::vector<std::string>& headers, const std::string& body) {
    HttpResult result;
    if (!endpoints::urlAllowed(url)) return result;
    CURL* curl = curl_easy_init();
    if (!curl) return result;

    // Index 4 is the character after "http", so 's' means an https URL; the size check keeps that
    // index inside the string. The result chooses the redirect protocols set below.
    const bool https = url.size() >= 8 && (url[4] == 's' || url[4] == 'S');
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vantorre-Cloud/1.0");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web protocols, and never from https down to plain http.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops libcurl from using signals for its timeouts, which matters because requests run on
    // several worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, curlWriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);

    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!body.empty()) list = curl_slist_append(list, "Expect:");
    // The header list must outlive curl_easy_perform; it is freed only after the transfer.
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (!body.empty()) {
        // libcurl does not copy POSTFIELDS, so `body` must stay alive through perform; as a
        // parameter it does. The explicit size keeps bodies holding NUL bytes whole.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }

    // Without CURLOPT_FAILONERROR, an HTTP error reply such as 404 still completes with CURLE_OK,
    // so its code lands in status. Only transport failures leave status at 0.
    if (curl_easy_perform(curl) == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        result.status = static_cast<int>(code);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

// The count rises before any thread exists, so the worker's decrement can never come first. An SDL
// thread is tried first, then std::thread. If that throws as well, the count and the job are
// undone and the exception goes to the caller.
void runAsync(std::function<void()> fn) {
    auto* job = new Job{std::move(fn)};
    s_workersRunning.fetch_add(1);
    SDL_Thread* t = SDL_CreateThread(jobThread, "VT_CloudThread", job);
    if (t) {
        SDL_DetachThread(t);
        return;
    }
    try {
        std::thread(runJob, job).detach();
    } catch (...) {
        s_workersRunning.fetch_sub(1);
        delete job;
        throw;
    }
}

int cloudWorkersRunning() { return s_workersRunning.load(); }

}  // namespace vt
