// Writable locations: the storage directory and the record-store directory.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "Platform.h"

namespace vt {

namespace {

std::string envOrEmpty(const char* name) {
    const char* v = getenv(name);
    return v ? std::string(v) : std::string();
}

// mkdir -p; errors (existing directories included) are ignored.
void makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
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
    mkdir(dir.c_str(), 0777);
    return dir;
}

std::string Platform::getRmsDir(VM*) {
    std::string dir = getStorageDir() + "/rms";
    makeDirs(dir);
    return dir;
}

}  // namespace vt
