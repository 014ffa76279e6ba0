// javax.microedition.lcdui.Graphics natives: drawing state and primitives over the rasteriser.
#include "MidpLibrary.h"
#include "NativeSupport.h"
#include "PixelBlocks.h"
#include "Raster.h"
#include "Screen.h"

namespace vt {

namespace {

// Resolves the receiver in args[0] as the Graphics host object; every native here begins with it.
GraphicsObj* self(VM& vm, Value* args) { return hostObject<GraphicsObj>(vm, args[0], Kind::Graphics); }


// Writes the translation, clip and colour back after a state-changing helper has worked on a
// GfxState copy. Drawing natives pass graphicsState(g) without calling this, so drawing never
// changes the object's state.
void storeState(GraphicsObj* g, const GfxState& s) {
    g->tx = s.tx;
    g->ty = s.ty;
    g->cx = s.cx;
    g->cy = s.cy;
    g->cw = s.cw;
    g->ch = s.ch;
    g->color = s.color;
}

// setColor:(I)V -- the alpha byte passed is ignored.
void Graphics_setColor(VM& vm, Value* args, Value* result) {
    self(vm, args)->color = colorFromRgb(args[1].i);
}

// setColor:(III)V
void Graphics_setColor_1(VM& vm, Value* args, Value* result) {
    self(vm, args)->color = colorFromComponents(args[1].i, args[2].i, args[3].i);
}

// getColor:()I
void Graphics_getColor(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(colorForGet(self(vm, args)->color));
}

// setClip:(IIII)V
void Graphics_setClip(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    GfxState s = graphicsState(g);
    setClip(s, args[1].i, args[2].i, args[3].i, args[4].i);
    storeState(g, s);
}

// clipRect:(IIII)V
void Graphics_clipRect(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    GfxState s = graphicsState(g);
    clipRect(s, args[1].i, args[2].i, args[3].i, args[4].i);
    storeState(g, s);
}

// getClipX:()I
void Graphics_getClipX(VM& vm, Value* args, Value* result) {
    // The clip is kept in translated coordinates, so subtracting the translation gives it in the
    // caller's terms: cx 10 with tx 4 reports 6. Unsigned arithmetic wraps instead of overflowing.
    GraphicsObj* g = self(vm, args);
    *result = Value::ofInt(static_cast<int32_t>(static_cast<uint32_t>(g->cx) - static_cast<uint32_t>(g->tx)));
}

// getClipY:()I
void Graphics_getClipY(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    *result = Value::ofInt(static_cast<int32_t>(static_cast<uint32_t>(g->cy) - static_cast<uint32_t>(g->ty)));
}

// getClipWidth:()I
void Graphics_getClipWidth(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(self(vm, args)->cw);
}

// getClipHeight:()I
void Graphics_getClipHeight(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(self(vm, args)->ch);
}

// translate:(II)V
void Graphics_translate(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    // Translation is applied to the copy and stored back with the clip and colour.
    GfxState s = graphicsState(g);
    translate(s, args[1].i, args[2].i);
    storeState(g, s);
}

// fillRect:(IIII)V
void Graphics_fillRect(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    fillRect(graphicsTarget(g), graphicsState(g), args[1].i, args[2].i, args[3].i, args[4].i);
}

// drawRect:(IIII)V
void Graphics_drawRect(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    drawRect(graphicsTarget(g), graphicsState(g), args[1].i, args[2].i, args[3].i, args[4].i);
}

// drawLine:(IIII)V
void Graphics_drawLine(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    drawLine(graphicsTarget(g), graphicsState(g), args[1].i, args[2].i, args[3].i, args[4].i);
}

// fillArc:(IIIIII)V -- the bounding rectangle; the angles are ignored.
void Graphics_fillArc(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    fillArc(graphicsTarget(g), graphicsState(g), args[1].i, args[2].i, args[3].i, args[4].i, args[5].i, args[6].i);
}

// fillTriangle:(IIIIII)V
void Graphics_fillTriangle(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    fillTriangle(graphicsTarget(g), graphicsState(g), args[1].i, args[2].i, args[3].i, args[4].i, args[5].i,
                 args[6].i);
}

// drawImage:(Ljavax/microedition/lcdui/Image;III)V -- a null image draws nothing.
void Graphics_drawImage(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    // A null image returns before the image object is resolved.
    if (!args[1].ref) return;
    ImageObj* img = hostObject<ImageObj>(vm, args[1], Kind::Image);
    // An image with a non-positive size or fewer pixels than width times height is skipped, so
    // drawImage never reads past its pixel store.
    if (img->width <= 0 || img->height <= 0 || img->pixels.size() < size_t(img->width) * size_t(img->height))
        return;
    drawImage(graphicsTarget(g), graphicsState(g), img->pixels.data(), img->width, img->height, args[2].i, args[3].i,
              args[4].i, img->opaque);
}

// drawString:(Ljava/lang/String;III)V -- the game draws its text from bitmap
// fonts of its own, so this draws nothing.
void Graphics_drawString(VM& vm, Value* args, Value* result) {
    // The receiver is still resolved as in the other natives, although nothing is drawn.
    self(vm, args);
}

// drawRGB:([IIIIIIIZ)V -- a null array or an empty block draws nothing; a
// block reaching outside the array throws before any pixel changes.
void Graphics_drawRGB(VM& vm, Value* args, Value* result) {
    GraphicsObj* g = self(vm, args);
    if (!args[1].ref) return;
    Array* rgb = arrayArg(vm, args[1]);
    const int32_t offset = args[2].i, scan = args[3].i;
    const int32_t x = args[4].i, y = args[5].i, w = args[6].i, h = args[7].i;
    const bool processAlpha = args[8].i != 0;
    // An empty block returns before the range check, so any offset or scan is accepted for it.
    if (w < 1 || h < 1) return;
    // Checked against the array length before drawing; with length 100, offset 0, scan 10 and a 10
    // x 10 block, the last index read is 99, which fits.
    if (!rgbBlockInRange(rgb->length, offset, scan, w, h))
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    // The int elements are passed to the rasteriser as 32-bit pixels, and processAlpha is
    // forwarded as given.
    drawRgb(graphicsTarget(g), graphicsState(g), reinterpret_cast<const uint32_t*>(rgb->ints()), offset, scan, x, y, w,
            h, processAlpha);
}

// Maps each Java class, method name and descriptor to its native; registerGraphics adds the whole
// table to the VM.
const NativeRow kGraphicsNatives[] = {
    {"javax/microedition/lcdui/Graphics.setColor:(I)V", Graphics_setColor},
    {"javax/microedition/lcdui/Graphics.setColor:(III)V", Graphics_setColor_1},
    {"javax/microedition/lcdui/Graphics.getColor:()I", Graphics_getColor},
    {"javax/microedition/lcdui/Graphics.setClip:(IIII)V", Graphics_setClip},
    {"javax/microedition/lcdui/Graphics.clipRect:(IIII)V", Graphics_clipRect},
    {"javax/microedition/lcdui/Graphics.getClipX:()I", Graphics_getClipX},
    {"javax/microedition/lcdui/Graphics.getClipY:()I", Graphics_getClipY},
    {"javax/microedition/lcdui/Graphics.getClipWidth:()I", Graphics_getClipWidth},
    {"javax/microedition/lcdui/Graphics.getClipHeight:()I", Graphics_getClipHeight},
    {"javax/microedition/lcdui/Graphics.translate:(II)V", Graphics_translate},
    {"javax/microedition/lcdui/Graphics.fillRect:(IIII)V", Graphics_fillRect},
    {"javax/microedition/lcdui/Graphics.drawRect:(IIII)V", Graphics_drawRect},
    {"javax/microedition/lcdui/Graphics.drawLine:(IIII)V", Graphics_drawLine},
    {"javax/microedition/lcdui/Graphics.fillArc:(IIIIII)V", Graphics_fillArc},
    {"javax/microedition/lcdui/Graphics.fillTriangle:(IIIIII)V", Graphics_fillTriangle},
    {"javax/microedition/lcdui/Graphics.drawImage:(Ljavax/microedition/lcdui/Image;III)V", Graphics_drawImage},
    {"javax/microedition/lcdui/Graphics.drawString:(Ljava/lang/String;III)V", Graphics_drawString},
    {"javax/microedition/lcdui/Graphics.drawRGB:([IIIIIIIZ)V", Graphics_drawRGB},
};

}  // namespace

void registerGraphics(VM& vm) { addNatives(vm, kGraphicsNatives); }

}  // namespace vt
