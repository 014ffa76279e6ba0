// The ".rms" record-store file format and store-name rules.
#include "RmsFormat.h"

#include <algorithm>

namespace vt {

namespace {

// Little-endian: the caller must leave at least 4 bytes at p, e.g. 02 01 00 00 reads as 258.
uint32_t readU32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 24));
}

}  // namespace

void parseRmsFile(const uint8_t* data, size_t size, std::vector<RmsRecord>& out) {
    if (size < 4) return;
    const uint32_t count = readU32(data);
    size_t pos = 4;
    // The count is not trusted either: every record read consumes at least
    // its 4 length bytes, so the loop ends with the data.
    for (uint32_t k = 0; k < count; ++k) {
        // pos never passes size, so this subtraction cannot wrap, and a length cut by the end of
        // the data stops the loop.
        if (size - pos < 4) break;
        const uint32_t declared = readU32(data + pos);
        pos += 4;
        // Example: declared 10 with 6 bytes left gives present 6, the record is resized to 10 with
        // zero bytes, and pos lands on size, so the next pass stops.
        const size_t present = std::min<size_t>(declared, size - pos);
        RmsRecord& rec = out.emplace_back(data + pos, data + pos + present);
        if (present < declared) rec.resize(std::max(present, std::min<size_t>(declared, kRmsPadLimit)));
        pos += present;
    }
}

std::vector<uint8_t> serializeRmsFile(std::span<const RmsRecord> records) {
    size_t total = 4;
    for (const RmsRecord& r : records) total += 4 + r.size();
    std::vector<uint8_t> out;
    // total is the exact output size, so the appends below never reallocate.
    out.reserve(total);
    appendU32(out, static_cast<uint32_t>(records.size()));
    for (const RmsRecord& r : records) {
        appendU32(out, static_cast<uint32_t>(r.size()));
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

bool isValidRmsName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL among the searched characters; built from the literal
    // alone, the view would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string rmsFilePath(const std::string& dir, std::string_view name) {
    std::string path = dir;
    path += '/';
    path += name;
    path += ".rms";
    return path;
}

}  // namespace vt
