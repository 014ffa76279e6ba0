// Command line and data-directory search, as pure functions.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vt {

struct CommandLine {
    std::string dataDir;     // empty when none was given
    int frameLimit = -1;     // -1: no limit; only values above 0 limit the run
    bool autoStart = false;
    bool screenshots = false;  // "--screenshots"
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name, left to right.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// Screenshots are written in test mode (a frame limit) or when asked for;
// normal play writes none.
bool screenshotsWanted(const CommandLine& cl);

// The directories tried, in order, when no data directory was given,
// relative to the working directory.
const std::vector<std::string>& dataDirCandidates();

// The whole search: the candidates above, then "assets" beside the program
// and "../share/vantorre/assets" relative to the program's directory (an
// installed program's own copy), when `exeDir` is known.
std::vector<std::string> dataDirSearchList(const std::string& exeDir);

// Whether a data directory is searched for rather than taken as given: none
// was given, or exactly "reference/extracted".
bool dataDirIsSearched(const std::string& given);

// The data directory to use: the given one, unless it is searched for, in
// which case the first directory of the search list whose manifest
// `hasManifest` finds; "reference/extracted" when none does.
std::string resolveDataDir(const std::string& given,
                           const std::function<bool(const std::string& dir)>& hasManifest,
                           const std::string& exeDir = "");

// The running program's directory (from /proc/self/exe, else argv[0] when it
// holds a '/'); empty when unknown.
std::string executableDir(const char* argv0);

}  // namespace vt
