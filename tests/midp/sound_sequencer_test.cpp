// Song cursor: frame-exact event placement whatever the buffer size, events
// of one frame applied together, loop countdown.
#include <gtest/gtest.h>

#include "SmfSequencer.h"

using vt::SmfEvent;
using vt::SmfSequencer;
using vt::SmfSong;
using vt::SmfStep;

namespace {

SmfSong song(std::vector<SmfEvent> events, uint64_t endFrame) {
    SmfSong s;
    s.events = std::move(events);
    s.endFrame = endFrame;
    return s;
}

SmfEvent note(uint64_t frame, uint8_t key) { return {frame, 0x90, key, 100}; }

// What the synthesiser would do, with the output frame each step happens at.
struct Trace {
    std::vector<std::pair<uint64_t, int>> applied;  // (output frame, key)
    std::vector<uint64_t> rewinds;
    uint64_t endedAt = UINT64_MAX;
    bool renderBetweenSameFrameEvents = false;
};

// Drives the sequencer like the audio callback: buffers of `bufferFrames`
// until `totalFrames` have been output or the song ends.
Trace drive(SmfSequencer& seq, uint32_t bufferFrames, uint64_t totalFrames) {
    Trace t;
    uint64_t out = 0;
    bool renderedSinceLastApply = true;
    while (out < totalFrames && t.endedAt == UINT64_MAX) {
        uint32_t left = uint32_t(std::min<uint64_t>(bufferFrames, totalFrames - out));
        while (left > 0) {
            SmfStep s = seq.next(left);
            if (s.kind == SmfStep::Render) {
                EXPECT_GE(s.frames, 1u);
                EXPECT_LE(s.frames, left);
                out += s.frames;
                left -= s.frames;
                renderedSinceLastApply = true;
            } else if (s.kind == SmfStep::Apply) {
                if (!t.applied.empty() && t.applied.back().first == out && renderedSinceLastApply)
                    t.renderBetweenSameFrameEvents = true;
                t.applied.emplace_back(out, s.event.data1);
                renderedSinceLastApply = false;
            } else if (s.kind == SmfStep::Rewind) {
                t.rewinds.push_back(out);
            } else {
                t.endedAt = out;
                break;
            }
        }
    }
    return t;
}

}  // namespace

TEST(SmfSequencer, EventsLandOnTheirFrameWhateverTheBufferSize) {
    for (uint32_t buffer : {1u, 7u, 64u, 2048u, 100000u}) {
        SmfSequencer seq;
        seq.start(song({note(0, 1), note(100, 2), note(100, 3), note(2049, 4)}, 5000), 0);
        Trace t = drive(seq, buffer, 1000000);
        using A = std::vector<std::pair<uint64_t, int>>;
        EXPECT_EQ(t.applied, (A{{0, 1}, {100, 2}, {100, 3}, {2049, 4}})) << buffer;
        EXPECT_FALSE(t.renderBetweenSameFrameEvents) << buffer;
        EXPECT_EQ(t.endedAt, 5000u) << buffer;
        EXPECT_FALSE(seq.active());
    }
}

TEST(SmfSequencer, LoopCountIsRepeatsAfterTheFirstPass) {
    struct Case {
        int loop;
        size_t passes;  // passes heard within ten song lengths
        bool ends;
    } cases[] = {{0, 1, true}, {1, 2, true}, {3, 4, true}, {-1, 10, false}, {-7, 10, false}};
    for (const Case& c : cases) {
        SmfSequencer seq;
        // The last event sits on the song's end and still plays before the rewind.
        seq.start(song({note(10, 1), note(1000, 2)}, 1000), c.loop);
        Trace t = drive(seq, 333, 10 * 1000 + 1);
        EXPECT_EQ(t.applied.size(), 2 * c.passes) << c.loop;
        for (size_t pass = 0; pass < std::min<size_t>(c.passes, t.applied.size() / 2); ++pass) {
            EXPECT_EQ(t.applied[2 * pass].first, pass * 1000 + 10) << c.loop;
            EXPECT_EQ(t.applied[2 * pass + 1].first, pass * 1000 + 1000) << c.loop;
        }
        // An endless song has started its eleventh pass on the last frame.
        EXPECT_EQ(t.rewinds.size(), c.ends ? c.passes - 1 : 10) << c.loop;
        if (c.ends) {
            EXPECT_EQ(t.endedAt, c.passes * 1000) << c.loop;
            EXPECT_EQ(seq.next(10).kind, SmfStep::End);
        } else {
            EXPECT_TRUE(seq.active()) << c.loop;
            EXPECT_LT(seq.loopsLeft(), 0) << c.loop;
        }
    }
}

TEST(SmfSequencer, ZeroLengthSongPlaysOnceEvenWhenLoopingForever) {
    SmfSequencer seq;
    seq.start(song({note(0, 1), note(0, 2)}, 0), -1);
    Trace t = drive(seq, 512, 512);
    EXPECT_EQ(t.applied.size(), 2u);
    EXPECT_TRUE(t.rewinds.empty());
    EXPECT_EQ(t.endedAt, 0u);
}

TEST(SmfSequencer, RestartAndClear) {
    SmfSequencer seq;
    EXPECT_EQ(seq.next(10).kind, SmfStep::End);  // nothing started
    seq.start(song({note(500, 1)}, 1000), -1);
    drive(seq, 300, 300);
    EXPECT_EQ(seq.position(), 300u);
    // A new song starts from its own beginning at once.
    seq.start(song({note(0, 9)}, 50), 0);
    Trace t = drive(seq, 64, 1000);
    using A = std::vector<std::pair<uint64_t, int>>;
    EXPECT_EQ(t.applied, (A{{0, 9}}));
    EXPECT_EQ(t.endedAt, 50u);
    seq.start(song({note(0, 1)}, 10), 2);
    seq.clear();
    EXPECT_FALSE(seq.active());
    EXPECT_EQ(seq.next(10).kind, SmfStep::End);
}
