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

// The directories tried, in order, when no data directory was given.
const std::vector<std::string>& dataDirCandidates();

// The data directory to use: the given one, unless it is empty or exactly
// "reference/extracted", in which case the first candidate whose manifest
// `hasManifest` finds; "reference/extracted" when none does.
std::string resolveDataDir(const std::string& given,
                           const std::function<bool(const std::string& dir)>& hasManifest);

}  // namespace vt
