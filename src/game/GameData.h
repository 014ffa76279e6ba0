// The game's text files as plain values: text tables (".tdf"), the string
// table at the end of a map file (".m"), and the map file of a map number.
// Pure functions over bytes: they read only inside the buffer they are given
// and allocate no more than the buffer's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// A text table: byte 0 is the entry count N; then N entries, each a 16-bit
// big-endian length L and L bytes of text.
struct TextTable {
    int count = 0;  // N as declared by the file
    // One entry per declared slot that was read, in order; the entries past
    // the first one that does not fit in the file are missing, so there may
    // be fewer than `count`.
    std::vector<std::string> entries;
};

// Parses a text table. An empty buffer gives nothing (the caller keeps what
// it had); a truncated one gives the entries that fit.
std::optional<TextTable> parseTextTable(const uint8_t* data, size_t size);

// The string table at the end of a map file: a count byte n > 0, n length
// bytes, then the n strings, each followed by one separator byte, ending
// exactly at the end of the file. The first position from max(0, size -
// 50000) on where such a table starts is used; none gives nothing.
std::optional<std::vector<std::string>> findMapStringTable(const uint8_t* data, size_t size);

// The map file of map number 0..255: "m/m/07.m" below 100, "m/m2/a0.m" for
// 100, "m/m2/p5.m" for 255.
std::string mapFilePath(int mapNumber);

}  // namespace vt
