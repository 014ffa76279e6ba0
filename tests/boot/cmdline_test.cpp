// Command-line parsing and the data-directory search.
#include <gtest/gtest.h>

#include <set>

#include "cmdline.h"

using vt::CommandLine;
using vt::parseCommandLine;

// A "--frames" with no value after it leaves the frame limit at its default of -1. A value is read
// by its leading digits, so "12abc" gives 12 and "abc" gives 0. When the option is repeated, the
// last value wins.
TEST(CommandLine, FramesValues) {
    struct Case {
        std::vector<std::string> args;
        int frames;
    } cases[] = {
        {{"--frames", "3"}, 3},
        {{"--frames"}, -1},                 // last argument: ignored
        {{"--frames", "0"}, 0},             // 0 means no limit
        {{"--frames", "abc"}, 0},           // non-numeric reads as 0
        {{"--frames", "12abc"}, 12},
        {{"--frames", "5", "--frames", "7"}, 7},
    };
    for (const auto& c : cases) {
        // Each case is told apart in a failure message only by its argument count.
        EXPECT_EQ(parseCommandLine(c.args).frameLimit, c.frames) << c.args.size();
    }
}

// The "10" is taken as the value of "--frames", so it does not replace "game" as the data
// directory.
TEST(CommandLine, FramesValueIsNotTakenAsDataDir) {
    CommandLine cl = parseCommandLine({"game", "--frames", "10"});
    EXPECT_EQ(cl.dataDir, "game");
    EXPECT_EQ(cl.frameLimit, 10);
}

// An unknown option is skipped without taking the next argument as its value, so "second" still
// counts as a data directory. Of the two bare arguments, the later one is kept.
TEST(CommandLine, OptionsAndDataDir) {
    CommandLine cl = parseCommandLine({"first", "--auto-start", "--unknown", "second"});
    EXPECT_TRUE(cl.autoStart);
    EXPECT_EQ(cl.dataDir, "second");  // the last one wins
    EXPECT_FALSE(cl.help);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
}

// As these cases show, screenshots come on with a frame limit above 0 or with "--screenshots".
// Even when "x" makes the limit 0, the flag alone still asks for them.
TEST(CommandLine, ScreenshotsOnlyInTestModeOrWhenAsked) {
    struct Case {
        std::vector<std::string> args;
        bool wanted;
    } cases[] = {
        {{}, false},                            // normal play
        {{"game", "--auto-start"}, false},
        {{"--frames", "0"}, false},             // no limit: normal play
        {{"--frames", "3"}, true},              // test mode
        {{"--screenshots"}, true},
        {{"--screenshots", "--frames", "x"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vt::screenshotsWanted(parseCommandLine(c.args)), c.wanted) << c.args.size();
    }
}

// A non-empty directory is returned without asking the probe about any candidate.
TEST(DataDir, GivenDirectoryIsUsedAsIs) {
    int probes = 0;
    auto none = [&](const std::string&) { ++probes; return false; };
    EXPECT_EQ(vt::resolveDataDir("/home/me/game", none), "/home/me/game");
    EXPECT_EQ(probes, 0);
}

// Candidates are probed in order and the search stops at the first match. "../assets" would also
// match, but it is never probed because "assets" comes first.
TEST(DataDir, SearchFindsFirstCandidateWithManifest) {
    std::vector<std::string> tried;
    auto onlyAssets = [&](const std::string& d) { tried.push_back(d); return d == "assets" || d == "../assets"; };
    EXPECT_EQ(vt::resolveDataDir("", onlyAssets), "assets");
    EXPECT_EQ(tried, (std::vector<std::string>{"reference/extracted", "../reference/extracted",
                                               "../../reference/extracted", "assets"}));
}

// The default name does not count as a given directory. The search still runs, and when nothing
// matches, both it and an empty argument fall back to "reference/extracted".
TEST(DataDir, DefaultNameStillSearchesAndFallsBack) {
    auto last = [](const std::string& d) { return d == "/usr/share/vantorre/assets"; };
    EXPECT_EQ(vt::resolveDataDir("reference/extracted", last), "/usr/share/vantorre/assets");
    auto none = [](const std::string&) { return false; };
    EXPECT_EQ(vt::resolveDataDir("reference/extracted", none), "reference/extracted");
    EXPECT_EQ(vt::resolveDataDir("", none), "reference/extracted");
}

// A known program directory appends two candidates after the fixed list: its "assets" folder and
// an "assets" folder under its parent's share directory.
TEST(DataDir, ProgramRelativePlacesComeLast) {
    std::vector<std::string> tried;
    auto none = [&](const std::string& d) { tried.push_back(d); return false; };
    EXPECT_EQ(vt::resolveDataDir("", none, "/opt/vt/bin"), "reference/extracted");
    ASSERT_EQ(tried.size(), vt::dataDirCandidates().size() + 2);
    EXPECT_EQ(tried[tried.size() - 2], "/opt/vt/bin/assets");
    EXPECT_EQ(tried.back(), "/opt/vt/bin/../share/vantorre/assets");
    auto installed = [](const std::string& d) { return d == "/opt/vt/bin/../share/vantorre/assets"; };
    EXPECT_EQ(vt::resolveDataDir("reference/extracted", installed, "/opt/vt/bin"),
              "/opt/vt/bin/../share/vantorre/assets");
    // Without a known program directory only the fixed list is searched.
    EXPECT_EQ(vt::dataDirSearchList("").size(), vt::dataDirCandidates().size());
}
