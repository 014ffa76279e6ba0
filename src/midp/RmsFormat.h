// The ".rms" record-store file format and store-name rules, as pure functions over bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

using RmsRecord = std::vector<uint8_t>;

// File layout, all integers unsigned 32-bit little-endian: the record count N,
// then for each record in id order its length L and its L bytes. No header,
// checksum or name; an empty store is the 4 bytes 00 00 00 00.

// The most a record cut short by the end of the file is padded up to.
constexpr size_t kRmsPadLimit = size_t(16) << 20;

// Appends the records held in `size` bytes to `out`. Damaged data is read as
// far as it goes, never rejected: fewer than 4 bytes or a count of 0 give no
// records; the loop stops when a length cannot be read whole. A record whose
// length runs past the end of the data (a save cut short) keeps the bytes
// that are there and is padded with zeros to its length, as a phone's store
// would read it, but to no more than kRmsPadLimit: what a damaged length
// claims beyond that is cut, so a file never costs more than its size plus
// that limit.
void parseRmsFile(const uint8_t* data, size_t size, std::vector<RmsRecord>& out);

// The file bytes for `records` (record 1 first).
std::vector<uint8_t> serializeRmsFile(std::span<const RmsRecord> records);

// A store name may be any string that names a file inside the record-store
// directory: empty, ".", "..", and names containing '/', '\\' or a NUL byte
// are refused. Every other name is used verbatim.
bool isValidRmsName(std::string_view name);

// The store's file: dir + "/" + name + ".rms".
std::string rmsFilePath(const std::string& dir, std::string_view name);

}  // namespace vt
