// Standard MIDI File parser: turns the bytes of a .mid file into one list of
// channel events, all tracks merged by time, each stamped with the audio
// frame at which it sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vt {

// One channel message (status 0x80-0xEF; the low nibble is the channel).
// data2 is 0 for the one-byte messages (program change, channel pressure).
struct SmfEvent {
    uint64_t frame;  // first output frame at or after the event's time
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
};

// A parsed song: its channel events in playing order and its length, the
// frame of the latest track end (end-of-track meta event, or the last event
// of a track without one). Every event's frame is at most endFrame.
struct SmfSong {
    std::vector<SmfEvent> events;
    uint64_t endFrame = 0;
};

// Parses a Standard MIDI File (formats 0, 1 and 2; quarter-note or SMPTE time
// division; tempo changes from any track apply to all). Event times become
// frames at `sampleRate`, rounded up, so an event between two frames sounds
// at the later one. Events at the same time keep file order: lower track
// first, then their order within the track.
//
// The parser is lenient where players are: running status carries across
// meta and system-exclusive events, a track cut short keeps the events read
// before the cut, and chunks other than "MTrk" are skipped. It fails (no
// value) when there is no "MThd" header, the time division is unusable, or
// no "MTrk" chunk follows. It never reads outside [data, data + size).
std::optional<SmfSong> parseSmf(const uint8_t* data, size_t size, int sampleRate);

}  // namespace vt
