// The synthesiser end to end with Debian's General MIDI SoundFont: samples
// pulled straight from the music hook, then through SDL2_mixer on SDL's
// dummy audio device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MidiSynth.h"
#include "sound_midi_builder.h"

using vt::MidiSynth;
using vt::test::buildSmf;
using vt::test::TrackBuilder;

namespace {

// 480 ticks per quarter at 120 bpm: 46 ticks is 2113.125 frames, so the
// first note falls between frames.
constexpr uint32_t kNoteTick = 46;
constexpr uint64_t kNoteFrame = 2114;   // ceil(46 * 44100 / 960)
constexpr uint64_t kNoteOffFrame = 13230;  // tick 288
constexpr uint64_t kSongFrames = 132300;   // tick 2880: three seconds
constexpr int kBlock = 64;                 // FluidSynth's render block

// A piano note on MIDI channel 1, then a snare on channel 10, then two and
// a half seconds of nothing so that both die away before the song ends.
std::vector<uint8_t> noteAndDrumSong() {
    TrackBuilder piano, drums;
    // The piano note ends with a note-on of velocity 0.
    piano.program(0, 0, 0).noteOn(kNoteTick, 0, 60, 110).noteOn(288 - kNoteTick, 0, 60, 0).end(2880 - 288);
    drums.noteOn(288, 9, 38, 120).noteOff(48, 9, 38).end(0);
    return buildSmf(480, {piano, drums});
}

// One note on `channel` from the start, held for the whole second.
std::vector<uint8_t> heldNoteSong(int channel, int key) {
    TrackBuilder t;
    t.noteOn(0, channel, key, 120).noteOff(480 * 2, channel, key).end(0);
    return buildSmf(480, {t});
}

// Pulls frames through the hook in mixer-sized chunks, as SDL2_mixer would.
std::vector<int16_t> pull(size_t frames, size_t chunk = 2048) {
    std::vector<int16_t> out(frames * 2);
    for (size_t done = 0; done < frames;) {
        size_t n = std::min(chunk, frames - done);
        vt::audioCallback(nullptr, reinterpret_cast<uint8_t*>(out.data() + 2 * done), int(n * 4));
        done += n;
    }
    return out;
}

// First frame in [from, to) with a sample above the threshold, or -1.
long firstLoud(const std::vector<int16_t>& s, size_t from, size_t to, int threshold = 0) {
    for (size_t f = from; f < to && 2 * f + 1 < s.size(); ++f)
        if (std::abs(s[2 * f]) > threshold || std::abs(s[2 * f + 1]) > threshold) return long(f);
    return -1;
}

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = 2 * from; i < 2 * to && i < s.size(); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

bool silent(const std::vector<int16_t>& s, size_t from, size_t to) { return firstLoud(s, from, to) < 0; }

class MidiSynthTest : public testing::Test {
protected:
    void SetUp() override {
        // The SoundFont comes from Debian's timgm6mb-soundfont package.
        ASSERT_TRUE(MidiSynth::init());
        MidiSynth::stop();
        MidiSynth::setVolume(100);
    }
    void TearDown() override { MidiSynth::stop(); }

    bool play(const std::vector<uint8_t>& song, int loop) { return MidiSynth::play(song.data(), song.size(), loop); }
};

}  // namespace

TEST(MidiGain, LevelToGain) {
    struct Case {
        int level;
        double db;
    } cases[] = {{100, -1.4116}, {150, -1.4116}, {50, -7.4322}, {1, -41.4116}};
    for (const Case& c : cases) EXPECT_NEAR(vt::midiGainDb(c.level), c.db, 1e-3) << c.level;
    EXPECT_FLOAT_EQ(vt::midiGainForLevel(100), 0.85f);
    EXPECT_FLOAT_EQ(vt::midiGainForLevel(0), 0.0f);
    EXPECT_FLOAT_EQ(vt::midiGainForLevel(-1), 0.0f);
    EXPECT_TRUE(std::isinf(vt::midiGainDb(0)) && vt::midiGainDb(-5) < 0);
}

TEST_F(MidiSynthTest, NoteSoundsFromItsFrameAndDiesAwayAfterNoteOff) {
    ASSERT_TRUE(play(noteAndDrumSong(), 0));
    EXPECT_TRUE(MidiSynth::isPlaying());
    std::vector<int16_t> s = pull(kSongFrames + 4096);
    long onset = firstLoud(s, 0, kSongFrames);
    // The synthesiser starts voices on its 64-frame blocks, and the piano
    // sample opens with a few frames too quiet to register.
    EXPECT_GE(onset, long(kNoteFrame));
    EXPECT_LT(onset, long(kNoteFrame + 2 * kBlock));
    EXPECT_GT(peak(s, kNoteFrame, kNoteOffFrame), 2000);
    EXPECT_GT(peak(s, kNoteOffFrame, kNoteOffFrame + 4410), 2000);  // the snare
    EXPECT_TRUE(silent(s, kSongFrames - 44100, s.size() / 2)) << firstLoud(s, kSongFrames - 44100, s.size() / 2);
    EXPECT_FALSE(MidiSynth::isPlaying());
    EXPECT_TRUE(silent(pull(4096), 0, 4096));
}

TEST_F(MidiSynthTest, ChannelTenPlaysTheDrumKit) {
    ASSERT_TRUE(play(heldNoteSong(0, 38), 0));
    std::vector<int16_t> melodic = pull(8192);
    ASSERT_TRUE(play(heldNoteSong(9, 38), 0));
    std::vector<int16_t> drum = pull(8192);
    ASSERT_GT(peak(melodic, 0, 8192), 1000);
    ASSERT_GT(peak(drum, 0, 8192), 1000);
    EXPECT_NE(melodic, drum);
}

TEST_F(MidiSynthTest, LoopCountRepeatsTheSongFromItsStart) {
    struct Case {
        int loop;
        int passes;  // heard within four song lengths
        bool stillPlaying;
    } cases[] = {{0, 1, false}, {1, 2, false}, {-1, 4, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(play(noteAndDrumSong(), c.loop));
        std::vector<int16_t> s = pull(4 * kSongFrames);
        long first = firstLoud(s, 0, kSongFrames);
        ASSERT_GE(first, 0);
        for (int pass = 1; pass < 4; ++pass) {
            long onset = firstLoud(s, pass * kSongFrames, (pass + 1) * kSongFrames);
            if (pass < c.passes)
                EXPECT_EQ(onset, first + long(pass * kSongFrames)) << "loop " << c.loop << " pass " << pass;
            else
                EXPECT_EQ(onset, -1) << "loop " << c.loop << " pass " << pass;
        }
        EXPECT_EQ(MidiSynth::isPlaying(), c.stillPlaying) << c.loop;
    }
}

TEST_F(MidiSynthTest, VolumeScalesTheOutput) {
    ASSERT_TRUE(play(heldNoteSong(0, 60), 0));
    int full = peak(pull(22050), 0, 22050);
    MidiSynth::setVolume(150);
    ASSERT_TRUE(play(heldNoteSong(0, 60), 0));
    EXPECT_NEAR(peak(pull(22050), 0, 22050), full, full / 100);
    MidiSynth::setVolume(50);
    ASSERT_TRUE(play(heldNoteSong(0, 60), 0));
    int half = peak(pull(22050), 0, 22050);
    EXPECT_NEAR(double(half) / full, 0.5, 0.02) << half << " / " << full;
    for (int level : {0, -1}) {
        MidiSynth::setVolume(level);
        ASSERT_TRUE(play(heldNoteSong(0, 60), 0));
        EXPECT_TRUE(silent(pull(22050), 0, 22050)) << level;
    }
}

TEST_F(MidiSynthTest, NewSongReplacesTheOldOneAtOnce) {
    ASSERT_TRUE(play(heldNoteSong(0, 60), -1));
    std::vector<int16_t> before = pull(5000, 999);  // ends mid-block
    ASSERT_GT(peak(before, 4000, 5000), 1000);
    // The new song is silent for its first half second.
    TrackBuilder t;
    t.noteOn(240, 0, 72, 100).end(480);
    ASSERT_TRUE(play(buildSmf(480, {t}), 0));
    std::vector<int16_t> after = pull(11025 + kBlock);
    EXPECT_TRUE(silent(after, 0, 11025)) << firstLoud(after, 0, 11025);
    EXPECT_GE(firstLoud(after, 11025, 11025 + kBlock), 11025);
}

TEST_F(MidiSynthTest, StopAndUnreadableFiles) {
    ASSERT_TRUE(play(heldNoteSong(0, 60), -1));
    pull(1000);
    MidiSynth::stop();
    EXPECT_FALSE(MidiSynth::isPlaying());
    EXPECT_TRUE(silent(pull(2048), 0, 2048));

    std::string garbage = "RIFF....WAVEfmt this is not a MIDI file at all";
    ASSERT_TRUE(play(heldNoteSong(0, 60), -1));
    EXPECT_FALSE(MidiSynth::play(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size(), 0));
    // A failed start also ends the song that was playing.
    EXPECT_FALSE(MidiSynth::isPlaying());
    EXPECT_TRUE(silent(pull(2048), 0, 2048));
    std::vector<uint8_t> headerOnly = noteAndDrumSong();
    headerOnly.resize(14);
    EXPECT_FALSE(play(headerOnly, 0));
    EXPECT_FALSE(MidiSynth::play(nullptr, 0, 0));
}

TEST_F(MidiSynthTest, ShutdownReleasesAndPlayStartsAgain) {
    ASSERT_TRUE(play(heldNoteSong(0, 60), -1));
    pull(1000);
    MidiSynth::shutdown();
    EXPECT_FALSE(MidiSynth::isPlaying());
    EXPECT_TRUE(silent(pull(2048), 0, 2048));
    MidiSynth::setVolume(50);  // no synthesiser: nothing to do
    // play() makes a new synthesiser, at the start-up gain.
    ASSERT_TRUE(play(heldNoteSong(0, 60), 0));
    // About 5200 at level 100, half that at the level 50 set before.
    EXPECT_GT(peak(pull(8192), 0, 8192), 4000);
}

TEST_F(MidiSynthTest, DrivenBySdlMixerOnTheAudioThread) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();

    // A short song ends by itself: the mixer calls the hook.
    TrackBuilder t;
    t.noteOn(0, 0, 60, 100).noteOff(96, 0, 60).end(0);
    SDL_SetError("earlier error");
    ASSERT_TRUE(play(buildSmf(480, {t}), 0));
    EXPECT_STREQ(SDL_GetError(), "earlier error");
    for (int i = 0; i < 300 && MidiSynth::isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(MidiSynth::isPlaying());

    // Song changes while the audio thread renders.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(play(heldNoteSong(i % 16, 40 + i), -1));
        SDL_Delay(i % 3);
        if (i % 5 == 0) MidiSynth::stop();
    }
    EXPECT_TRUE(MidiSynth::isPlaying());
    MidiSynth::stop();
    SDL_Delay(100);
    EXPECT_FALSE(MidiSynth::isPlaying());

    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
