// Target choice, temporary files beside the target, and atomic replacement.
#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace vt::updater {

namespace {

// For example, "/opt/app/x" gives "/opt/app", "/x" gives "/", and a bare "x" gives ".".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a finished rename durable: the directory entry is synced too.
void syncDirectoryOf(const std::string& path) {
    // Failures to open or sync the directory are ignored. The replacement has already happened by
    // this point, and the caller's result does not change.
    int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const char* data, size_t n) {
    // Loops because write may store fewer bytes than asked. An interrupted call is retried, and a
    // write of zero bytes counts as failure so the loop cannot spin.
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::string decideTarget(const char* appimageEnv, const std::string& executablePath, const std::string& wanted) {
    // An empty APPIMAGE value is treated as unset.
    if (appimageEnv && *appimageEnv) return appimageEnv;
    // For example, "/apps/Game.AppImage" is returned as it is. A program path without ".AppImage"
    // falls through to `wanted`.
    if (!executablePath.empty() && executablePath.find(".AppImage") != std::string::npos) return executablePath;
    return wanted;
}

std::string downloadPathBeside(const std::string& target) { return target + ".download"; }

std::string copyPathBeside(const std::string& target) { return target + ".new"; }

bool copyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> block(64 * 1024);
    bool ok = true;
    // A read returning 0 means end of file and ends the loop with ok unchanged. A read error also
    // ends the loop but clears ok, while EINTR retries the read.
    for (;;) {
        ssize_t r = ::read(in, block.data(), block.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        if (!writeAll(out, block.data(), static_cast<size_t>(r))) {
            ok = false;
            break;
        }
    }
    // The fsync is skipped once something has failed, but out is closed either way. A close error
    // alone also fails the copy.
    if (ok && ::fsync(out) != 0) ok = false;
    if (::close(out) != 0) ok = false;
    ::close(in);
    return ok;
}

bool syncExecutable(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0755) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool installDownloaded(const std::string& temp, const std::string& target) {
    bool ok = false;
    // The download is made executable and flushed before any rename, so the target never shows a
    // file that lacks its data or its execute bits.
    if (syncExecutable(temp)) {
        // Any failure of rename, for example across file systems, takes the copy path instead.
        if (::rename(temp.c_str(), target.c_str()) == 0) {
            ok = true;
        } else {
            // The copy never writes the target itself: a failed or partial
            // copy is left in the temporary file and removed.
            const std::string copy = copyPathBeside(target);
            ok = copyFile(temp, copy) && ::chmod(copy.c_str(), 0755) == 0 &&
                 ::rename(copy.c_str(), target.c_str()) == 0;
            if (!ok) ::unlink(copy.c_str());
        }
    }
    ::unlink(temp.c_str());
    // Only a completed replacement syncs the directory entry.
    if (ok) syncDirectoryOf(target);
    return ok;
}

}  // namespace vt::updater
