// Builds small Standard MIDI Files byte by byte for the sound tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vt::test {

// Writes v as a MIDI variable-length number: 7 bits per byte, most significant group first, with
// 0x80 set on every byte but the last. For 200, tmp gets 0x48 then 0x81, and the output is 0x81
// 0x48.
inline void putVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = 0x80 | (v & 0x7F);
    while (n > 0) out.push_back(tmp[--n]);
}

// Writes the low `bytes` bytes of v, most significant first; 0x0102 with 2 bytes gives 01 02.
inline void putBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// One track's events, each written as a delta time and raw bytes.
struct TrackBuilder {
    std::vector<uint8_t> bytes;

    // Writes the bytes exactly as given, so leaving out the status byte produces a running-status
    // event.
    TrackBuilder& raw(uint32_t delta, std::initializer_list<uint8_t> b) {
        putVarLen(bytes, delta);
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // The channel is ORed in without masking, so ch must be 0 to 15.
    TrackBuilder& noteOn(uint32_t delta, int ch, int key, int vel) {
        return raw(delta, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)});
    }
    TrackBuilder& noteOff(uint32_t delta, int ch, int key) {
        return raw(delta, {uint8_t(0x80 | ch), uint8_t(key), 0});
    }
    TrackBuilder& program(uint32_t delta, int ch, int prog) {
        return raw(delta, {uint8_t(0xC0 | ch), uint8_t(prog)});
    }
    // Writes a 24-bit tempo in microseconds per quarter note; any bits above 24 are dropped.
    TrackBuilder& tempo(uint32_t delta, uint32_t usPerQuarter) {
        return raw(delta, {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8),
                           uint8_t(usPerQuarter)});
    }
    TrackBuilder& end(uint32_t delta) { return raw(delta, {0xFF, 0x2F, 0x00}); }
};

inline void putChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    putBig(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// Writes the track count as tracks.size(), and the division exactly as passed.
inline std::vector<uint8_t> buildSmf(uint16_t division, const std::vector<TrackBuilder>& tracks,
                                     uint16_t format = 1) {
    std::vector<uint8_t> header;
    putBig(header, format, 2);
    putBig(header, uint16_t(tracks.size()), 2);
    putBig(header, division, 2);
    std::vector<uint8_t> out;
    putChunk(out, "MThd", header);
    for (const TrackBuilder& t : tracks) putChunk(out, "MTrk", t.bytes);
    return out;
}

}  // namespace vt::test
