// Settings file format: parsing rules and the exact written layout.
#include <gtest/gtest.h>

#include "Settings.h"

using vt::Settings;

// Each case parses into a fresh Settings object, so any field not named in the text must keep its
// default: bezel 0, 30 fps, aspect 0, window 0x0 and "pt". The window size is checked one
// dimension at a time. For example, with 200x400 the width is dropped but the height of 400 is
// kept, and with 240x319 the reverse happens. Still, 540x960 is dropped as a pair while 960x540 is
// kept. "\r\n" endings are accepted, and lines with no key or no '=' are skipped.
TEST(SettingsParse, InvalidValuesAreIgnoredLineByLine) {
    struct Case {
        const char* text;
        int bezel, fps, aspect, winW, winH;
        const char* lang;
    } cases[] = {
        {"target_fps=60\n", 0, 30, 0, 0, 0, "pt"},
        {"target_fps=15\n", 0, 15, 0, 0, 0, "pt"},
        {"aspect_mode=3\n", 0, 30, 0, 0, 0, "pt"},
        {"aspect_mode=2\nbezel_mode=1\n", 1, 30, 2, 0, 0, "pt"},
        {"bezel_mode=-1\n", 0, 30, 0, 0, 0, "pt"},
        {"language=de\n", 0, 30, 0, 0, 0, "pt"},
        {"language=es\r\n", 0, 30, 0, 0, 0, "es"},
        {"window_w=200\nwindow_h=400\n", 0, 30, 0, 0, 400, "pt"},
        {"window_w=240\nwindow_h=319\n", 0, 30, 0, 240, 0, "pt"},
        {"window_w=540\nwindow_h=960\n", 0, 30, 0, 0, 0, "pt"},  // discarded
        {"window_w=960\nwindow_h=540\n", 0, 30, 0, 960, 540, "pt"},
        // Beyond what any window can be: damage, ignored.
        {"window_w=20000\nwindow_h=16384\n", 0, 30, 0, 0, 16384, "pt"},
        {"window_w=2147483647\nwindow_h=99999999999\n", 0, 30, 0, 0, 0, "pt"},
        {"[Video]\nnonsense\n=3\n", 0, 30, 0, 0, 0, "pt"},
    };
    // The text is streamed into each failure message so a failing case can be identified.
    for (const auto& c : cases) {
        Settings s;
        vt::applySettingsText(s, c.text);
        EXPECT_EQ(s.bezelMode, c.bezel) << c.text;
        EXPECT_EQ(s.targetFps, c.fps) << c.text;
        EXPECT_EQ(s.aspectMode, c.aspect) << c.text;
        EXPECT_EQ(s.savedWinW, c.winW) << c.text;
        EXPECT_EQ(s.savedWinH, c.winH) << c.text;
        EXPECT_EQ(s.language, c.lang) << c.text;
    }
}

// A later invalid value does not reset a field to its default; the last valid value stays. The
// value 5 is still read as fullscreen on.
TEST(SettingsParse, InvalidValueKeepsEarlierValidOne) {
    Settings s;
    vt::applySettingsText(s, "aspect_mode=1\naspect_mode=7\nfullscreen=5\n");
    EXPECT_EQ(s.aspectMode, 1);
    EXPECT_TRUE(s.fullscreen);
}

// The window lines depend on the width. With a width of 0 both lines are left out, even though the
// height of 720 is given, so nine lines become seven.
TEST(SettingsFormat, DefaultsWithWindowWriteNineLines) {
    Settings s;
    EXPECT_EQ(vt::formatSettings(s, 1280, 720),
              "[Video]\nbezel_mode=0\ntarget_fps=30\naspect_mode=0\nfullscreen=0\n"
              "window_w=1280\nwindow_h=720\n[Localization]\nlanguage=pt\n");
    EXPECT_EQ(vt::formatSettings(s, 0, 720),
              "[Video]\nbezel_mode=0\ntarget_fps=30\naspect_mode=0\nfullscreen=0\n"
              "[Localization]\nlanguage=pt\n");
}

// Every field is set away from its default, so a round trip that silently kept a default would be
// caught.
TEST(SettingsFormat, RoundTrip) {
    Settings s;
    s.bezelMode = 2;
    s.targetFps = 15;
    s.aspectMode = 1;
    s.fullscreen = true;
    s.savedWinW = 1024;
    s.savedWinH = 768;
    s.language = "it";
    Settings back;
    vt::applySettingsText(back, vt::formatSettings(s, s.savedWinW, s.savedWinH));
    EXPECT_EQ(back.bezelMode, 2);
    EXPECT_EQ(back.targetFps, 15);
    EXPECT_EQ(back.aspectMode, 1);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.savedWinW, 1024);
    EXPECT_EQ(back.savedWinH, 768);
    EXPECT_EQ(back.language, "it");
}

// The four calls show the rules. A fullscreen window keeps the saved 800x600 rather than
// 1920x1080. A shown window of a valid size replaces it. A width of 200 is too small, so the saved
// width is used. With no window, the saved size is also used.
TEST(SettingsWindowSize, FullscreenKeepsTheSavedWindowedSize) {
    Settings s;
    s.savedWinW = 800;
    s.savedWinH = 600;
    int w, h;
    vt::settingsWindowSize(s, {true, true, 1920, 1080}, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    vt::settingsWindowSize(s, {true, false, 1280, 720}, w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    vt::settingsWindowSize(s, {true, false, 200, 720}, w, h);  // too small: saved size
    EXPECT_EQ(w, 800);
    vt::settingsWindowSize(s, {false, false, 1280, 720}, w, h);  // no window
    EXPECT_EQ(w, 800);
}
