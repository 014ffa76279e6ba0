// Whole-file replacement that never leaves a truncated or half-written file.
#pragma once

#include <cstddef>
#include <string>

namespace vt {

// Writes `size` bytes to `path` through a temporary file in the same
// directory that is flushed to disk and then renamed over `path`. A process
// killed at any moment leaves either the old file or the new one, whole.
// Returns false (and leaves `path` untouched) on any failure.
bool writeFileAtomic(const std::string& path, const void* data, size_t size);

// Test hook: called after the temporary file is complete and before the
// rename. Null in normal runs.
extern void (*g_atomicWriteBeforeRename)(const std::string& tempPath);

}  // namespace vt
