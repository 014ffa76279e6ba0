// Graphics, Font, Image and RecordStore natives called through the VM's native table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "MidpLibrary.h"
#include "ScratchDir.h"
#include "Screen.h"
#include "VmTestSupport.h"

using vt::Value;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// True for any path stat can reach, directories included.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Write callback for stb_image_write: context is the std::string that collects the encoded bytes,
// appended chunk by chunk.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), size_t(size));
}

// A PNG of w x h pixels, every one the given RGBA bytes.
std::string pngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Row-major RGBA, four bytes per pixel, so the row stride passed to the encoder is w * 4.
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    std::string out;
    stbi_write_png_to_func(appendBytes, &out, w, h, 4, px.data(), w * 4);
    return out;
}

// Short wrappers that box a reference or an int as a VM Value for the argument lists below.
Value ref(vt::Object* o) { return Value::ofRef(o); }
Value num(int32_t i) { return Value::ofInt(i); }

// Each test gets a fresh VM holding the exception and MIDP classes, the MIDP natives, and a
// scratch directory for games and record stores.
class MidpNativesTest : public testing::Test {
protected:
    void SetUp() override {
        using vt::Kind;
        using vt::test::addBuiltin;
        // The expected exception strings name these classes, so each one the natives can throw is
        // declared with its superclass chain.
        vt::test::addCoreBuiltins(vm_);
        const char* runtimeExceptions[] = {"java/lang/IndexOutOfBoundsException", "java/lang/IllegalArgumentException",
                                           "java/lang/IllegalStateException"};
        for (const char* name : runtimeExceptions) addBuiltin(vm_, name, "java/lang/RuntimeException");
        addBuiltin(vm_, "java/lang/ArrayIndexOutOfBoundsException", "java/lang/IndexOutOfBoundsException");
        addBuiltin(vm_, "java/io/IOException", "java/lang/Exception");
        addBuiltin(vm_, "javax/microedition/rms/RecordStoreException", "java/lang/Exception");
        for (const char* name : {"javax/microedition/rms/RecordStoreNotFoundException",
                                 "javax/microedition/rms/InvalidRecordIDException"})
            addBuiltin(vm_, name, "javax/microedition/rms/RecordStoreException");
        // The Kind tag gives the object layout the VM allocates for the class: Graphics, Image and
        // RecordStore objects are cast to their native structs in the tests; Font is static-only.
        addBuiltin(vm_, "javax/microedition/lcdui/Graphics", "java/lang/Object", Kind::Graphics);
        addBuiltin(vm_, "javax/microedition/lcdui/Image", "java/lang/Object", Kind::Image);
        addBuiltin(vm_, "javax/microedition/lcdui/Font", "java/lang/Object", Kind::StaticOnly);
        addBuiltin(vm_, "javax/microedition/rms/RecordStore", "java/lang/Object", Kind::RecordStore);
        vt::registerMidpLibrary(vm_);

        base_ = scratch_.path();
        // Record stores are expected under XDG_DATA_HOME, so pointing it at the scratch directory
        // keeps every .rms file the tests create inside it; rmsDir_ is where the tests then look
        // for them.
        setenv("XDG_DATA_HOME", base_.c_str(), 1);
        rmsDir_ = base_ + "/vantorre_zare/rms";
        // dataDir is where createImage(String) looks up names, and it must exist before files are
        // written into it.
        vm_.dataDir = base_ + "/game";
        mkdir(vm_.dataDir.c_str(), 0777);
    }

    // Looks a native up by its "class.method:descriptor" key and runs it on the given arguments. A
    // missing key fails the test and returns a default Value. A Java exception leaves this
    // function as vt::JavaThrow.
    Value call(const std::string& key, std::initializer_list<Value> args) {
        auto it = vm_.natives.find(key);
        if (it == vm_.natives.end()) {
            ADD_FAILURE() << "no native " << key;
            return Value{};
        }
        std::vector<Value> a(args);
        // The native receives one default Value past the last argument.
        a.resize(a.size() + 1);
        Value result{};
        // The native writes its return value through the result pointer; void natives leave it
        // default.
        it->second(vm_, a.data(), &result);
        return result;
    }

    // "class: message" of the Java exception the call throws, or "" when none.
    std::string thrown(const std::string& key, std::initializer_list<Value> args) {
        try {
            call(key, args);
        } catch (const vt::JavaThrow& t) {
            auto* ex = static_cast<vt::Instance*>(t.ex);
            // The message is the first slot read as UTF-8 when the instance has slots. An
            // exception without one yields an expected string ending in ": ".
            std::string msg = ex->slots().empty() ? "" : vt::getStrUtf8(ex->slotData[0].ref);
            return ex->cls->name + ": " + msg;
        }
        return "";
    }

    vt::Str* str(const std::string& s) { return vm_.newStrUtf8(s); }

    // Takes uint32_t so ARGB literals such as 0x80FFFFFF can be written directly; each is stored
    // as the same bit pattern in an int array.
    vt::Array* intArray(std::vector<uint32_t> values) {
        vt::Array* a = vm_.newArray('I', int32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i) a->ints()[i] = int32_t(values[i]);
        return a;
    }

    // Copies the bytes unchanged into a new byte array of the same length.
    vt::Array* byteArray(const std::string& bytes) {
        vt::Array* a = vm_.newArray('B', int32_t(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), a->data.data());
        return a;
    }

    // The argument must be a byte array; the cast is not checked. The result is exactly length
    // bytes, embedded zeros included.
    std::string bytesOf(vt::Object* arrayObj) {
        auto* a = static_cast<vt::Array*>(arrayObj);
        return std::string(reinterpret_cast<const char*>(a->data.data()), size_t(a->length));
    }

    vt::test::ScratchDir scratch_{"midp_natives"};
    vt::VM vm_;
    std::string base_, rmsDir_;
};

// Native keys are the internal class name, a dot, the method name, a colon and the JVM descriptor;
// these prefixes and full keys build them.
const std::string G = "javax/microedition/lcdui/Graphics.";
const std::string I = "javax/microedition/lcdui/Image.";
const std::string F = "javax/microedition/lcdui/Font.";
const std::string R = "javax/microedition/rms/RecordStore.";
const std::string kOpen = R + "openRecordStore:(Ljava/lang/String;Z)Ljavax/microedition/rms/RecordStore;";
const std::string kCreateSize = I + "createImage:(II)Ljavax/microedition/lcdui/Image;";
const std::string kCreateBytes = I + "createImage:([BII)Ljavax/microedition/lcdui/Image;";
const std::string kCreateName = I + "createImage:(Ljava/lang/String;)Ljavax/microedition/lcdui/Image;";
const std::string kCreateRgb = I + "createRGBImage:([IIIZ)Ljavax/microedition/lcdui/Image;";
const std::string kGetGraphics = I + "getGraphics:()Ljavax/microedition/lcdui/Graphics;";

}  // namespace

// Binds the native table to this exact list: every key must be present.
TEST_F(MidpNativesTest, EveryCatalogueKeyIsBound) {
    const std::string keys[] = {
        F + "getDefaultFont:()Ljavax/microedition/lcdui/Font;", F + "substringWidth:(Ljava/lang/String;II)I",
        G + "setColor:(I)V", G + "setColor:(III)V", G + "getColor:()I", G + "setClip:(IIII)V",
        G + "clipRect:(IIII)V", G + "getClipX:()I", G + "getClipY:()I", G + "getClipWidth:()I",
        G + "getClipHeight:()I", G + "translate:(II)V", G + "fillRect:(IIII)V", G + "drawRect:(IIII)V",
        G + "drawLine:(IIII)V", G + "fillArc:(IIIIII)V", G + "fillTriangle:(IIIIII)V",
        G + "drawImage:(Ljavax/microedition/lcdui/Image;III)V", G + "drawString:(Ljava/lang/String;III)V",
        G + "drawRGB:([IIIIIIIZ)V", kCreateName, kCreateBytes, kCreateSize, kCreateRgb, kGetGraphics,
        I + "getRGB:([IIIIIII)V", I + "getWidth:()I", I + "getHeight:()I", kOpen, R + "addRecord:([BII)I",
        R + "setRecord:(I[BII)V", R + "getRecord:(I)[B", R + "getRecordSize:(I)I", R + "getNextRecordID:()I",
        R + "getNumRecords:()I", R + "closeRecordStore:()V", R + "deleteRecordStore:(Ljava/lang/String;)V",
        // Display, Displayable, Canvas, MIDlet (Connector is in the core table)
        "javax/microedition/lcdui/Display.getDisplay:(Ljavax/microedition/midlet/MIDlet;)Ljavax/microedition/lcdui/Display;",
        "javax/microedition/lcdui/Display.setCurrent:(Ljavax/microedition/lcdui/Displayable;)V",
        "javax/microedition/lcdui/Display.getCurrent:()Ljavax/microedition/lcdui/Displayable;",
        "javax/microedition/lcdui/Display.callSerially:(Ljava/lang/Runnable;)V",
        "javax/microedition/lcdui/Display.vibrate:(I)Z", "javax/microedition/lcdui/Display.flashBacklight:(I)Z",
        "javax/microedition/lcdui/Display.numColors:()I", "javax/microedition/lcdui/Display.numAlphaLevels:()I",
        "javax/microedition/lcdui/Display.isColor:()Z", "javax/microedition/lcdui/Displayable.getWidth:()I",
        "javax/microedition/lcdui/Displayable.getHeight:()I", "javax/microedition/lcdui/Displayable.isShown:()Z",
        "javax/microedition/lcdui/Canvas.<init>:()V", "javax/microedition/lcdui/Canvas.setFullScreenMode:(Z)V",
        "javax/microedition/lcdui/Canvas.repaint:()V", "javax/microedition/lcdui/Canvas.serviceRepaints:()V",
        "javax/microedition/lcdui/Canvas.getGameAction:(I)I", "javax/microedition/lcdui/Canvas.keyReleased:(I)V",
        "javax/microedition/midlet/MIDlet.<init>:()V",
        "javax/microedition/midlet/MIDlet.getAppProperty:(Ljava/lang/String;)Ljava/lang/String;",
        "javax/microedition/midlet/MIDlet.notifyDestroyed:()V",
        "javax/microedition/midlet/MIDlet.platformRequest:(Ljava/lang/String;)Z",
        // media
        "javax/microedition/media/Manager.createPlayer:(Ljava/io/InputStream;Ljava/lang/String;)Ljavax/microedition/media/Player;",
        "javax/microedition/media/Manager.createPlayer:(Ljava/lang/String;)Ljavax/microedition/media/Player;",
        "javax/microedition/media/Player.addPlayerListener:(Ljavax/microedition/media/PlayerListener;)V",
        "javax/microedition/media/Player.close:()V", "javax/microedition/media/Player.getState:()I",
        "javax/microedition/media/Player.prefetch:()V", "javax/microedition/media/Player.realize:()V",
        "javax/microedition/media/Player.setLoopCount:(I)V", "javax/microedition/media/Player.start:()V",
        "javax/microedition/media/Player.stop:()V",
        "javax/microedition/media/Controllable.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;",
        "javax/microedition/media/PlayerImpl.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;",
        "javax/microedition/media/control/VolumeControl.setLevel:(I)I",
        "javax/microedition/media/VolumeControlImpl.setLevel:(I)I",
    };
    for (const std::string& key : keys) EXPECT_TRUE(vm_.natives.count(key)) << key;
    // The keys are distinct, so with the checks above, size equality means the table holds no
    // other key.
    EXPECT_EQ(vm_.natives.size(), std::size(keys));
}

TEST_F(MidpNativesTest, ScreenGraphicsDrawsIntoScreenImage) {
    // A Graphics made directly, not through Image.getGraphics, draws into the global screen
    // buffer.
    auto* g = vm_.alloc<vt::GraphicsObj>(vm_.mustClass("javax/microedition/lcdui/Graphics"), vt::Kind::Graphics);
    vt::resetClip(g);
    // The screen buffer is global and outlives each test, so it is cleared before any pixel is
    // counted.
    std::fill(std::begin(vt::g_screenBuffer), std::end(vt::g_screenBuffer), 0u);
    // The colour is passed with alpha 0x80. getColor reports only the RGB part, 0xFF0000, and
    // drawn pixels come out fully opaque as 0xFFFF0000.
    call(G + "setColor:(I)V", {ref(g), num(int32_t(0x80FF0000u))});
    EXPECT_EQ(call(G + "getColor:()I", {ref(g)}).i, 0xFF0000);
    // After translate(10, 20) the clip is reported in translated coordinates: its x is 0 - 10 =
    // -10, while its width stays the screen width.
    call(G + "translate:(II)V", {ref(g), num(10), num(20)});
    EXPECT_EQ(call(G + "getClipX:()I", {ref(g)}).i, -10);
    EXPECT_EQ(call(G + "getClipWidth:()I", {ref(g)}).i, vt::g_screenWidth);
    // A 2x1 rectangle at (0, 0) lands at screen (10, 20) and (11, 20), which is index 20 * w + 10
    // and the one after it.
    call(G + "fillRect:(IIII)V", {ref(g), num(0), num(0), num(2), num(1)});
    call(G + "drawString:(Ljava/lang/String;III)V", {ref(g), ref(str("hi")), num(0), num(0), num(0)});
    const int w = vt::g_screenWidth;
    EXPECT_EQ(vt::g_screenBuffer[20 * w + 10], 0xFFFF0000u);
    EXPECT_EQ(vt::g_screenBuffer[20 * w + 11], 0xFFFF0000u);
    EXPECT_EQ(vt::g_screenBuffer[20 * w + 12], 0u);
    // Exactly two red pixels in the whole buffer means drawString added no pixel of the current
    // colour.
    EXPECT_EQ(std::count(std::begin(vt::g_screenBuffer), std::end(vt::g_screenBuffer), 0xFFFF0000u), 2);

    EXPECT_EQ(thrown(G + "fillRect:(IIII)V", {ref(nullptr), num(0), num(0), num(1), num(1)}),
              "java/lang/NullPointerException: ");
    // A null image is expected to draw nothing without throwing; a throw would leave call as an
    // exception and fail the test.
    call(G + "drawImage:(Ljavax/microedition/lcdui/Image;III)V", {ref(g), ref(nullptr), num(0), num(0), num(0)});
}

TEST_F(MidpNativesTest, FontIsSharedAndFixedWidth) {
    vt::Object* a = call(F + "getDefaultFont:()Ljavax/microedition/lcdui/Font;", {}).ref;
    vt::Object* b = call(F + "getDefaultFont:()Ljavax/microedition/lcdui/Font;", {}).ref;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Repeated getDefaultFont calls return one object, and it is added to the GC roots only once.
    EXPECT_EQ(std::count(vm_.roots.begin(), vm_.roots.end(), a), 1);
    // Four characters measure 28, which is 7 per character.
    EXPECT_EQ(call(F + "substringWidth:(Ljava/lang/String;II)I", {ref(a), ref(str("abcdef")), num(0), num(4)}).i, 28);
    // A null string with a negative length measures 0 instead of throwing.
    EXPECT_EQ(call(F + "substringWidth:(Ljava/lang/String;II)I", {ref(a), ref(nullptr), num(0), num(-3)}).i, 0);
}

TEST_F(MidpNativesTest, MutableImageGraphicsIsCachedWithItsState) {
    // A mutable image of 3x2 starts as six opaque white pixels.
    vt::Object* img = call(kCreateSize, {num(3), num(2)}).ref;
    auto* image = static_cast<vt::ImageObj*>(img);
    EXPECT_EQ(image->pixels, std::vector<uint32_t>(6, 0xFFFFFFFFu));
    // getGraphics on the same mutable image returns the same Graphics, so the translation of 5 set
    // through g1 is visible through g2.
    vt::Object* g1 = call(kGetGraphics, {ref(img)}).ref;
    call(G + "translate:(II)V", {ref(g1), num(5), num(5)});
    vt::Object* g2 = call(kGetGraphics, {ref(img)}).ref;
    EXPECT_EQ(g1, g2);
    EXPECT_EQ(static_cast<vt::GraphicsObj*>(g2)->tx, 5);
    // The clip of an image's Graphics is the image, so its height is 2.
    EXPECT_EQ(call(G + "getClipHeight:()I", {ref(g2)}).i, 2);

    // Drawing through it changes the image's pixels only, clipped to the image.
    call(G + "translate:(II)V", {ref(g1), num(-5), num(-5)});
    // The colour was never set, so it is black. The 10x10 rectangle at (2, 1) is clipped to the
    // single pixel (2, 1), which is index 1 * 3 + 2 = 5.
    call(G + "fillRect:(IIII)V", {ref(g1), num(2), num(1), num(10), num(10)});
    EXPECT_EQ(image->pixels, (std::vector<uint32_t>{~0u, ~0u, ~0u, ~0u, ~0u, 0xFF000000u}));

    // A zero width is refused with no message.
    EXPECT_EQ(thrown(kCreateSize, {num(0), num(5)}), "java/lang/IllegalArgumentException: ");
}

TEST_F(MidpNativesTest, RgbImagesAndRangeChecks) {
    vt::Array* rgb = intArray({0x00123456u, 0x80FFFFFFu, 0xFF000001u, 0xFF000002u});
    // The last argument is processAlpha. With 0, every alpha is forced to 0xFF, so 0x00123456
    // becomes 0xFF123456. With 1, alpha is kept.
    vt::Object* opaque = call(kCreateRgb, {ref(rgb), num(2), num(2), num(0)}).ref;
    vt::Object* alpha = call(kCreateRgb, {ref(rgb), num(2), num(2), num(1)}).ref;
    EXPECT_EQ(static_cast<vt::ImageObj*>(opaque)->pixels[0], 0xFF123456u);
    EXPECT_EQ(static_cast<vt::ImageObj*>(alpha)->pixels[0], 0x00123456u);
    // Images built from RGB data are immutable, and getGraphics on them throws with this message.
    EXPECT_EQ(thrown(kGetGraphics, {ref(alpha)}), "java/lang/IllegalStateException: Image is immutable");

    // An array shorter than w * h is refused instead of read past its end.
    EXPECT_EQ(thrown(kCreateRgb, {ref(rgb), num(3), num(2), num(0)}), "java/lang/ArrayIndexOutOfBoundsException: ");
    EXPECT_EQ(thrown(kCreateRgb, {ref(nullptr), num(1), num(1), num(0)}), "java/lang/NullPointerException: ");

    // getRGB with x = -1 over a 2-wide image: element 0 unchanged, element 1 gets pixel 0.
    vt::Array* out = intArray({7, 7, 7, 7, 7, 7});
    // Arguments are the array, offset 0, scanlength 3, x -1, y 0, w 3, h 2. Element offset + row *
    // 3 + col receives pixel (x + col, y + row). Column 0 falls outside the image, so elements 0
    // and 3 keep 7. Element 5 gets pixel (1, 1), 0xFF000002.
    call(I + "getRGB:([IIIIIII)V", {ref(alpha), ref(out), num(0), num(3), num(-1), num(0), num(3), num(2)});
    EXPECT_EQ(uint32_t(out->ints()[0]), 7u);
    EXPECT_EQ(uint32_t(out->ints()[1]), 0x00123456u);
    EXPECT_EQ(uint32_t(out->ints()[5]), 0xFF000002u);

    // A block that would write past the array throws and writes nothing.
    vt::Array* small = intArray({7, 7, 7});
    // A 2x2 block with scanlength 2 from offset 0 needs elements 0..3, but the array has 3.
    EXPECT_EQ(thrown(I + "getRGB:([IIIIIII)V",
                     {ref(alpha), ref(small), num(0), num(2), num(0), num(0), num(2), num(2)}),
              "java/lang/ArrayIndexOutOfBoundsException: ");
    EXPECT_EQ(uint32_t(small->ints()[0]), 7u);
    // A negative offset is refused even for a 1x1 block.
    EXPECT_EQ(thrown(I + "getRGB:([IIIIIII)V",
                     {ref(alpha), ref(small), num(-1), num(1), num(0), num(0), num(1), num(1)}),
              "java/lang/ArrayIndexOutOfBoundsException: ");

    // drawRGB: the same check before any pixel changes; null array or empty block draw nothing.
    vt::Object* canvas = call(kCreateSize, {num(2), num(2)}).ref;
    vt::Object* g = call(kGetGraphics, {ref(canvas)}).ref;
    const std::string key = G + "drawRGB:([IIIIIIIZ)V";
    // Arguments are the array, offset 1, scanlength 2, x, y, w 2, h 2, processAlpha. That needs
    // elements 1..4 of a 3-element array. The canvas is checked afterwards to show nothing was
    // drawn first.
    EXPECT_EQ(thrown(key, {ref(g), ref(small), num(1), num(2), num(0), num(0), num(2), num(2), num(0)}),
              "java/lang/ArrayIndexOutOfBoundsException: ");
    EXPECT_EQ(static_cast<vt::ImageObj*>(canvas)->pixels, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    // A null array draws nothing and does not throw.
    call(key, {ref(g), ref(nullptr), num(0), num(2), num(0), num(0), num(2), num(2), num(0)});
    // A zero-width block is accepted even with offset -9.
    call(key, {ref(g), ref(small), num(-9), num(2), num(0), num(0), num(0), num(2), num(0)});
    // With alpha processing, pixel 0 has alpha 0 and leaves white, and 0x80FFFFFF blended over
    // white stays white. The two opaque pixels are stored as given.
    call(key, {ref(g), ref(rgb), num(0), num(2), num(0), num(0), num(2), num(2), num(1)});
    EXPECT_EQ(static_cast<vt::ImageObj*>(canvas)->pixels,
              (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000001u, 0xFF000002u}));
}

TEST_F(MidpNativesTest, ImagesKnowWhetherTheyAreOpaque) {
    // The flag makes drawImage a row copy, so it must be true only when
    // every pixel is opaque, and stay true while Graphics draws into a
    // mutable image.
    vt::Array* rgb = intArray({0x00123456u, 0x80FFFFFFu, 0xFF000001u, 0xFF000002u});
    // Same four pixels as the RGB test: with alpha forced the image is opaque; with alpha kept,
    // pixels 0 and 1 are translucent.
    auto* opaque = static_cast<vt::ImageObj*>(call(kCreateRgb, {ref(rgb), num(2), num(2), num(0)}).ref);
    auto* alpha = static_cast<vt::ImageObj*>(call(kCreateRgb, {ref(rgb), num(2), num(2), num(1)}).ref);
    auto* canvas = static_cast<vt::ImageObj*>(call(kCreateSize, {num(3), num(2)}).ref);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_FALSE(alpha->opaque);
    // A blank mutable image is white and so starts opaque.
    EXPECT_TRUE(canvas->opaque);

    vt::Object* g = call(kGetGraphics, {ref(canvas)}).ref;
    const std::string drawImage = G + "drawImage:(Ljavax/microedition/lcdui/Image;III)V";
    call(G + "setColor:(I)V", {ref(g), num(0)});
    call(G + "fillRect:(IIII)V", {ref(g), num(0), num(0), num(3), num(2)});
    // On the black 3x2 canvas: pixel 0 has alpha 0 and is skipped; 0x80FFFFFF over black gives 255
    // * 128 / 255 = 128 per channel, 0xFF808080; the second row lands at indices 3 and 4. Blends
    // yield opaque pixels, so the flag stays true.
    call(drawImage, {ref(g), ref(alpha), num(0), num(0), num(0)});
    EXPECT_EQ(canvas->pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF808080u, 0xFF000000u, 0xFF000001u,
                                                     0xFF000002u, 0xFF000000u}));
    EXPECT_TRUE(canvas->opaque);
    // At x = 1, row 0 fills indices 1 and 2, with 0x80FFFFFF forced to 0xFFFFFFFF. Row 1 fills
    // indices 4 and 5; index 3 keeps 0xFF000001 from the previous draw. Index 0 is untouched.
    call(drawImage, {ref(g), ref(opaque), num(1), num(0), num(0)});
    EXPECT_EQ(canvas->pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF123456u, 0xFFFFFFFFu, 0xFF000001u,
                                                     0xFF000001u, 0xFF000002u}));

    // Drawn into itself one pixel to the right: row by row, left to right,
    // each pixel read after the one before it was written.
    call(drawImage, {ref(g), ref(canvas), num(1), num(0), num(0)});
    EXPECT_EQ(canvas->pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000001u,
                                                     0xFF000001u, 0xFF000001u}));
}

TEST_F(MidpNativesTest, ImagesFromBytes) {
    // A 2x1 PNG stored after two junk bytes, so decoding must start at offset 2.
    const std::string png = pngBytes(2, 1, 0x10, 0x20, 0x30, 0xFF);
    vt::Array* data = byteArray("xx" + png);
    vt::Object* img = call(kCreateBytes, {ref(data), num(2), num(int32_t(png.size()))}).ref;
    EXPECT_EQ(call(I + "getWidth:()I", {ref(img)}).i, 2);
    EXPECT_EQ(call(I + "getHeight:()I", {ref(img)}).i, 1);
    // Each RGBA byte quadruple becomes one ARGB int: 0x10, 0x20, 0x30 with alpha 0xFF give
    // 0xFF102030.
    EXPECT_EQ(static_cast<vt::ImageObj*>(img)->pixels[1], 0xFF102030u);
    EXPECT_FALSE(static_cast<vt::ImageObj*>(img)->isMutable);

    // From offset 0 the bytes start with the junk "xx", so the decode fails and
    // IllegalArgumentException carries this message.
    EXPECT_EQ(thrown(kCreateBytes, {ref(data), num(0), num(int32_t(png.size()))}),
              "java/lang/IllegalArgumentException: Bad image bytes");
    // Offset 3 plus the PNG length ends one byte past the array, so this is a range error, not a
    // decode error.
    EXPECT_EQ(thrown(kCreateBytes, {ref(data), num(3), num(int32_t(png.size()))}),
              "java/lang/ArrayIndexOutOfBoundsException: ");
    EXPECT_EQ(thrown(kCreateBytes, {ref(data), num(-1), num(1)}), "java/lang/ArrayIndexOutOfBoundsException: ");
    EXPECT_EQ(thrown(kCreateBytes, {ref(nullptr), num(0), num(0)}), "java/lang/NullPointerException: ");

    // A header declaring more than 4096 pixels across is a decode failure.
    const std::string wide = pngBytes(4097, 1, 0, 0, 0, 0);
    vt::Array* wideData = byteArray(wide);
    EXPECT_EQ(thrown(kCreateBytes, {ref(wideData), num(0), num(int32_t(wide.size()))}),
              "java/lang/IllegalArgumentException: Bad image bytes");
}

TEST_F(MidpNativesTest, ImagesByName) {
    // One valid 1x1 PNG and one file that is not an image, both in the game directory.
    std::ofstream(vm_.dataDir + "/pic.png", std::ios::binary) << pngBytes(1, 1, 1, 2, 3, 255);
    std::ofstream(vm_.dataDir + "/bad.png", std::ios::binary) << "not a picture";
    // A leading slash, no slash, or a leading backslash all resolve to the same file in the game
    // directory.
    for (const char* name : {"/pic.png", "pic.png", "\\pic.png"}) {
        vt::Object* img = call(kCreateName, {ref(str(name))}).ref;
        ASSERT_NE(img, nullptr) << name;
        EXPECT_EQ(static_cast<vt::ImageObj*>(img)->pixels[0], 0xFF010203u) << name;
    }
    // The message repeats the name exactly as given.
    EXPECT_EQ(thrown(kCreateName, {ref(str("/nope.png"))}), "java/io/IOException: Image not found: /nope.png");
    EXPECT_EQ(thrown(kCreateName, {ref(str("/bad.png"))}), "java/io/IOException: Failed to decode image: /bad.png");

    // Names that leave the game directory, and directories, are not found.
    std::ofstream(base_ + "/outside.png", std::ios::binary) << pngBytes(1, 1, 1, 2, 3, 255);
    mkdir((vm_.dataDir + "/img").c_str(), 0777);
    // Absolute paths, a ".." step, the directory itself and a subdirectory all give "Image not
    // found", with the name repeated as passed.
    for (const std::string& name : {"/" + base_ + "/outside.png", base_ + "/outside.png",
                                    std::string("/../outside.png"), std::string("/"), std::string("/img")})
        EXPECT_EQ(thrown(kCreateName, {ref(str(name))}), "java/io/IOException: Image not found: " + name);
}

TEST_F(MidpNativesTest, RecordStoreLifecycleAndFileBytes) {
    // The second argument 1 asks to create the store when it is missing.
    vt::Object* rs = call(kOpen, {ref(str("save0")), num(1)}).ref;
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(call(R + "getNumRecords:()I", {ref(rs)}).i, 0);
    EXPECT_EQ(call(R + "getNextRecordID:()I", {ref(rs)}).i, 1);
    // Offset 1 and length 3 of "zabcz" store "abc"; ids start at 1.
    EXPECT_EQ(call(R + "addRecord:([BII)I", {ref(rs), ref(byteArray("zabcz")), num(1), num(3)}).i, 1);
    // A null array with length 0 is accepted and makes an empty record, id 2.
    EXPECT_EQ(call(R + "addRecord:([BII)I", {ref(rs), ref(nullptr), num(0), num(0)}).i, 2);
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(rs), num(1)}).ref), "abc");
    // An empty record comes back as a zero-length array, not null, since bytesOf dereferences it.
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(rs), num(2)}).ref), "");
    EXPECT_EQ(call(R + "getRecordSize:(I)I", {ref(rs), num(2)}).i, 0);

    const std::string path = rmsDir_ + "/save0.rms";
    EXPECT_FALSE(exists(path));  // memory only until closed
    call(R + "closeRecordStore:()V", {ref(rs)});
    // The file holds a 4-byte little-endian record count, then each record's 4-byte length and
    // bytes: 4 + (4 + 3) + (4 + 0) = 15 bytes.
    EXPECT_EQ(readFile(path), std::string("\x02\0\0\0\x03\0\0\0abc\0\0\0\0", 15));

    // Changes after the first close are never written.
    call(R + "setRecord:(I[BII)V", {ref(rs), num(1), ref(byteArray("q")), num(0), num(1)});
    call(R + "closeRecordStore:()V", {ref(rs)});
    EXPECT_EQ(readFile(path).size(), 15u);
    // Closing a null store does not throw.
    call(R + "closeRecordStore:()V", {ref(nullptr)});

    // A second object reads the file back.
    vt::Object* again = call(kOpen, {ref(str("save0")), num(0)}).ref;
    EXPECT_EQ(call(R + "getNumRecords:()I", {ref(again)}).i, 2);
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(again), num(1)}).ref), "abc");

    call(R + "deleteRecordStore:(Ljava/lang/String;)V", {ref(str("save0"))});
    EXPECT_FALSE(exists(path));
    // Deleting a store whose file is gone does not throw.
    call(R + "deleteRecordStore:(Ljava/lang/String;)V", {ref(str("save0"))});
}

TEST_F(MidpNativesTest, RecordStoreErrors) {
    // Without create, a missing store throws with the store name as the message.
    EXPECT_EQ(thrown(kOpen, {ref(str("missing")), num(0)}),
              "javax/microedition/rms/RecordStoreNotFoundException: missing");
    // Created and closed without changes: still no file.
    vt::Object* rs = call(kOpen, {ref(str("fresh")), num(1)}).ref;
    call(R + "closeRecordStore:()V", {ref(rs)});
    EXPECT_FALSE(exists(rmsDir_ + "/fresh.rms"));
    EXPECT_EQ(thrown(kOpen, {ref(str("fresh")), num(0)}),
              "javax/microedition/rms/RecordStoreNotFoundException: fresh");

    const std::string invalid = "javax/microedition/rms/InvalidRecordIDException: ";
    const std::string aioobe = "java/lang/ArrayIndexOutOfBoundsException: ";
    vt::Array* three = byteArray("abc");
    // The store has no records, so ids 0, 1 and -1 are all invalid. The store stays usable after
    // close.
    EXPECT_EQ(thrown(R + "getRecord:(I)[B", {ref(rs), num(0)}), invalid);
    EXPECT_EQ(thrown(R + "getRecord:(I)[B", {ref(rs), num(1)}), invalid);
    EXPECT_EQ(thrown(R + "getRecordSize:(I)I", {ref(rs), num(-1)}), invalid);
    // The id is checked before the array arguments.
    EXPECT_EQ(thrown(R + "setRecord:(I[BII)V", {ref(rs), num(0), ref(three), num(-1), num(0)}), invalid);
    // Offset -1, and offset 2 with length 2 on a 3-byte array, are range errors.
    EXPECT_EQ(thrown(R + "addRecord:([BII)I", {ref(rs), ref(three), num(-1), num(1)}), aioobe);
    EXPECT_EQ(thrown(R + "addRecord:([BII)I", {ref(rs), ref(three), num(2), num(2)}), aioobe);
    // Unlike the null array with length 0 in the lifecycle test, a null array with a nonzero
    // length throws.
    EXPECT_EQ(thrown(R + "addRecord:([BII)I", {ref(rs), ref(nullptr), num(0), num(1)}),
              "java/lang/NullPointerException: ");
    EXPECT_EQ(thrown(R + "getNumRecords:()I", {ref(nullptr)}), "java/lang/NullPointerException: ");
    // None of the refused adds created a record.
    EXPECT_EQ(call(R + "getNumRecords:()I", {ref(rs)}).i, 0);
}

TEST_F(MidpNativesTest, StoreNamesCannotLeaveTheDirectory) {
    // Plant a file one level up that a "../" name would reach.
    call(kOpen, {ref(str("probe")), num(1)});
    const std::string outside = base_ + "/vantorre_zare/victim.rms";
    std::ofstream(outside) << "keep";
    // Each of these names is refused with RecordStoreException carrying the name, both on open
    // with create and on delete.
    for (const char* name : {"../victim", "..", ".", "", "a/b", "a\\b"}) {
        const std::string expect = std::string("javax/microedition/rms/RecordStoreException: ") + name;
        EXPECT_EQ(thrown(kOpen, {ref(str(name)), num(1)}), expect) << name;
        EXPECT_EQ(thrown(R + "deleteRecordStore:(Ljava/lang/String;)V", {ref(str(name))}), expect) << name;
    }
    EXPECT_EQ(readFile(outside), "keep");
    // Other unusual names are kept verbatim.
    vt::Object* rs = call(kOpen, {ref(str("...")), num(1)}).ref;
    // An unchanged store writes no file on close, so one empty record is added to force the write.
    call(R + "addRecord:([BII)I", {ref(rs), ref(nullptr), num(0), num(0)});
    call(R + "closeRecordStore:()V", {ref(rs)});
    EXPECT_TRUE(exists(rmsDir_ + "/....rms"));
}

// A save that is there but cannot be read is not a missing store: opening it
// fails, whether or not the game asked to create it, so it is never replaced.
TEST_F(MidpNativesTest, UnreadableStoreIsNeverReplaced) {
    // Opening with create makes the store directory before entries are planted in it.
    call(kOpen, {ref(str("probe")), num(1)});  // makes the directory
    // Reading /proc/self/mem from offset 0 fails with EIO after a good open.
    ASSERT_EQ(symlink("/proc/self/mem", (rmsDir_ + "/broken.rms").c_str()), 0);
    // A directory with a store's file name cannot be read as a store.
    ASSERT_EQ(mkdir((rmsDir_ + "/dir.rms").c_str(), 0777), 0);
    std::vector<std::string> names = {"broken", "dir"};
    if (geteuid() != 0) {  // permissions do not stop root
        // A valid one-record store made unreadable by mode 0.
        std::ofstream(rmsDir_ + "/locked.rms", std::ios::binary) << std::string("\1\0\0\0\1\0\0\0Z", 9);
        ASSERT_EQ(chmod((rmsDir_ + "/locked.rms").c_str(), 0), 0);
        names.push_back("locked");
    }
    for (const std::string& name : names) {
        // Both create = 0 and create = 1 must throw RecordStoreException with the name.
        for (int create : {0, 1}) {
            EXPECT_EQ(thrown(kOpen, {ref(str(name)), num(create)}),
                      "javax/microedition/rms/RecordStoreException: " + name)
                << name << " " << create;
        }
    }
    // readlink does not add a terminator; the zeroed buffer and size - 1 leave one.
    char target[64] = {};
    ASSERT_GT(readlink((rmsDir_ + "/broken.rms").c_str(), target, sizeof target - 1), 0);
    // The link still points where it did, so no open replaced it with a new store.
    EXPECT_STREQ(target, "/proc/self/mem");
}

TEST_F(MidpNativesTest, DamagedStoreFileOpensAsFarAsItGoes) {
    call(kOpen, {ref(str("probe")), num(1)});  // makes the directory
    // A save cut short: record 2 should hold 6 bytes, 3 made it to disk. It
    // reads back at its full length, zero-padded.
    std::ofstream(rmsDir_ + "/cut.rms", std::ios::binary)
        << std::string("\x02\0\0\0\x01\0\0\0Z\x06\0\0\0abc", 16);
    // Opened without create; record 1 is whole and record 2 comes back at its declared length of
    // 6.
    vt::Object* cut = call(kOpen, {ref(str("cut")), num(0)}).ref;
    EXPECT_EQ(call(R + "getNumRecords:()I", {ref(cut)}).i, 2);
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(cut), num(1)}).ref), "Z");
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(cut), num(2)}).ref), std::string("abc\0\0\0", 6));

    // Count 5, one whole record, then a length of 1 GiB with 2 bytes behind
    // it: padded to 16 MiB only.
    std::ofstream(rmsDir_ + "/bad.rms", std::ios::binary)
        << std::string("\x05\0\0\0\x01\0\0\0Z\0\0\0\x40xy", 15);
    vt::Object* rs = call(kOpen, {ref(str("bad")), num(0)}).ref;
    EXPECT_EQ(call(R + "getNumRecords:()I", {ref(rs)}).i, 2);
    // The declared length is held to 16 << 20 = 16777216 bytes.
    EXPECT_EQ(call(R + "getRecordSize:(I)I", {ref(rs), num(2)}).i, 16 << 20);
    // The two bytes on disk come first and the rest is zero.
    EXPECT_EQ(bytesOf(call(R + "getRecord:(I)[B", {ref(rs), num(2)}).ref).substr(0, 3), std::string("xy\0", 3));
}
