// The updater's two HTTPS transfers over libcurl, run on its worker threads.
// TLS peers and host names are verified against the system's CA store.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace vt::updater {

struct HttpReply {
    long status = 0;   // final HTTP status after redirects; 0 when the transfer failed
    std::string body;  // what arrived (cleared when the transfer failed)
};

// GET with redirects followed and a total time limit.
HttpReply httpGet(const std::string& url, long timeoutSeconds);

struct DownloadReply {
    bool transferOk = false;  // libcurl reported no error
    long status = 0;          // final HTTP status after redirects
    uint64_t bytes = 0;       // bytes written to the file
};

// Called with (total, received) whenever the server has announced a length.
using ProgressFn = std::function<void(int64_t total, int64_t now)>;

// GET into `file` (redirects followed, no time limit); at most `maxBytes` are
// accepted, a longer body fails the transfer.
DownloadReply downloadToFile(const std::string& url, FILE* file, uint64_t maxBytes, const ProgressFn& progress);

}  // namespace vt::updater
