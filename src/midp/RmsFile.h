// Record-store files on disk: read whole, replace atomically, remove.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "RmsFormat.h"

namespace vt {

// Appends the records of the file at `path` to `out`. Returns false when the
// file cannot be opened; a file that is damaged or unreadable part-way is read
// as far as it goes (see parseRmsFile) and still returns true.
bool readRmsFile(const std::string& path, std::vector<RmsRecord>& out);

// Replaces the file at `path` with `records` through a temporary file in the
// same directory, flushed and renamed: a crash leaves the old file or the new
// one, whole. Returns false, leaving the old file, on any failure.
bool writeRmsFile(const std::string& path, std::span<const RmsRecord> records);

// Removes the file; a missing file or a failure is not an error.
void removeRmsFile(const std::string& path);

}  // namespace vt
