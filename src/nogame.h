// The start-up report when no game was found.
#pragma once

#include <string>
#include <vector>

namespace vt {

// The report's text: what is missing, the places searched (relative ones
// are relative to `workingDir`) and how to name a game directory.
std::string noGameMessage(const std::vector<std::string>& searched, const std::string& workingDir);

// Writes the report to the boot log and, unless `quiet` (test runs with a
// frame limit), shows it in a window until the player closes it (Escape or
// Return also close it). The program ends right after.
void reportNoGame(const std::vector<std::string>& searched, bool quiet);

}  // namespace vt
