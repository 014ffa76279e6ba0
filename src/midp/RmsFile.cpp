// Record-store files on disk: read whole, replace atomically, remove.
#include "RmsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AtomicFile.h"

namespace vt {

namespace {

RmsRead failed(int err, std::string* error) {
    if (error) *error = std::strerror(err);
    return RmsRead::Failed;
}

}  // namespace

RmsRead readRmsFile(const std::string& path, std::vector<RmsRecord>& out, std::string* error) {
    // Non-blocking, so that a pipe in the store's place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? RmsRead::Missing : failed(errno, error);
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0) err = errno;
    else if (!S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (err != 0) {
        ::close(fd);
        return failed(err, error);
    }
    // Read in chunks rather than by the size the file claims, so memory grows
    // only with bytes that actually arrive.
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            ::close(fd);
            return failed(err, error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    parseRmsFile(bytes.data(), bytes.size(), out);
    return RmsRead::Ok;
}

bool writeRmsFile(const std::string& path, std::span<const RmsRecord> records, std::string* error) {
    std::vector<uint8_t> bytes = serializeRmsFile(records);
    return writeFileAtomic(path, bytes.data(), bytes.size(), error);
}

void removeRmsFile(const std::string& path) {
    std::remove(path.c_str());
}

}  // namespace vt
