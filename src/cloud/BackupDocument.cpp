// Backup document: build, read back, and check the files it carries.
#include "BackupDocument.h"

#include "Base64.h"
#include "JsonText.h"

namespace vt {

// Each member goes on its own line. Files are written in the order given, with a comma only
// between entries, so an empty list still yields a valid, empty "files" object.
std::string buildBackupDocument(const BackupMeta& meta, const std::vector<BackupFile>& files) {
    std::string out = "{\n";
    out += "  \"app\": \"Vantorre: Dare\",\n";
    out += "  \"version\": 1,\n";
    out += "  \"platform\": \"" + jsonEscape(meta.platform) + "\",\n";
    out += "  \"date\": \"" + jsonEscape(meta.date) + "\",\n";
    out += "  \"summary\": \"" + jsonEscape(meta.summary) + "\",\n";
    out += "  \"files\": {\n";
    for (size_t i = 0; i < files.size(); i++) {
        if (i > 0) out += ",\n";
        out += "    \"" + files[i].name + "\": \"" + base64Encode(files[i].bytes) + "\"";
    }
    out += "\n  }\n}\n";
    return out;
}

std::vector<BackupFile> extractBackupFiles(std::string_view document) {
    // The file names never occur in the informative members, but a summary
    // or date from another program might: look inside "files" when present.
    size_t files = document.find("\"files\"");
    // The view runs from the "files" key to the end of the text, so every name lookup below skips
    // the members before it. Without that key, the whole document is searched.
    std::string_view scope = files == std::string_view::npos ? document : document.substr(files);
    std::vector<BackupFile> out;
    for (const char* name : kBackupFiles) {
        std::string value = extractJsonString(scope, name);
        // A name that is absent, or whose value is empty, is left out rather than restored as an
        // empty file.
        if (value.empty()) continue;
        std::vector<uint8_t> bytes = base64Decode(value);
        // The decoder skips characters outside the alphabet, so a value with no usable base64
        // characters also gives no bytes and is dropped.
        if (bytes.empty()) continue;
        out.push_back({name, std::move(bytes)});
    }
    return out;
}

// The count and each record length are little-endian 32-bit values. For example, 01 00 00 00 02 00
// 00 00 AA BB gives count 1 and one record of length 2, which ends at offset 10, the full size, so
// the result is true.
bool isWellFormedRmsFile(std::span<const uint8_t> bytes) {
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    if (bytes.size() < 4) return false;
    uint64_t count = u32(0);
    size_t at = 4;
    for (uint64_t i = 0; i < count; i++) {
        // Offset `at` only advances after a check, so it never passes the size and this
        // subtraction cannot wrap.
        if (bytes.size() - at < 4) return false;
        uint64_t len = u32(at);
        at += 4;
        if (bytes.size() - at < len) return false;
        at += size_t(len);
    }
    return at == bytes.size();
}

}  // namespace vt
