// Platform::readAsset and readGameAsset: the readers of read-only game and host files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "AssetPaths.h"
#include "Platform.h"
#include "boot_log.h"
#include "cmdline.h"

namespace vt {

namespace {

// Reads a whole file; false when it cannot be opened or is not a regular
// file (a directory, a device or a pipe is never an asset, and its claimed
// size means nothing). Reads until the end rather than trusting the size, so
// memory grows only with bytes that arrive; a read error keeps what was read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    // Non-blocking, so that opening a pipe cannot hang before it is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.clear();
    out.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

// Whether the file opens for reading and is a regular file, the test
// readWholeFile makes before it reads.
bool opensAsRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// The first candidate that reads with at least one byte; empty when none.
std::vector<uint8_t> readFirst(const std::vector<std::string>& candidates) {
    std::vector<uint8_t> data;
    for (const std::string& path : candidates) {
        if (readWholeFile(path, data) && !data.empty()) return data;
    }
    data.clear();
    return data;
}

std::string s_executablePath;

// The running program's directory, worked out once (empty when unknown).
const std::string& programDir() {
    static const std::string dir = executableDir(s_executablePath.c_str());
    return dir;
}

// The interface language's copy of a translatable file, logged when found:
// the language directories beside the working directory first, then those
// of the program's own assets (an installed program started from anywhere).
bool readTranslated(const std::string& name, const std::string& requested, std::vector<uint8_t>& data) {
    const std::string lang = Platform::currentLanguage();
    std::vector<std::string> candidates = translatedAssetCandidates(name, lang);
    if (!candidates.empty()) {  // a translatable file, and a language other than English
        for (std::string& path : programAssetCandidates(translatedAssetName(name, lang), programDir()))
            candidates.push_back(std::move(path));
    }
    for (const std::string& path : candidates) {
        if (readWholeFile(path, data)) {
            boot_log("[Lang] Interceptado asset localizado: '%s' -> '%s' (%zu bytes)\n", requested.c_str(),
                     stripLocationPrefixes(name).c_str(), data.size());
            return true;
        }
    }
    return false;
}

}  // namespace

void Platform::setExecutablePath(const char* path) { s_executablePath = path ? path : ""; }

const std::string& Platform::executablePath() { return s_executablePath; }

std::vector<uint8_t> Platform::readAsset(const std::string& name) {
    std::vector<uint8_t> data;
    if (name.empty()) return data;
    if (readTranslated(name, name, data)) return data;
    for (const std::string& path : plainAssetCandidates(name)) {
        if (readWholeFile(path, data)) return data;
    }
    // The program's own copy (an installed program started from anywhere).
    for (const std::string& path : programAssetCandidates(name, programDir())) {
        if (readWholeFile(path, data)) return data;
    }
    data.clear();
    return data;
}

std::string Platform::findAsset(const std::string& name) {
    if (name.empty()) return {};
    const std::string lang = Platform::currentLanguage();
    std::vector<std::string> candidates = translatedAssetCandidates(name, lang);
    if (!candidates.empty()) {
        for (std::string& path : programAssetCandidates(translatedAssetName(name, lang), programDir()))
            candidates.push_back(std::move(path));
    }
    for (std::string& path : plainAssetCandidates(name)) candidates.push_back(std::move(path));
    for (std::string& path : programAssetCandidates(name, programDir())) candidates.push_back(std::move(path));
    for (const std::string& path : candidates) {
        if (opensAsRegularFile(path)) return path;
    }
    return {};
}

std::vector<uint8_t> Platform::readGameAsset(const std::string& gameDir, const std::string& name) {
    std::vector<uint8_t> data;
    const std::string rel = gameRelativeName(name);
    if (rel.empty()) return data;
    if (readTranslated(rel, name, data)) return data;
    return readFirst(gameAssetCandidates(gameDir, name));
}

}  // namespace vt
