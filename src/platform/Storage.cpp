// Writable locations: the storage directory and the record-store directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Platform.h"

namespace vt {

namespace {

std::string envOrEmpty(const char* name) {
    const char* v = getenv(name);
    return v ? std::string(v) : std::string();
}

void syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// mkdir for one level. A directory made here is flushed to disk with the
// parent entry that names it, so that files later saved in it survive a
// power cut. Errors (an existing directory included) are ignored: the file
// operations that need the directory report them.
void makeDir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0777) != 0) return;
    syncDir(dir);
    size_t slash = dir.find_last_of('/');
    syncDir(slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash)));
}

// mkdir -p through makeDir.
void makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') makeDir(path.substr(0, i));
    }
}

}  // namespace

std::string Platform::getStorageDir() {
    std::string dir;
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    std::string home = envOrEmpty("HOME");
    if (!xdg.empty()) {
        dir = xdg + "/vantorre_zare";
    } else if (!home.empty()) {
        dir = home + "/.local/share/vantorre_zare";
    } else {
        dir = "/tmp/vantorre_zare";
    }
    // One level only: a missing parent is left to fail later, in the file
    // operation that needs it, where it is reported.
    makeDir(dir);
    return dir;
}

std::string Platform::getRmsDir(VM*) {
    std::string dir = getStorageDir() + "/rms";
    makeDirs(dir);
    return dir;
}

}  // namespace vt
