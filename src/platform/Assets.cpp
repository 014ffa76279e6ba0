// Platform::readAsset: the one reader of read-only game and host files.
#include <SDL.h>

#include "AssetPaths.h"
#include "Platform.h"
#include "boot_log.h"
#include "cmdline.h"

namespace vt {

namespace {

// Reads a whole file; false when it cannot be opened. A file whose size is
// not positive reads as empty; a short read keeps what was read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    out.clear();
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        out.resize(got);
    }
    SDL_RWclose(rw);
    return true;
}

std::string s_executablePath;

}  // namespace

void Platform::setExecutablePath(const char* path) { s_executablePath = path ? path : ""; }

const std::string& Platform::executablePath() { return s_executablePath; }

std::vector<uint8_t> Platform::readAsset(const std::string& name) {
    std::vector<uint8_t> data;
    if (name.empty()) return data;

    std::string lang = currentLanguage();
    for (const std::string& path : translatedAssetCandidates(name, lang)) {
        if (readWholeFile(path, data)) {
            boot_log("[Lang] Interceptado asset localizado: '%s' -> '%s' (%zu bytes)\n", name.c_str(),
                     stripLocationPrefixes(name).c_str(), data.size());
            return data;
        }
    }
    for (const std::string& path : plainAssetCandidates(name)) {
        if (readWholeFile(path, data)) return data;
    }
    // The program's own copy (an installed program started from anywhere).
    static const std::string exeDir = executableDir(s_executablePath.c_str());
    for (const std::string& path : programAssetCandidates(name, exeDir)) {
        if (readWholeFile(path, data)) return data;
    }
    data.clear();
    return data;
}

}  // namespace vt
