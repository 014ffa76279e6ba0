// Boot log: standard output plus the "vantorre_boot.log" file.
#include "boot_log.h"

#include <cstdio>
#include <mutex>

namespace {

FILE* s_bootLog = nullptr;
// Game threads, workers and the main thread all log; one line must not tear
// another, and the file must not be closed under a writer.
std::mutex s_bootLogMutex;

}  // namespace

namespace vt {

bool bootLogOpen(const char* path) {
    std::lock_guard<std::mutex> lock(s_bootLogMutex);
    if (s_bootLog) fclose(s_bootLog);
    s_bootLog = fopen(path, "w");
    return s_bootLog != nullptr;
}

void bootLogClose() {
    std::lock_guard<std::mutex> lock(s_bootLogMutex);
    if (s_bootLog) fclose(s_bootLog);
    s_bootLog = nullptr;
}

void bootLogAppendRaw(const char* text) {
    std::lock_guard<std::mutex> lock(s_bootLogMutex);
    if (!s_bootLog) return;
    fputs(text, s_bootLog);
    fflush(s_bootLog);
}

}  // namespace vt

void boot_log(const char* fmt, ...) {
    char stackBuf[1024];
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(stackBuf, sizeof stackBuf, fmt, args);
    va_end(args);

    const char* text = stackBuf;
    char* heapBuf = nullptr;
    if (n >= static_cast<int>(sizeof stackBuf)) {
        heapBuf = new char[static_cast<size_t>(n) + 1];
        vsnprintf(heapBuf, static_cast<size_t>(n) + 1, fmt, copy);
        text = heapBuf;
    }
    va_end(copy);
    if (n < 0) return;

    {
        std::lock_guard<std::mutex> lock(s_bootLogMutex);
        fputs(text, stdout);
        if (s_bootLog) {
            fputs(text, s_bootLog);
            fflush(s_bootLog);
        }
    }
    delete[] heapBuf;
}
