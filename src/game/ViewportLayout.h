// The widescreen layout as plain values: the ordered writes that adapt the
// game's layout fields to a logical screen size, the resize of an off-screen
// image, and the status panel of class `df`.
#pragma once

#include <cstdint>
#include <vector>

#include "Raster.h"

namespace vt {

// One step of the layout update, applied in order.
struct ViewportStep {
    enum Kind : uint8_t {
        Int,        // static int `field` of `cls` = value
        Byte,       // static byte `field` of `cls` = value
        ReadBsL,    // remember bs.l (112 when missing) for ShiftDi
        CallBsH,    // invoke the static method bs.h:()V
        ShiftDi,    // di.var_int_a and di.var_int_c += value - remembered bs.l
    };
    Kind kind;
    const char* cls;
    const char* field;
    int32_t value;
};

// The steps for a W x H screen; divisions truncate toward zero.
std::vector<ViewportStep> viewportSteps(int32_t W, int32_t H);

// The game's bs.l before any update (the 240-pixel layout).
constexpr int32_t kDefaultBsL = 112;

// Height of the `df` status panel.
constexpr int32_t kDfPanelHeight = 37;

// A W x H copy of an image whose overlapping top-left area keeps the old
// pixels and whose new area is transparent black (0).
std::vector<uint32_t> resizeKeepTopLeft(const std::vector<uint32_t>& pixels, int32_t oldW, int32_t oldH,
                                        int32_t newW, int32_t newH);

// Draws the `df` panel into a W x 37 target through `state` (the colour is
// left as the last one set): all black when `plain` is set, else black with
// the grey and gold frame.
void drawDfPanel(const PixelTarget& t, GfxState& state, bool plain);

}  // namespace vt
