// Record-store files on disk: read whole, replace atomically, remove.
#include "RmsFile.h"

#include <cstdio>

#include "AtomicFile.h"

namespace vt {

bool readRmsFile(const std::string& path, std::vector<RmsRecord>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Read in chunks rather than by the size the file claims, so memory grows
    // only with bytes that actually arrive.
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk) break;
    }
    std::fclose(f);
    parseRmsFile(bytes.data(), bytes.size(), out);
    return true;
}

bool writeRmsFile(const std::string& path, std::span<const RmsRecord> records) {
    std::vector<uint8_t> bytes = serializeRmsFile(records);
    return writeFileAtomic(path, bytes.data(), bytes.size());
}

void removeRmsFile(const std::string& path) {
    std::remove(path.c_str());
}

}  // namespace vt
