// Load-time fusion of short int instruction runs (Fuse.cpp).
#pragma once

#include "ClassInfo.h"

namespace vt {

// Rewrites the runs of `m`'s code that have a fused form (Opcodes.h) in
// place. `m`'s code must have passed the class check.
void fuseInstructions(const std::vector<CPEntry>& cp, Method& m);

}  // namespace vt
