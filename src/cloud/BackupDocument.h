// The backup document stored in Drive: the game's record-store files,
// base64-encoded in one small JSON text, and the checks a restore makes
// before it replaces anything.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The backed-up files, in the order of the document and of a restore.
inline constexpr const char* kBackupFiles[12] = {
    "VTR.slot1.rms",     "VTR.slot2.rms", "VTR.slot3.rms", "VTR.gamedata1.rms",
    "VTR.gamedata2.rms", "VTR.gamedata3.rms", "VTR.item1.rms", "VTR.item2.rms",
    "VTR.item3.rms",     "VTR.OPT.rms",   "VTR.storage.rms", "VTR.gamestore.rms",
};

struct BackupFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct BackupMeta {
    std::string platform;  // "Linux"
    std::string date;      // local time of the upload, "%Y-%m-%d %H:%M"
    std::string summary;   // the local save summary
};

// The document text; `files` are written in the order given (the caller
// passes the non-empty files of kBackupFiles, in table order).
std::string buildBackupDocument(const BackupMeta& meta, const std::vector<BackupFile>& files);

// The known files a downloaded document carries, in table order: each value
// found under its name (inside the "files" object when the document has one)
// that decodes to at least one byte. Unknown members are ignored.
std::vector<BackupFile> extractBackupFiles(std::string_view document);

// Whether the bytes are exactly one record-store file: a record count, then
// that many records each complete, and nothing after them.
bool isWellFormedRmsFile(std::span<const uint8_t> bytes);

}  // namespace vt
