// Whole-file replacement that never leaves a truncated or half-written file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// Writes `size` bytes to `path` through a temporary file in the same
// directory that is flushed to disk and then renamed over `path`; the
// directory is flushed after the rename. A process killed at any moment
// leaves either the old file or the new one, whole.
//
// - Every write has a temporary file of its own, with a short name (so a
//   file name near the system's limit can still be saved), created
//   exclusively and never through a symbolic link: writers running at the
//   same time, in one process or several, never share or follow one.
// - An existing file keeps its permission bits; a symbolic link at `path` is
//   written through, replacing the file it finally names and keeping the link
//   (a link owned by another user, except root, is replaced instead).
// - Temporary files that killed writers left in the directory are removed.
//
// Returns false on any failure, the directory flush included, with a short
// description of what failed in `*error` when given. Up to the rename a
// failure leaves the old file untouched; a failed directory flush comes after
// it, when the new contents are in place but may not survive a power cut.
bool writeFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

// The temporary file name a writer with process id `pid` uses for the random
// `tag`: ".vt<pid>_<tag as 8 hex digits>.tmp".
std::string atomicTempName(pid_t pid, uint32_t tag);

// Whether `name` is such a name; its process id goes to `*pid`.
bool parseAtomicTempName(std::string_view name, pid_t* pid);

// Test hooks, null in normal runs: the first is called after the temporary
// file is complete and before the rename; the second replaces fsync for the
// file and the directory.
extern void (*g_atomicWriteBeforeRename)(const std::string& tempPath);
extern int (*g_atomicFsync)(int fd);

}  // namespace vt
