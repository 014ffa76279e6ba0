// Key delivery from the input layer to the current Canvas (GameLink) over the Display natives, on a Java fixture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "Display.h"
#include "GameLink.h"
#include "Platform.h"
#include "VM.h"

namespace vt {
namespace {

const std::string kGetDisplay =
    "javax/microedition/lcdui/Display.getDisplay:(Ljavax/microedition/midlet/MIDlet;)Ljavax/microedition/lcdui/Display;";
const std::string kSetCurrent = "javax/microedition/lcdui/Display.setCurrent:(Ljavax/microedition/lcdui/Displayable;)V";

// One VM for the suite: the input layer caches the game's classes per VM.
class KeyDeliveryTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        forgetDisplay();
        vm_ = new VM();
        vm_->init(VT_DISPLAY_CLASSES);
    }
    static void TearDownTestSuite() {
        forgetDisplay();
        delete vm_;
        vm_ = nullptr;
    }

    void SetUp() override {
        for (const char* key : {"pressed:I", "released:I", "calls:I"}) slot("KeyCanvas", key) = Value::ofInt(0);
        slot("di", "d:B") = Value::ofInt(0);
    }

    static Value& slot(const char* cls, const char* key) {
        FieldInfo* f = vm_->findField(vm_->mustClass(cls), key);
        EXPECT_TRUE(f && f->isStatic) << cls << "." << key;
        return f->owner->statics[f->slot];
    }
    static int32_t canvasStatic(const char* key) { return slot("KeyCanvas", key).i; }

    // Makes the display and shows a new KeyCanvas, as the game's startApp
    // would, on a context of its own under the lock.
    static void showCanvas() {
        ThreadCtx ctx(uint32_t(vm_->nextThreadId++));
        vm_->threads.push_back(&ctx);
        vm_->gilLock();
        tctx = &ctx;
        Value args[2] = {Value::ofRef(nullptr), Value{}};
        Value display{};
        vm_->natives.at(kGetDisplay)(*vm_, args, &display);
        ClassInfo* cls = vm_->mustClass("KeyCanvas");
        Object* canvas = vm_->newObject(cls);
        Value self = Value::ofRef(canvas);
        vm_->invoke(vm_->mustMethod(cls, "<init>:()V"), &self, nullptr);
        Value set[2] = {display, self};
        vm_->natives.at(kSetCurrent)(*vm_, set, nullptr);
        tctx = nullptr;
        vm_->gilUnlock();
        vm_->threads.pop_back();
    }

    // The lock is free and no context is left current.
    static void expectReleased() {
        EXPECT_EQ(tctx, nullptr);
        ASSERT_TRUE(vm_->gil.try_lock());
        vm_->gil.unlock();
        EXPECT_TRUE(vm_->threads.empty());
    }

    static VM* vm_;
};

VM* KeyDeliveryTest::vm_ = nullptr;

TEST_F(KeyDeliveryTest, PlatformRumblesForDisplayVibrate) {
    EXPECT_EQ(g_vibrate, &Platform::rumble);
}

TEST_F(KeyDeliveryTest, KeysReachTheCurrentCanvasOnATemporaryContext) {
    forgetDisplay();
    EXPECT_FALSE(gameHasDisplayable(*vm_));
    sendKeyPressed(*vm_, -1);  // no display: dropped
    EXPECT_EQ(canvasStatic("calls:I"), 0);
    expectReleased();

    showCanvas();
    ASSERT_TRUE(gameHasDisplayable(*vm_));
    sendKeyPressed(*vm_, -1);
    EXPECT_EQ(canvasStatic("pressed:I"), -1);
    expectReleased();
    sendKeyReleased(*vm_, 56);  // collects while the handler's frame is live
    EXPECT_EQ(canvasStatic("released:I"), 56);
    EXPECT_EQ(canvasStatic("calls:I"), 2);
    expectReleased();
}

TEST_F(KeyDeliveryTest, FireIsTheLeftSoftKeyInTheMenu) {
    showCanvas();
    slot("di", "d:B") = Value::ofInt(5);
    EXPECT_TRUE(isMenuModeActive(*vm_));
    sendKeyPressed(*vm_, 53);
    EXPECT_EQ(canvasStatic("pressed:I"), -6);
    sendKeyReleased(*vm_, 53);
    EXPECT_EQ(canvasStatic("released:I"), -6);
    sendKeyPressed(*vm_, 50);
    EXPECT_EQ(canvasStatic("pressed:I"), 50);

    slot("di", "d:B") = Value::ofInt(4);
    sendKeyPressed(*vm_, 53);
    EXPECT_EQ(canvasStatic("pressed:I"), 53);
    expectReleased();
}

TEST_F(KeyDeliveryTest, HandlerExceptionsAreLoggedAndSwallowed) {
    showCanvas();
    testing::internal::CaptureStdout();
    sendKeyPressed(*vm_, 42);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[Input Exception] Excecao Java em keyPressed(42): java.lang.RuntimeException: pressed star\n"),
              std::string::npos)
        << out;
    expectReleased();
    sendKeyPressed(*vm_, 49);
    EXPECT_EQ(canvasStatic("pressed:I"), 49);
}

// A caller that holds the lock (a native, or the frame loop) keeps it and
// its context; the main thread's context is the one keys run on.
TEST_F(KeyDeliveryTest, LockHolderKeepsLockAndContext) {
    showCanvas();
    ThreadCtx mainCtx(uint32_t(vm_->nextThreadId++));
    vm_->threads.push_back(&mainCtx);
    vm_->mainCtx = &mainCtx;
    vm_->mainThreadId = SDL_ThreadID();

    sendKeyPressed(*vm_, 51);  // takes the lock: the main context runs the handler
    EXPECT_EQ(canvasStatic("pressed:I"), 51);
    EXPECT_EQ(tctx, nullptr);
    EXPECT_EQ(mainCtx.sp, 0u);

    vm_->gilLock();
    ASSERT_EQ(tctx, &mainCtx);
    sendKeyPressed(*vm_, 55);
    EXPECT_EQ(canvasStatic("pressed:I"), 55);
    EXPECT_TRUE(vm_->isGilOwner());
    EXPECT_EQ(tctx, &mainCtx);
    tctx = nullptr;
    vm_->gilUnlock();

    vm_->mainCtx = nullptr;
    vm_->mainThreadId = 0;
    vm_->threads.pop_back();
    expectReleased();
}

}  // namespace
}  // namespace vt
