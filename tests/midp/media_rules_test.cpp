// Media player rules: MIDI detection, effect loop mapping and mixer volume.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "MediaRules.h"

namespace {

// MIDI is recognised from a type such as audio/midi, audio/x-midi or one with a lowercase ".mid",
// or from bytes that start with "MThd"; matching is case-sensitive, and the header must sit at
// offset 0.
TEST(MediaRulesTest, MidiFromTypeOrHeader) {
    using namespace std::string_literals;
    struct Case {
        const char* type;
        std::string bytes;
        bool music;
    };
    const Case cases[] = {
        {"audio/midi", "RIFF", true},
        {"audio/x-midi", "", true},
        {"/res/theme.mid", "", true},
        {"audio/x-wav", "MThd\0\0\0\6"s, true},
        {"", "MThd", true},
        {"audio/x-wav", "MTh", false},   // too short for the header
        {"audio/x-wav", "mthd", false},
        {"audio/x-wav", "RIFFMThd", false},
        {"audio/MIDI", "RIFF", false},   // case-sensitive
        {"THEME.MID", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(vt::isMidiMedia(c.type, data, c.bytes.size()), c.music) << c.type << " / " << c.bytes;
    }
    EXPECT_FALSE(vt::isMidiMedia("audio/x-wav", nullptr, 0));
}

TEST(MediaRulesTest, EffectLoopsOnlyRepeatForMinusOne) {
    // Only -1 maps to -1 (repeat until halted); every other count, 3 and the int extremes
    // included, maps to 0, a single play.
    const int cases[][2] = {{-1, -1}, {0, 0}, {1, 0}, {3, 0}, {-2, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    for (const auto& c : cases) EXPECT_EQ(vt::effectLoops(c[0]), c[1]) << c[0];
}

TEST(MediaRulesTest, MixerVolumeTruncatesAndDoesNotClamp) {
    // A level is scaled by 128/100 and truncated toward zero: 99 gives 126.72, which becomes 126,
    // and -101 gives -129; values outside 0..128 are kept, while INT_MAX and INT_MIN come back
    // unchanged.
    const int64_t cases[][2] = {{0, 0},         {1, 1},       {50, 64},         {99, 126},        {100, 128},
                                {150, 192},     {-1, -1},     {-50, -64},       {-101, -129},
                                {INT_MAX, INT_MAX},            {INT_MIN, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(vt::mixerVolumeForLevel(int32_t(c[0])), c[1]) << c[0];
}

}  // namespace
