// The local save summary shown in the cloud dialog and written into the
// backup: one "Class  Lv.N" entry per save slot, read from the first record
// of each slot's record store.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The per-slot keys that unscramble a slot record, and their lengths.
//
// Layout of a slot record R (the first record of "VTR.slot<n>.rms", L bytes):
// R[0..1] hold V, big-endian; when 17 < V < L - 1 the payload is
// P[i] = R[2 + i] XOR K[(i + 1) mod k] for i = 0 .. V - 6 (k = key length).
// A payload of more than 15 bytes holds the hero class in P[13] (0..5) and
// the level in P[14].
//
// These are the bundled demo game's keys (demo/src/.../SlotRecord.java
// writes its slots with them). The hosted game scrambles its slots with keys
// of its own that are not part of this program; until they are supplied
// here, its slots are listed as "Slot <n>".
inline constexpr uint8_t kSlotKeys[3][7] = {
    {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x4B, 0x6D},
    {0x3C, 0xA5, 0x0F, 0x72, 0xE8, 0x19, 0x00},
    {0x81, 0x4D, 0x26, 0xB3, 0x5F, 0x00, 0x00},
};
inline constexpr int kSlotKeyLengths[3] = {7, 6, 5};

// The entry of slot `slot` (1..3) from its whole file: "Knight Lv.3" style
// when the first record decodes, else "Slot <n>". `lang` is the interface
// language identifier. Reads only inside `file`.
std::string slotSummaryEntry(std::span<const uint8_t> file, int slot, std::string_view lang);

}  // namespace vt
