// The screen image the game paints into, and the Graphics objects' pixel targets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Raster.h"

namespace vt {

class GraphicsObj;

// Capacity of the screen image in pixels (4 MiB); the logical screen,
// g_screenWidth x g_screenHeight, uses the first width * height of them.
constexpr size_t kScreenBufferPixels = 1048576;

// The screen image: 0xAARRGGBB, row-major, stride = g_screenWidth. Drawn by
// the Graphics natives under the interpreter lock, read by the presentation
// code on the main thread.
extern uint32_t g_screenBuffer[kScreenBufferPixels];
// Logical screen size: 240 (or 568 on wide screens) by 320.
extern int32_t g_screenWidth;
extern int32_t g_screenHeight;
// The Graphics object of the screen (no target image). Made once at start-up
// and pinned in the VM's roots; null until then.
extern GraphicsObj* g_screenGraphics;

// The pixels a Graphics object draws into: its image, or the screen when it
// has none. A target whose pixel store does not match its size (which the
// natives never make) comes back empty, so nothing is drawn.
PixelTarget graphicsTarget(const GraphicsObj* g);

// The drawing state of a Graphics object (translation, clip, colour) as the
// rasteriser takes it.
GfxState graphicsState(const GraphicsObj* g);

// Sets the clip back to the whole target: (0, 0, width, height) of the image,
// or of the logical screen for the screen's Graphics.
void resetClip(GraphicsObj* g);

}  // namespace vt
