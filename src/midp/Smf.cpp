// Standard MIDI File parser: chunks, track events, tempo map, merge by time.
#include "Smf.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {

using u128 = unsigned __int128;

// Bounds-checked big-endian reader over one byte range. Every read either
// succeeds whole or fails and leaves the position where it was.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    size_t remaining() const { return size - pos; }

    bool byte(uint8_t& out) {
        if (pos >= size) return false;
        out = data[pos++];
        return true;
    }

    bool bigEndian(int bytes, uint32_t& out) {
        if (remaining() < static_cast<size_t>(bytes)) return false;
        out = 0;
        for (int i = 0; i < bytes; ++i) out = (out << 8) | data[pos++];
        return true;
    }

    // A variable-length quantity: at most four bytes, seven bits each.
    bool varLen(uint32_t& out) {
        size_t start = pos;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b)) break;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        pos = start;
        return false;
    }

    bool skip(uint64_t n) {
        if (remaining() < n) return false;
        pos += static_cast<size_t>(n);
        return true;
    }
};

// An event of one track before merging: a channel message, or a tempo
// change (isTempo, tempo in microseconds per quarter note).
struct RawEvent {
    uint64_t tick;
    bool isTempo;
    uint32_t tempo;
    uint8_t status, data1, data2;
};

int dataBytesOf(uint8_t status) {
    uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Reads one MTrk body and appends its channel messages and tempo changes.
// Returns the tick at which the track ends: its end-of-track event, or the
// last event read whole when the track stops early (cut short or corrupt).
uint64_t readTrack(const uint8_t* body, size_t len, std::vector<RawEvent>& out) {
    Reader r{body, len};
    uint64_t tick = 0;
    uint64_t endTick = 0;
    uint8_t running = 0;
    while (r.remaining() > 0) {
        uint32_t delta;
        uint8_t first;
        if (!r.varLen(delta) || !r.byte(first)) break;
        tick += delta;

        if (first == 0xFF) {
            uint8_t type;
            uint32_t n;
            if (!r.byte(type) || !r.varLen(n) || r.remaining() < n) break;
            if (type == 0x2F) return tick;
            if (type == 0x51 && n >= 3) {
                const uint8_t* t = r.data + r.pos;
                uint32_t tempo = (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | t[2];
                out.push_back({tick, true, tempo, 0, 0, 0});
            }
            r.skip(n);
            endTick = tick;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            uint32_t n;
            if (!r.varLen(n) || !r.skip(n)) break;
            endTick = tick;
            continue;
        }
        if (first > 0xF0) break;  // system common and real-time bytes do not belong in a file

        uint8_t status = first;
        uint8_t data1;
        if (first & 0x80) {
            if (!r.byte(data1)) break;
            running = status;
        } else {
            if (!running) break;  // a data byte with no status to reuse
            status = running;
            data1 = first;
        }
        uint8_t data2 = 0;
        if (dataBytesOf(status) == 2 && !r.byte(data2)) break;
        out.push_back({tick, false, 0, status, uint8_t(data1 & 0x7F), uint8_t(data2 & 0x7F)});
        endTick = tick;
    }
    return endTick;
}

// Converts accumulated musical time into frames: frame = ceil(acc * mul / div).
// acc counts ticks times microseconds per quarter note (quarter-note division)
// or plain ticks (SMPTE division).
struct Timebase {
    bool usesTempo;
    u128 mul;
    u128 div;

    uint64_t frameOf(u128 acc) const {
        u128 f = (acc * mul + div - 1) / div;
        return f > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                         : static_cast<uint64_t>(f);
    }
};

std::optional<Timebase> timebaseOf(uint16_t division, int sampleRate) {
    if (division & 0x8000) {
        int fps = -static_cast<int8_t>(division >> 8);
        int ticksPerFrame = division & 0xFF;
        if (ticksPerFrame == 0) return std::nullopt;
        if (fps == 29)  // 29.97 drop-frame: 30000/1001 frames per second
            return Timebase{false, u128(sampleRate) * 1001, u128(30000) * ticksPerFrame};
        if (fps != 24 && fps != 25 && fps != 30) return std::nullopt;
        return Timebase{false, u128(sampleRate), u128(fps) * ticksPerFrame};
    }
    if (division == 0) return std::nullopt;
    return Timebase{true, u128(sampleRate), u128(division) * 1000000};
}

bool hasId(const uint8_t* p, const char* id) {
    return p[0] == uint8_t(id[0]) && p[1] == uint8_t(id[1]) && p[2] == uint8_t(id[2]) && p[3] == uint8_t(id[3]);
}

}  // namespace

std::optional<SmfSong> parseSmf(const uint8_t* data, size_t size, int sampleRate) {
    if (!data || sampleRate <= 0) return std::nullopt;
    Reader r{data, size};
    uint32_t headerLen = 0, format = 0, trackCount = 0, division = 0;
    if (size < 14 || !hasId(data, "MThd")) return std::nullopt;
    r.skip(4);
    r.bigEndian(4, headerLen);
    if (headerLen < 6) return std::nullopt;
    r.bigEndian(2, format);
    r.bigEndian(2, trackCount);
    r.bigEndian(2, division);
    std::optional<Timebase> timebase = timebaseOf(uint16_t(division), sampleRate);
    if (!timebase) return std::nullopt;
    if (!r.skip(headerLen - 6)) return std::nullopt;

    // Every MTrk chunk present is read, whatever count the header declares:
    // files that miscount their tracks are common and still play elsewhere.
    std::vector<RawEvent> raw;
    uint64_t endTick = 0;
    int tracks = 0;
    while (r.remaining() >= 8) {
        const uint8_t* id = r.data + r.pos;
        uint32_t len = 0;
        r.skip(4);
        r.bigEndian(4, len);
        size_t bodyLen = std::min<size_t>(len, r.remaining());
        if (hasId(id, "MTrk")) {
            endTick = std::max(endTick, readTrack(r.data + r.pos, bodyLen, raw));
            ++tracks;
        }
        r.skip(bodyLen);
    }
    if (tracks == 0) return std::nullopt;

    // Tracks were appended in file order, so a stable sort by tick keeps
    // simultaneous events in track order, then in their order in the track.
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawEvent& a, const RawEvent& b) { return a.tick < b.tick; });

    SmfSong song;
    song.events.reserve(raw.size());
    uint32_t tempo = 500000;  // 120 beats per minute until the file says otherwise
    uint64_t lastTick = 0;
    u128 acc = 0;
    auto advanceTo = [&](uint64_t tick) {
        acc += u128(tick - lastTick) * (timebase->usesTempo ? tempo : 1);
        lastTick = tick;
    };
    for (const RawEvent& e : raw) {
        advanceTo(e.tick);
        if (e.isTempo)
            tempo = e.tempo;
        else
            song.events.push_back({timebase->frameOf(acc), e.status, e.data1, e.data2});
    }
    advanceTo(std::max(endTick, lastTick));
    song.endFrame = timebase->frameOf(acc);
    return song;
}

}  // namespace vt
