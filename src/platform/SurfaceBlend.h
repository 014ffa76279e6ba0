// A colour blended over a rectangle of a 32-bit pixel buffer with the
// arithmetic of SDL's software renderer (SDL_BLENDMODE_BLEND), so that a
// box filled here looks exactly as SDL would have filled it. Pure.
#pragma once

#include <cstdint>

#include "DisplayLayout.h"

namespace vt {

struct BlendColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Blends `c` over the part of `r` inside a width x height buffer (pitch in
// bytes, pixels 0xAARRGGBB or 0x00RRGGBB). Each channel becomes
// x * (255 - a) / 255 + c * a / 255 (integer division, as SDL does); with
// `alphaByte` the top byte is blended the same way towards a, else it is 0.
void blendFillRect(uint32_t* pixels, int width, int height, int pitch, const Rect& r, BlendColour c, bool alphaByte);

}  // namespace vt
