// Record-store files on disk: read whole, replace atomically, remove.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "RmsFormat.h"

namespace vt {

enum class RmsRead {
    Ok,       // the file was read whole and its records appended
    Missing,  // there is no such file: the store does not exist
    Failed,   // the file exists but cannot be read: it must not be replaced
};

// Appends the records of the file at `path` to `out`. Only "no such file"
// counts as missing. A file that cannot be opened for another reason (no
// permission), that is not a regular file, or whose reading fails part-way
// is Failed, never taken for an empty or a shorter store; `out` is then left
// as it was and `*error` (when given) holds the system's reason. A file that
// reads whole but is damaged is read as far as it goes (see parseRmsFile).
RmsRead readRmsFile(const std::string& path, std::vector<RmsRecord>& out, std::string* error = nullptr);

// Replaces the file at `path` with `records` (see writeFileAtomic): a crash
// leaves the old file or the new one, whole. Returns false on any failure,
// with the reason in `*error` when given.
bool writeRmsFile(const std::string& path, std::span<const RmsRecord> records, std::string* error = nullptr);

// Removes the file; a missing file or a failure is not an error.
void removeRmsFile(const std::string& path);

}  // namespace vt
