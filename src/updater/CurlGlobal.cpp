// Counted libcurl global initialisation.
#include "CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace vt::updater {

namespace {

std::mutex s_curlGlobalMutex;
int s_curlUsers = 0;
bool s_curlReady = false;

}  // namespace

bool curlGlobalAcquire() {
    std::lock_guard<std::mutex> lock(s_curlGlobalMutex);
    // Only the step of the user count from 0 to 1 initialises libcurl. A failed init is
    // remembered, and later acquires return false without retrying until the count has dropped
    // back to zero.
    if (s_curlUsers++ == 0) s_curlReady = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    return s_curlReady;
}

void curlGlobalRelease(bool busy) {
    std::lock_guard<std::mutex> lock(s_curlGlobalMutex);
    // A release while the count is zero is ignored, so the count never goes negative.
    if (s_curlUsers == 0 || --s_curlUsers > 0) return;
    if (s_curlReady && !busy) {
        curl_global_cleanup();
        s_curlReady = false;
    }
}

}  // namespace vt::updater
