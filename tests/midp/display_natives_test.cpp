// Display, Displayable, Canvas, MIDlet and Connector natives called through the VM's native table.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CoreLibrary.h"
#include "Display.h"
#include "MidpLibrary.h"
#include "Screen.h"
#include "VmTestSupport.h"

using vt::Value;

namespace {

// Shorthands for building native arguments.
Value ref(vt::Object* o) { return Value::ofRef(o); }
Value num(int32_t i) { return Value::ofInt(i); }

// Natives are keyed "class.method:descriptor".
const std::string D = "javax/microedition/lcdui/Display.";
const std::string kGetDisplay = D + "getDisplay:(Ljavax/microedition/midlet/MIDlet;)Ljavax/microedition/lcdui/Display;";
const std::string kSetCurrent = D + "setCurrent:(Ljavax/microedition/lcdui/Displayable;)V";
const std::string kGetCurrent = D + "getCurrent:()Ljavax/microedition/lcdui/Displayable;";
const std::string kCallSerially = D + "callSerially:(Ljava/lang/Runnable;)V";
const std::string kVibrate = D + "vibrate:(I)Z";
const std::string kIsShown = "javax/microedition/lcdui/Displayable.isShown:()Z";
const std::string kGetWidth = "javax/microedition/lcdui/Displayable.getWidth:()I";
const std::string kGetHeight = "javax/microedition/lcdui/Displayable.getHeight:()I";
const std::string kGameAction = "javax/microedition/lcdui/Canvas.getGameAction:(I)I";
const std::string kAppProperty =
    "javax/microedition/midlet/MIDlet.getAppProperty:(Ljava/lang/String;)Ljava/lang/String;";
const std::string kOpen = "javax/microedition/io/Connector.open:(Ljava/lang/String;)Ljavax/microedition/io/Connection;";

// What the vibrate hook was asked for.
std::vector<std::pair<float, int>> s_rumbles;

class DisplayNativesTest : public testing::Test {
protected:
    void SetUp() override {
        using vt::test::addBuiltin;
        // The display state is global, so it is cleared first to keep an earlier test's display
        // out of this one.
        vt::forgetDisplay();
        vt::test::addCoreBuiltins(vm_);
        addBuiltin(vm_, "java/io/IOException", "java/lang/Exception");
        // Display is registered with Kind::Display, so getDisplay can make an object of that kind.
        addBuiltin(vm_, "javax/microedition/lcdui/Display", "java/lang/Object", vt::Kind::Display);
        addBuiltin(vm_, "javax/microedition/midlet/MIDlet", "java/lang/Object");
        vt::registerMidpLibrary(vm_);
        vt::registerConnector(vm_);
        // Canvas is not added here; it has to exist once the MIDP library is registered.
        canvas_ = vm_.newInstance(vm_.mustClass("javax/microedition/lcdui/Canvas"));
        midlet_ = vm_.newInstance(vm_.mustClass("javax/microedition/midlet/MIDlet"));
        // Both fixtures are pinned as roots so vm_.gc() never reclaims them.
        vm_.roots.push_back(midlet_);
        vm_.roots.push_back(canvas_);
    }

    // The display forgets objects of this VM before it is destroyed.
    void TearDown() override {
        vt::forgetDisplay();
        // Clears the hook so a test's lambda cannot reach later tests.
        vt::g_vibrate = nullptr;
    }

    // Looks the native up by its full key. A missing key fails the test and returns an empty Value
    // instead of calling anything.
    Value call(const std::string& key, std::initializer_list<Value> args) {
        auto it = vm_.natives.find(key);
        if (it == vm_.natives.end()) {
            ADD_FAILURE() << "no native " << key;
            return Value{};
        }
        std::vector<Value> a(args);
        // The native gets the copied arguments plus one trailing default Value.
        a.resize(a.size() + 1);
        Value result{};
        it->second(vm_, a.data(), &result);
        return result;
    }

    // "class: message" of the Java exception the call throws, or "" when none.
    std::string thrown(const std::string& key, std::initializer_list<Value> args) {
        try {
            call(key, args);
        } catch (const vt::JavaThrow& t) {
            auto* ex = static_cast<vt::Instance*>(t.ex);
            // The message is read from the exception's first slot, and an exception with no slots
            // gives "".
            std::string msg = ex->slots().empty() ? "" : vt::getStrUtf8(ex->slotData[0].ref);
            return ex->cls->name + ": " + msg;
        }
        return "";
    }

    vt::Object* display() { return call(kGetDisplay, {ref(midlet_)}).ref; }

    // Unpinned, so only the display (or nothing) can keep it alive.
    vt::Object* newRunnable() { return vm_.newInstance(vm_.objectClass); }

    // pinned counts entries in vm_.roots. live checks the VM's live set by address.
    bool pinned(vt::Object* o) const { return std::count(vm_.roots.begin(), vm_.roots.end(), o) != 0; }
    bool live(vt::Object* o) const { return vm_.liveSet.contains(reinterpret_cast<uint64_t>(o)); }

    vt::VM vm_;
    vt::Object* canvas_ = nullptr;
    vt::Object* midlet_ = nullptr;
};

TEST_F(DisplayNativesTest, BeforeGetDisplayThereIsNoCurrentAndSetCurrentIsIgnored) {
    // With no display yet, setCurrent on a null receiver changes nothing.
    call(kSetCurrent, {ref(nullptr), ref(canvas_)});
    EXPECT_EQ(vt::g_display, nullptr);
    EXPECT_EQ(call(kGetCurrent, {ref(nullptr)}).ref, nullptr);
    EXPECT_EQ(call(kIsShown, {ref(canvas_)}).i, 0);
    // The shown hook is installed even before any display exists, and it reports false.
    ASSERT_NE(vt::g_displayShown, nullptr);
    EXPECT_FALSE(vt::g_displayShown());
}

TEST_F(DisplayNativesTest, OneDisplayPinnedOnceAndKeepsItsCurrentAlive) {
    vt::Object* d = display();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, vt::g_display);
    EXPECT_EQ(d->kind, vt::Kind::Display);
    // A second getDisplay, even for a null MIDlet, returns the same object, and roots still hold
    // it only once.
    EXPECT_EQ(call(kGetDisplay, {ref(nullptr)}).ref, d);
    EXPECT_EQ(std::count(vm_.roots.begin(), vm_.roots.end(), d), 1);
    EXPECT_FALSE(vt::g_displayShown());

    // A Displayable only the display refers to survives a collection.
    vt::Object* screen = vm_.newInstance(vm_.mustClass("javax/microedition/lcdui/Canvas"));
    call(kSetCurrent, {ref(d), ref(screen)});
    vm_.gc();
    ASSERT_TRUE(live(d));
    ASSERT_TRUE(live(screen));
    EXPECT_EQ(call(kGetCurrent, {ref(d)}).ref, screen);
    EXPECT_EQ(vt::currentDisplayable(), screen);
    EXPECT_EQ(call(kIsShown, {ref(screen)}).i, 1);
    // isShown is true only for the current displayable.
    EXPECT_EQ(call(kIsShown, {ref(canvas_)}).i, 0);
    EXPECT_TRUE(vt::g_displayShown());

    // Setting null clears the current displayable and turns the shown hook false.
    call(kSetCurrent, {ref(d), ref(nullptr)});
    EXPECT_EQ(call(kGetCurrent, {ref(d)}).ref, nullptr);
    EXPECT_EQ(call(kIsShown, {ref(screen)}).i, 0);
    EXPECT_FALSE(vt::g_displayShown());
}

TEST_F(DisplayNativesTest, CallSeriallyKeepsOnlyThePendingRunnableAlive) {
    vt::Object* d = display();
    vt::Object* first = newRunnable();
    vt::Object* second = newRunnable();
    call(kCallSerially, {ref(d), ref(first)});
    call(kCallSerially, {ref(d), ref(second)});  // replaces: no queue
    EXPECT_EQ(vt::g_serialRunnable, second);
    vm_.gc();
    // Once replaced, the first runnable has no holder and is collected.
    EXPECT_FALSE(live(first));
    ASSERT_TRUE(live(second));

    // Taking the runnable hands it back, clears the global and unpins it. A second take finds
    // nothing.
    EXPECT_EQ(vt::takeSerialRunnable(vm_), second);
    EXPECT_EQ(vt::g_serialRunnable, nullptr);
    EXPECT_FALSE(pinned(second));
    EXPECT_EQ(vt::takeSerialRunnable(vm_), nullptr);

    // A frame loop that clears the global itself leaves one pin behind, and
    // the next callSerially drops it.
    vt::Object* third = newRunnable();
    call(kCallSerially, {ref(d), ref(third)});
    // Clearing the global directly skips the unpin, which is why third stays pinned until the next
    // callSerially.
    vt::g_serialRunnable = nullptr;
    vt::Object* fourth = newRunnable();
    call(kCallSerially, {ref(d), ref(fourth)});
    EXPECT_FALSE(pinned(third));
    EXPECT_TRUE(pinned(fourth));

    // A null runnable leaves nothing pending and drops fourth's pin.
    call(kCallSerially, {ref(d), ref(nullptr)});
    EXPECT_EQ(vt::g_serialRunnable, nullptr);
    EXPECT_FALSE(pinned(fourth));
}

TEST_F(DisplayNativesTest, GameActions) {
    // Each pair is key code, then expected action. For example, -1 and 50 both give 1, and 53
    // gives 8.
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, 1}, {-2, 6}, {-3, 2}, {-4, 5}, {-5, 8}, {50, 1}, {52, 2}, {53, 8}, {54, 5}, {56, 6},
        // no action: other phone keys, the soft keys, the table's neighbours, extremes
        {-6, 0}, {-7, 0}, {-8, 0}, {0, 0}, {35, 0}, {42, 0}, {48, 0}, {49, 0}, {51, 0}, {55, 0},
        {57, 0}, {INT32_MIN, 0}, {INT32_MAX, 0},
    };
    for (auto [code, action] : cases) EXPECT_EQ(call(kGameAction, {ref(canvas_), num(code)}).i, action) << code;
}

TEST_F(DisplayNativesTest, VibrateRumblesAtMostASecondAndAlwaysSucceeds) {
    vt::Object* d = display();
    EXPECT_EQ(call(kVibrate, {ref(d), num(200)}).i, 1);  // no rumble hook: still true

    vt::g_vibrate = [](float strength, int ms) { s_rumbles.emplace_back(strength, ms); };
    s_rumbles.clear();
    // 5000 ms is capped at 1000, 300 passes unchanged, and 0 and -1 make no rumble. Strength is
    // 0.6 every time.
    for (int32_t ms : {5000, 300, 0, -1}) EXPECT_EQ(call(kVibrate, {ref(d), num(ms)}).i, 1) << ms;
    const std::vector<std::pair<float, int>> expected = {{0.6f, 1000}, {0.6f, 300}};
    EXPECT_EQ(s_rumbles, expected);
}

TEST_F(DisplayNativesTest, SizeFollowsTheLogicalScreen) {
    // The width is global, so it is saved and restored to keep other tests unaffected.
    const int32_t savedWidth = vt::g_screenWidth;
    vt::g_screenWidth = 568;
    EXPECT_EQ(call(kGetWidth, {ref(canvas_)}).i, 568);
    EXPECT_EQ(call(kGetHeight, {ref(canvas_)}).i, vt::g_screenHeight);
    vt::g_screenWidth = savedWidth;
}

TEST_F(DisplayNativesTest, AppPropertyIsTheExactManifestKey) {
    vm_.manifest = {{"MIDlet-Name", "Vantorre"}, {"MIDlet-Vendor", "Estúdio"}};
    auto property = [&](const char* key) {
        vt::Object* s = call(kAppProperty, {ref(midlet_), ref(vm_.newStrUtf8(key))}).ref;
        // A null result is shown as "<null>" so it can be compared like a string.
        return s ? vt::getStr(s) : u"<null>";
    };
    EXPECT_EQ(property("MIDlet-Name"), u"Vantorre");
    EXPECT_EQ(property("MIDlet-Vendor"), u"Est\u00fadio");  // decoded from UTF-8
    // Lookup is case-sensitive and does not trim spaces.
    EXPECT_EQ(property("midlet-name"), u"<null>");
    EXPECT_EQ(property("MIDlet-Name "), u"<null>");
    // A null key throws NullPointerException with an empty message.
    EXPECT_EQ(thrown(kAppProperty, {ref(midlet_), ref(nullptr)}), "java/lang/NullPointerException: ");
}

TEST_F(DisplayNativesTest, ConnectorIsOffline) {
    // A real URL and a null name both fail with the same IOException.
    for (vt::Object* name : {static_cast<vt::Object*>(vm_.newStrUtf8("socket://host:80")), static_cast<vt::Object*>(nullptr)})
        EXPECT_EQ(thrown(kOpen, {ref(name)}), "java/io/IOException: Offline mode: network/SMS disabled");
}

}  // namespace
