// Boot log: every subsystem's diagnostics go to standard output and to
// "vantorre_boot.log" in the working directory.
#pragma once

#include <cstdarg>

namespace vt {

// The boot log's file name, relative to the working directory.
inline constexpr const char* kBootLogName = "vantorre_boot.log";

// Opens (truncating) the boot log file. On failure logging goes to standard
// output only; returns whether the file is open.
bool bootLogOpen(const char* path = kBootLogName);

// Closes the boot log file; later boot_log calls write to standard output only.
void bootLogClose();

// Appends text to the boot log file only (not to standard output), flushed.
// Used by the fatal-error path, which prints its own line on standard error.
void bootLogAppendRaw(const char* text);

}  // namespace vt

// Formats like printf; writes to standard output and, when open, to the boot
// log file, flushing the file after each call. Safe to call from any thread.
void boot_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
