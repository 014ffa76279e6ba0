// Standard MIDI File parser: timing, tempo map, running status, track merge,
// malformed and hostile files.
#include <gtest/gtest.h>

#include <random>

#include "Smf.h"
#include "sound_midi_builder.h"

using vt::parseSmf;
using vt::SmfSong;
using vt::test::buildSmf;
using vt::test::TrackBuilder;

namespace {

constexpr int kRate = 44100;

std::optional<SmfSong> parse(const std::vector<uint8_t>& bytes, int rate = kRate) {
    return parseSmf(bytes.data(), bytes.size(), rate);
}

// (frame, status, data1) of every event, for compact comparisons.
std::vector<std::tuple<uint64_t, int, int>> summary(const SmfSong& song) {
    std::vector<std::tuple<uint64_t, int, int>> out;
    for (const auto& e : song.events) out.emplace_back(e.frame, e.status, e.data1);
    return out;
}

}  // namespace

TEST(SmfParse, TicksBecomeFramesAtTheDefaultTempoAndAfterTempoChanges) {
    // 480 ticks per quarter; 120 bpm until tick 960, then 240 bpm.
    TrackBuilder t;
    t.noteOn(0, 0, 60, 100)
        .noteOff(480, 0, 60)                   // 0.5 s
        .tempo(480, 250000)                    // at 1.0 s
        .noteOn(0, 1, 62, 90)                  // same tick as the tempo change
        .noteOn(480, 1, 64, 90)                // 1.0 s + 0.25 s
        .end(960);                             // 1.25 s + 0.5 s
    auto song = parse(buildSmf(480, {t}, 0));
    ASSERT_TRUE(song);
    using E = std::tuple<uint64_t, int, int>;
    EXPECT_EQ(summary(*song), (std::vector<E>{{0, 0x90, 60}, {22050, 0x80, 60}, {44100, 0x91, 62},
                                              {55125, 0x91, 64}}));
    EXPECT_EQ(song->endFrame, 77175u);
    EXPECT_EQ(song->events[2].data2, 90);
}

TEST(SmfParse, TimesBetweenFramesRoundUp) {
    // 96 ticks per quarter at 120 bpm: one tick is 229.6875 frames.
    TrackBuilder t;
    t.noteOn(1, 0, 60, 1).noteOn(1, 0, 61, 1).end(0);
    auto song = parse(buildSmf(96, {t}));
    ASSERT_TRUE(song);
    EXPECT_EQ(song->events[0].frame, 230u);
    EXPECT_EQ(song->events[1].frame, 460u);  // 459.375, from exact time, not summed rounding
    // The same file at another rate scales with it.
    auto at48k = parse(buildSmf(96, {t}), 48000);
    EXPECT_EQ(at48k->events[1].frame, 500u);
}

TEST(SmfParse, SmpteDivisionIgnoresTempo) {
    struct Case {
        int fps;
        uint32_t ticks;
        uint64_t frame;
    } cases[] = {
        {25, 1000, 44100},  // 25 fps x 40 ticks = 1000 ticks per second
        {30, 1200, 44100},
        {29, 1200, 44145},  // 29.97 fps: 1200 ticks = 1.001 s = 44144.1 frames
    };
    for (const Case& c : cases) {
        TrackBuilder t;
        t.tempo(0, 1000).noteOn(c.ticks, 0, 60, 1).end(0);
        uint16_t division = uint16_t((uint8_t(-c.fps) << 8) | 40);
        auto song = parse(buildSmf(division, {t}));
        ASSERT_TRUE(song) << c.fps;
        EXPECT_EQ(song->events[0].frame, c.frame) << c.fps;
    }
}

TEST(SmfParse, RunningStatusOneByteMessagesAndSkippedEvents) {
    TrackBuilder t;
    t.raw(0, {0x90, 60, 100})
        .raw(0, {62, 100})                            // running status
        .raw(0, {0xFF, 0x01, 0x03, 'a', 'b', 'c'})    // text meta
        .raw(0, {64, 0})                              // running status survives the meta event
        .raw(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})       // system exclusive
        .raw(0, {0xC9, 5})                            // program change: one data byte
        .raw(0, {7})                                  // running program change
        .raw(0, {0xE0, 0x00, 0x40})                   // pitch bend centre
        .raw(0, {0xD3, 0x22})                         // channel pressure
        .end(0);
    auto song = parse(buildSmf(480, {t}));
    ASSERT_TRUE(song);
    using E = std::tuple<uint64_t, int, int>;
    EXPECT_EQ(summary(*song), (std::vector<E>{{0, 0x90, 60}, {0, 0x90, 62}, {0, 0x90, 64}, {0, 0xC9, 5},
                                              {0, 0xC9, 7}, {0, 0xE0, 0}, {0, 0xD3, 0x22}}));
    EXPECT_EQ(song->events[2].data2, 0);
    EXPECT_EQ(song->events[3].data2, 0);
    EXPECT_EQ(song->events[5].data2, 0x40);
}

TEST(SmfParse, TracksMergeByTimeAndShareTheTempoMap) {
    TrackBuilder conductor;
    conductor.raw(0, {0xB0, 7, 100}).tempo(480, 1000000).end(0);  // 60 bpm from tick 480
    TrackBuilder a;
    a.noteOn(0, 1, 60, 1).noteOn(480, 1, 61, 1).noteOn(480, 1, 62, 1).end(0);
    TrackBuilder b;
    b.noteOn(480, 2, 70, 1).end(960);  // the longest track
    auto song = parse(buildSmf(480, {conductor, a, b}));
    ASSERT_TRUE(song);
    using E = std::tuple<uint64_t, int, int>;
    // Same-tick events go by track order; after tick 480 a quarter lasts 1 s.
    EXPECT_EQ(summary(*song), (std::vector<E>{{0, 0xB0, 7}, {0, 0x91, 60}, {22050, 0x91, 61},
                                              {22050, 0x92, 70}, {66150, 0x91, 62}}));
    EXPECT_EQ(song->endFrame, 22050u + 2 * 44100u);
}

TEST(SmfParse, SongLengthIsTheLatestTrackEnd) {
    TrackBuilder withEnd;
    withEnd.noteOn(0, 0, 60, 1).end(960);
    TrackBuilder withoutEnd;  // ends at its last event
    withoutEnd.noteOn(1440, 0, 61, 1);
    EXPECT_EQ(parse(buildSmf(480, {withEnd}))->endFrame, 44100u);
    EXPECT_EQ(parse(buildSmf(480, {withEnd, withoutEnd}))->endFrame, 66150u);
    // Events after an end-of-track event are not part of the track.
    TrackBuilder early;
    early.end(0).noteOn(10, 0, 60, 1);
    auto song = parse(buildSmf(480, {early}));
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->events.empty());
    EXPECT_EQ(song->endFrame, 0u);
}

TEST(SmfParse, SkipsForeignChunksAndReadsEveryTrackPresent) {
    TrackBuilder t;
    t.noteOn(0, 0, 60, 1).end(0);
    std::vector<uint8_t> file = buildSmf(480, {t});
    std::vector<uint8_t> foreign = {'X', 'F', 'I', 'H', 0, 0, 0, 2, 0xAA, 0xBB};
    file.insert(file.begin() + 14, foreign.begin(), foreign.end());
    // A second track the header does not count.
    vt::test::putChunk(file, "MTrk", TrackBuilder().noteOn(0, 3, 50, 1).end(0).bytes);
    auto song = parse(file);
    ASSERT_TRUE(song);
    ASSERT_EQ(song->events.size(), 2u);
    EXPECT_EQ(song->events[1].status, 0x93);
}

TEST(SmfParse, RejectsFilesThatAreNotMidi) {
    TrackBuilder t;
    t.noteOn(0, 0, 60, 1).end(0);
    std::vector<uint8_t> good = buildSmf(480, {t});
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + at);
        return f;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'i', 'd', 'i', ' ', 'f', 'i', 'l', 'e', '!'}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 14)},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"wrong magic", with(0, {'M', 'T', 'h', 'e'})},
        {"header length 5", with(4, {0, 0, 0, 5})},
        {"header length past the end", with(4, {0x7F, 0, 0, 0})},
        {"division 0", with(12, {0, 0})},
        {"SMPTE 0 ticks per frame", with(12, {0xE7, 0})},
        {"SMPTE 26 fps", with(12, {uint8_t(-26), 40})},
        {"no MTrk chunk", with(14, {'M', 'T', 'r', 'x'})},
    };
    for (const Case& c : cases) EXPECT_FALSE(parse(c.bytes)) << c.what;
    EXPECT_FALSE(parseSmf(nullptr, 0, kRate));
    EXPECT_FALSE(parseSmf(good.data(), good.size(), 0));
    EXPECT_TRUE(parse(good));
}

TEST(SmfParse, DamagedTracksKeepWhatCameBefore) {
    struct Case {
        const char* what;
        std::initializer_list<uint8_t> tail;
    } cases[] = {
        {"five-byte delta time", {0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 1}},
        {"meta longer than the track", {0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'x'}},
        {"sysex longer than the track", {0x00, 0xF0, 0x7F, 0x01}},
        {"system real-time byte", {0x00, 0xF8, 0x90, 1, 1}},
        {"note cut after its key", {0x00, 0x91, 60}},
    };
    for (const Case& c : cases) {
        TrackBuilder t;
        t.noteOn(0, 0, 60, 100).noteOff(480, 0, 60);  // two good events, then damage
        t.bytes.insert(t.bytes.end(), c.tail);
        auto song = parse(buildSmf(480, {t}));
        ASSERT_TRUE(song) << c.what;
        EXPECT_EQ(song->events.size(), 2u) << c.what;
        EXPECT_EQ(song->endFrame, 22050u) << c.what;
    }
    // A track that opens with a data byte has no status to reuse.
    auto noStatus = parse(buildSmf(480, {TrackBuilder().raw(0, {0x40, 0x40}).noteOn(0, 0, 60, 1)}));
    ASSERT_TRUE(noStatus);
    EXPECT_TRUE(noStatus->events.empty());
    // A chunk length beyond the file reads what is there.
    TrackBuilder t;
    t.noteOn(0, 0, 60, 100).noteOff(480, 0, 60).end(0);
    std::vector<uint8_t> file = buildSmf(480, {t});
    file[18] = 0x7F;
    auto song = parse(file);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->events.size(), 2u);
}

TEST(SmfParse, EveryTruncationAndRandomDamageStaysInBounds) {
    TrackBuilder a, b;
    a.tempo(0, 400000).raw(0, {0xB0, 7, 100}).raw(0, {0xF0, 2, 1, 0xF7}).noteOn(10, 0, 60, 90);
    a.raw(5, {62, 90}).noteOff(200, 0, 60).end(100);
    b.program(0, 9, 0).noteOn(3, 9, 38, 127).raw(0x3FFF, {0xE9, 1, 0x40}).end(1);
    const std::vector<uint8_t> file = buildSmf(96, {a, b});
    size_t previous = 0;
    for (size_t len = 0; len <= file.size(); ++len) {
        // A copy of exactly len bytes, so that a sanitiser sees any overread.
        std::vector<uint8_t> cut(file.begin(), file.begin() + len);
        auto song = parseSmf(cut.empty() ? nullptr : cut.data(), cut.size(), kRate);
        size_t n = song ? song->events.size() : 0;
        EXPECT_GE(n, previous) << "len " << len;  // more bytes never lose events
        previous = n;
    }
    EXPECT_EQ(previous, 7u);

    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = file;
        int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i) damaged[14 + rng() % (damaged.size() - 14)] = uint8_t(rng());
        damaged.resize(14 + rng() % (damaged.size() - 13));
        auto song = parse(damaged);
        if (!song) continue;
        for (const auto& e : song->events) {
            ASSERT_GE(e.status, 0x80);
            ASSERT_LT(e.status, 0xF0);
            ASSERT_LT(e.data1, 0x80);
            ASSERT_LE(e.frame, song->endFrame);
        }
    }
}
