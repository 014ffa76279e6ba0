// Putting a downloaded program in the place of the running one. The target is
// at every moment either the old program or the complete new one: new bytes
// are only ever written to temporary files, which are synced, made executable
// and then renamed over the target in one step.
#pragma once

#include <string>

namespace vt::updater {

// The file the update replaces: APPIMAGE when set and not empty (the AppImage
// runtime's path of the running image); else the program's own path when it
// names an ".AppImage"; else `wanted` in the working directory.
std::string decideTarget(const char* appimageEnv, const std::string& executablePath, const std::string& wanted);

// The download's temporary file beside `target` (same directory, so the final
// rename never crosses file systems).
std::string downloadPathBeside(const std::string& target);
// The temporary file the copy path writes beside `target`.
std::string copyPathBeside(const std::string& target);

// Plain copy in 64 KiB blocks, the destination synced; false on any open,
// read, short write or close failure. The destination is created with mode
// 0755 and truncated.
bool copyFile(const std::string& from, const std::string& to);

// Makes `path` executable (0755) and flushes it to disk; false on failure.
bool syncExecutable(const std::string& path);

// Replaces `target` with the finished download `temp`: a rename when it
// works; otherwise (another file system, for one) a copy into a temporary
// file beside the target that is synced and renamed over it. The download
// and any partial copy are removed either way. False when the target could
// not be replaced; it is then untouched.
bool installDownloaded(const std::string& temp, const std::string& target);

}  // namespace vt::updater
