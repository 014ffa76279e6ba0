// Command-line parsing and the data-directory candidates.
#include "cmdline.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vt {

namespace {

// This is the one given value that still triggers the search, and the result when no candidate has
// a manifest.
const char* const kDefaultDataDir = "reference/extracted";

// Decimal, as strtol reads it: leading digits count ("12abc" is 12) and
// text without them is 0, which means no limit.
int parseFrameCount(const std::string& text) {
    // A negative count such as "-5" behaves like 0: only values above 0 limit the run.
    long v = strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(v);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Later arguments override earlier ones; of two directories, e.g. "a b", the last one ("b") is
    // kept.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--frames") {
            // Only when a value follows; a trailing "--frames" is ignored.
            if (i + 1 < args.size()) cl.frameLimit = parseFrameCount(args[++i]);
        } else if (a == "--auto-start") {
            cl.autoStart = true;
        } else if (a == "--screenshots") {
            cl.screenshots = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a.rfind("--", 0) == 0) {
            // Unknown options are ignored.
        } else {
            // Only "--" prefixes are skipped, so a single-dash argument other than "-h" is taken
            // as the data directory.
            cl.dataDir = a;
        }
    }
    return cl;
}

bool screenshotsWanted(const CommandLine& cl) { return cl.screenshots || cl.frameLimit > 0; }

const std::vector<std::string>& dataDirCandidates() {
    static const std::vector<std::string> kCandidates = {
        "reference/extracted", "../reference/extracted", "../../reference/extracted", "assets",
        "../assets",           "usr/share/vantorre/assets", "/usr/share/vantorre/assets",
    };
    return kCandidates;
}

std::vector<std::string> dataDirSearchList(const std::string& exeDir) {
    // This is a copy, so appending leaves the shared static list unchanged.
    std::vector<std::string> dirs = dataDirCandidates();
    if (!exeDir.empty()) {
        dirs.push_back(exeDir + "/assets");
        dirs.push_back(exeDir + "/../share/vantorre/assets");
    }
    return dirs;
}

bool dataDirIsSearched(const std::string& given) { return given.empty() || given == kDefaultDataDir; }

std::string resolveDataDir(const std::string& given,
                           const std::function<bool(const std::string& dir)>& hasManifest,
                           const std::string& exeDir) {
    // An explicit directory is returned without asking hasManifest about it.
    if (!dataDirIsSearched(given)) return given;
    for (const std::string& dir : dataDirSearchList(exeDir)) {
        if (hasManifest(dir)) return dir;
    }
    // The default comes back even though it failed the manifest check.
    return kDefaultDataDir;
}

std::string executableDir(const char* argv0) {
    std::string path;
    char buf[PATH_MAX];
    // readlink does not terminate the buffer, so exactly n bytes are taken; it returns -1 on
    // failure.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        path.assign(buf, static_cast<size_t>(n));
    } else if (argv0 && std::string(argv0).find('/') != std::string::npos) {
        path = argv0;
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // "/prog" gives "/", and a relative "bin/prog" gives "bin" as written.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace vt
