// Blocking HTTPS requests through libcurl, and the detached workers that
// make them. Requests are made on workers only, never on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vt {

struct HttpResult {
    int status = 0;    // HTTP status; 0 when the transfer failed or was refused
    std::string body;  // the whole response body (what arrived)
};

// One request. The URL must pass endpoints::urlAllowed (https, or loopback
// http in the test program), else nothing is sent and the status is 0. The
// peer's certificate and host name are verified against the system's CA
// store; a failed verification is a failed transfer. 20 s in total; an empty
// body sends none.
HttpResult curlHttpRequest(const std::string& method, const std::string& url,
                           const std::vector<std::string>& headers, const std::string& body);

// Runs `fn` once on a new detached thread "VT_CloudThread".
void runAsync(std::function<void()> fn);

// Workers started by runAsync that have not finished yet (for shutdown and
// tests; nothing waits on it during play).
int cloudWorkersRunning();

}  // namespace vt
