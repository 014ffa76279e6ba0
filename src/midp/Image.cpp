// javax.microedition.lcdui.Image natives: decoded, blank mutable and ARGB-built images.
#include <string>
#include <utility>
#include <vector>

#include "ImageDecode.h"
#include "MidpLibrary.h"
#include "NativeSupport.h"
#include "PixelBlocks.h"
#include "PixelSpans.h"
#include "Platform.h"
#include "Screen.h"

namespace vt {

namespace {

constexpr const char* kImageClass = "javax/microedition/lcdui/Image";
constexpr const char* kGraphicsClass = "javax/microedition/lcdui/Graphics";
constexpr int64_t kMaxBlankPixels = int64_t(1) << 24;

ImageObj* self(VM& vm, Value* args) { return hostObject<ImageObj>(vm, args[0], Kind::Image); }

// Registers a new image that already holds its pixels, so heap accounting
// charges them.
ImageObj* newImage(VM& vm, int32_t w, int32_t h, std::vector<uint32_t> pixels, bool isMutable) {
    ClassInfo* cls = vm.mustClass(kImageClass);
    auto* img = new ImageObj();
    img->cls = cls;
    img->kind = Kind::Image;
    img->width = w;
    img->height = h;
    img->pixels = std::move(pixels);
    img->isMutable = isMutable;
    img->opaque = spanOpaque(img->pixels.data(), img->pixels.size());
    vm.track(img);
    return img;
}

// An immutable image from encoded bytes; null when they do not decode.
ImageObj* decodeToImage(VM& vm, const uint8_t* data, size_t size) {
    DecodedImage decoded;
    if (!decodeImage(data, size, decoded)) return nullptr;
    return newImage(vm, decoded.width, decoded.height, std::move(decoded.pixels), false);
}

// createImage:(Ljava/lang/String;)Ljavax/microedition/lcdui/Image;
// The name is relative to the game directory (one leading "/" or "\"
// dropped); the game directory's copy is tried first, then the host's asset
// directories. Not cached: every call reads and decodes again.
void Image_createImage_str(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) vm.npe();
    const std::string name = getStrUtf8(args[0].ref);
    std::vector<uint8_t> bytes = Platform::readGameAsset(vm.dataDir, name);
    if (bytes.empty()) vm.throwNew("java/io/IOException", "Image not found: " + name);
    ImageObj* img = decodeToImage(vm, bytes.data(), bytes.size());
    if (!img) vm.throwNew("java/io/IOException", "Failed to decode image: " + name);
    *result = Value::ofRef(img);
}

// createImage:([BII)Ljavax/microedition/lcdui/Image;
void Image_createImage_bytes(VM& vm, Value* args, Value* result) {
    Array* data = arrayArg(vm, args[0]);
    const int32_t offset = args[1].i, length = args[2].i;
    if (!sliceInBounds(offset, length, data->length))
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    ImageObj* img = decodeToImage(vm, data->data.data() + offset, size_t(length));
    if (!img) vm.throwNew("java/lang/IllegalArgumentException", "Bad image bytes");
    *result = Value::ofRef(img);
}

// createImage:(II)Ljavax/microedition/lcdui/Image; -- mutable, opaque white.
void Image_createImage_size(VM& vm, Value* args, Value* result) {
    const int32_t w = args[0].i, h = args[1].i;
    if (w < 1 || h < 1) vm.throwNew("java/lang/IllegalArgumentException", "");
    // Far beyond any screen (4096 x 4096 pixels): refused as an allocation
    // the Java platform could not make, before host memory is committed.
    if (int64_t(w) * int64_t(h) > kMaxBlankPixels) vm.throwNew("java/lang/OutOfMemoryError", "");
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFFFFFFFFu);
    *result = Value::ofRef(newImage(vm, w, h, std::move(pixels), true));
}

// createRGBImage:([IIIZ)Ljavax/microedition/lcdui/Image; -- the first w * h
// values, row-major; an array shorter than that throws.
void Image_createRGBImage(VM& vm, Value* args, Value* result) {
    Array* rgb = arrayArg(vm, args[0]);
    const int32_t w = args[1].i, h = args[2].i;
    const bool processAlpha = args[3].i != 0;
    if (w < 1 || h < 1) vm.throwNew("java/lang/IllegalArgumentException", "");
    if (!rgbBlockInRange(rgb->length, 0, w, w, h)) vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    std::vector<uint32_t> pixels =
        rgbToImagePixels(reinterpret_cast<const uint32_t*>(rgb->ints()), size_t(w) * size_t(h), processAlpha);
    *result = Value::ofRef(newImage(vm, w, h, std::move(pixels), false));
}

// getGraphics:()Ljavax/microedition/lcdui/Graphics; -- one Graphics per
// image, made on first use and then returned with whatever state it has.
void Image_getGraphics(VM& vm, Value* args, Value* result) {
    ImageObj* img = self(vm, args);
    if (!img->isMutable) vm.throwNew("java/lang/IllegalStateException", "Image is immutable");
    if (!img->graphics) {
        GraphicsObj* g = vm.alloc<GraphicsObj>(vm.mustClass(kGraphicsClass), Kind::Graphics);
        g->target = img;
        g->color = 0xFF000000u;
        resetClip(g);
        img->graphics = g;
    }
    *result = Value::ofRef(img->graphics);
}

// getRGB:([IIIIIII)V -- positions outside the image leave their element
// unchanged; a block reaching outside the array throws before any write.
void Image_getRGB(VM& vm, Value* args, Value* result) {
    ImageObj* img = self(vm, args);
    Array* rgb = arrayArg(vm, args[1]);
    const int32_t offset = args[2].i, scan = args[3].i;
    const int32_t x = args[4].i, y = args[5].i, w = args[6].i, h = args[7].i;
    if (w <= 0 || h <= 0) return;
    if (!rgbBlockInRange(rgb->length, offset, scan, w, h))
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    if (img->pixels.size() < size_t(img->width > 0 ? img->width : 0) * size_t(img->height > 0 ? img->height : 0))
        return;
    readRgb(img->pixels.data(), img->width, img->height, reinterpret_cast<uint32_t*>(rgb->ints()), offset, scan,
            x, y, w, h);
}

// getWidth:()I
void Image_getWidth(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(self(vm, args)->width);
}

// getHeight:()I
void Image_getHeight(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(self(vm, args)->height);
}

const NativeRow kImageNatives[] = {
    {"javax/microedition/lcdui/Image.createImage:(Ljava/lang/String;)Ljavax/microedition/lcdui/Image;",
     Image_createImage_str},
    {"javax/microedition/lcdui/Image.createImage:([BII)Ljavax/microedition/lcdui/Image;", Image_createImage_bytes},
    {"javax/microedition/lcdui/Image.createImage:(II)Ljavax/microedition/lcdui/Image;", Image_createImage_size},
    {"javax/microedition/lcdui/Image.createRGBImage:([IIIZ)Ljavax/microedition/lcdui/Image;", Image_createRGBImage},
    {"javax/microedition/lcdui/Image.getGraphics:()Ljavax/microedition/lcdui/Graphics;", Image_getGraphics},
    {"javax/microedition/lcdui/Image.getRGB:([IIIIIII)V", Image_getRGB},
    {"javax/microedition/lcdui/Image.getWidth:()I", Image_getWidth},
    {"javax/microedition/lcdui/Image.getHeight:()I", Image_getHeight},
};

}  // namespace

void registerImage(VM& vm) { addNatives(vm, kImageNatives); }

}  // namespace vt
