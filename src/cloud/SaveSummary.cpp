// Decoding of the save slots' first records for the summary.
#include "SaveSummary.h"

#include "LangIndex.h"

namespace vt {

namespace {

const char* const kClassesEn[6] = {"Knight", "Gunslinger", "Mage", "Elemental", "Assassin", "Guardian"};
const char* const kClassesPt[6] = {"Cavaleiro", "Atirador", "Mago", "Espadachim", "Assassino", "Guardião"};
// By language column: Portuguese, English, Italian, Spanish.
const char* const kLevelLabels[4] = {" Nv.", " Lv.", " Liv.", " Nv."};

// Reads a little-endian 32-bit value from at..at+3; span indexing is unchecked, so callers must
// keep those four bytes inside `b`.
uint32_t readU32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

std::string slotSummaryEntry(std::span<const uint8_t> file, int slot, std::string_view lang) {
    const std::string fallback = "Slot " + std::to_string(slot);
    // Only slots 1..3 have keys, and the 8-byte header must exist before it is read.
    if (slot < 1 || slot > 3 || file.size() < 8) return fallback;
    if (readU32(file, 0) == 0) return fallback;
    const uint64_t len = readU32(file, 4);
    // The second header word is the record length. It must be above 17 and fit after the header,
    // e.g. 18..22 for a 30-byte file.
    if (len <= 17 || len > file.size() - 8) return fallback;
    std::span<const uint8_t> rec = file.subspan(8, size_t(len));
    const uint32_t v = uint32_t(rec[0]) * 256 + rec[1];
    if (!(v > 17 && v < len - 1)) return fallback;

    const uint8_t* key = kSlotKeys[slot - 1];
    const int keyLen = kSlotKeyLengths[slot - 1];
    const size_t payloadLen = v - 5;  // i = 0 .. V - 6
    // More than 15 payload bytes needs V >= 21, so that P[13] and P[14] exist; V = 18 gives 13
    // bytes and the fallback.
    if (payloadLen <= 15) return fallback;
    // The key index runs one ahead of i and wraps: with a 6-byte key, P[13] uses key byte 14 mod 6
    // = 2.
    auto payload = [&](size_t i) { return uint8_t(rec[2 + i] ^ key[(i + 1) % size_t(keyLen)]); };

    const unsigned heroClass = payload(13);
    unsigned level = payload(14);
    if (level == 0) level = 1;
    const bool portuguese = lang == "pt" || lang == "pt_br";
    // Class bytes above 5 show as "Herói"; only "pt" and "pt_br" take the Portuguese names.
    std::string name = heroClass > 5 ? "Herói" : (portuguese ? kClassesPt : kClassesEn)[heroClass];
    return name + " " + kLevelLabels[langIndexOf(lang)] + std::to_string(level);
}

}  // namespace vt
