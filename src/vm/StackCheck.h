// Operand-stack depth pass of the load-time class check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClassInfo.h"

namespace vt {

// Follows the operand-stack depth through `m`'s code, whose structure the
// code walk has already accepted (`starts` holds its instruction-start flags,
// one per code byte). Every instruction that can run must find at least the
// values it pops, must leave at most maxStack values, and must be reached
// with one depth only. For a method whose `wide ret` can run, fills
// Method::instrStarts with the starts it may jump to (those at its depth).
// Returns an empty string, or "<method><descriptor> pc=<n>: <problem>".
std::string checkStackDepth(const std::vector<CPEntry>& cp, Method& m,
                            const std::vector<uint8_t>& starts);

}  // namespace vt
