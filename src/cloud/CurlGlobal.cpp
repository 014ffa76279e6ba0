// One libcurl global initialisation per process.
#include "CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace vt {

namespace {

std::mutex s_curlInitMutex;
bool s_curlInitDone = false;
bool s_curlInitOk = false;

}  // namespace

bool curlGlobalInit() {
    std::lock_guard<std::mutex> lock(s_curlInitMutex);
    // The done flag is set even when curl_global_init fails, so a failure is not retried and every
    // later call returns false.
    if (!s_curlInitDone) {
        s_curlInitOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        s_curlInitDone = true;
    }
    return s_curlInitOk;
}

void curlGlobalCleanup() {
    std::lock_guard<std::mutex> lock(s_curlInitMutex);
    if (s_curlInitDone && s_curlInitOk) curl_global_cleanup();
    // Both flags are reset, so a later curlGlobalInit initialises libcurl again.
    s_curlInitDone = false;
    s_curlInitOk = false;
}

}  // namespace vt
