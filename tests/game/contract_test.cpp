// The contract game (tests/game/contract) in both of its builds -- long
// field names ("var_int_a") and short ones ("a") -- started as the program
// starts it, then adapted to widths, languages, menu keys and clicks; and
// the same through the event loop (F7, F2) with SDL's dummy drivers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Display.h"
#include "FieldAccess.h"
#include "GameLink.h"
#include "Localization.h"
#include "MenuOverrides.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

using Bytes = std::vector<uint8_t>;

void writeFile(const fs::path& p, const Bytes& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes tdf(const std::vector<std::string>& entries) {
    Bytes b = {uint8_t(entries.size())};
    for (const std::string& e : entries) {
        b.push_back(uint8_t(e.size() >> 8));
        b.push_back(uint8_t(e.size()));
        b.insert(b.end(), e.begin(), e.end());
    }
    return b;
}

// A map file: some map bytes, then its string table.
Bytes mapFile(const std::vector<std::string>& strings) {
    Bytes b = {0, 0, 0, 0, 0};
    b.push_back(uint8_t(strings.size()));
    for (const std::string& s : strings) b.push_back(uint8_t(s.size()));
    for (const std::string& s : strings) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    return b;
}

class ContractGame : public ::testing::TestWithParam<const char*> {
protected:
    fs::path oldCwd, dir;
    std::unique_ptr<VM> vm;
    std::unique_ptr<ThreadCtx> mainCtx;
    std::string out;  // standard output of start-up
    bool platformUp = false;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldCwd = fs::current_path();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        dir = fs::temp_directory_path() / ("vt_contract_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::current_path(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        resetSettings();
        // Portuguese copies of the game's option texts.
        writeFile("assets/lang/pt/t/com.tdf", tdf({"Opcoes", "Musica"}));
        g_screenWidth = 240;
        g_screenHeight = 320;
    }

    void TearDown() override {
        if (platformUp) Platform::shutdown();
        forgetDisplay();
        forgetChInstances();
        bd_reset_active_menu();
        s_lastVm = nullptr;
        g_screenGraphics = nullptr;
        vm.reset();
        g_screenWidth = 240;
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    // Start-up as the program does it: the MIDlet's constructor and
    // startApp under the lock, then the viewport update.
    void start() {
        vm = std::make_unique<VM>();
        vm->init(GetParam());
        mainCtx = std::make_unique<ThreadCtx>(uint32_t(vm->nextThreadId++));
        vm->threads.push_back(mainCtx.get());
        vm->mainCtx = mainCtx.get();
        vm->mainThreadId = SDL_ThreadID();
        g_screenGraphics = vm->alloc<GraphicsObj>(vm->findClass("javax/microedition/lcdui/Graphics"), Kind::Graphics);
        resetClip(g_screenGraphics);
        vm->roots.push_back(g_screenGraphics);
        testing::internal::CaptureStdout();
        locked([&] {
            ClassInfo* cls = vm->mustClass("rpg/RPGMainEx");
            Object* midlet = vm->newObject(cls);
            vm->roots.push_back(midlet);
            Value self = Value::ofRef(midlet);
            vm->invoke(vm->mustMethod(cls, "<init>:()V"), &self, nullptr);
            vm->invokeVirtual(midlet, "startApp:()V", nullptr, 0, nullptr);
            Platform::updateViewport(*vm);
        });
        out = testing::internal::GetCapturedStdout();
    }

    template <class F>
    void locked(F f) {
        vm->gilLock();
        f();
        tctx = nullptr;
        vm->gilUnlock();
    }

    int32_t stat(const char* cls, const char* longName, const char* desc) {
        Value* v = staticSlot(*vm, cls, longName, desc);
        EXPECT_NE(v, nullptr) << cls << "." << longName;
        return v ? v->i : INT32_MIN;
    }
    Object* statRef(const char* cls, const char* longName, const char* desc) {
        Value* v = staticSlot(*vm, cls, longName, desc);
        EXPECT_NE(v, nullptr) << cls << "." << longName;
        return v ? v->ref : nullptr;
    }
    static int32_t field(Object* o, const char* longName, const char* desc) {
        Value* v = instanceSlot(o, longName, desc);
        EXPECT_NE(v, nullptr) << longName;
        return v ? v->i : INT32_MIN;
    }
    static std::string bytes(Object* o) {
        if (!o || o->kind != Kind::ArrayKind) return "<none>";
        auto* a = static_cast<Array*>(o);
        return std::string(reinterpret_cast<const char*>(a->data.data()), size_t(a->length));
    }
    // Entry k of a text-table object, "<null>" when missing.
    static std::string entry(Object* ch, int k) {
        Value* arr = instanceSlot(ch, "var_Object_arr_a", "[Ljava/lang/Object;");
        if (!arr || !arr->ref) return "<no table>";
        auto* a = static_cast<Array*>(arr->ref);
        if (k >= a->length || !a->refs()[k]) return "<null>";
        return bytes(a->refs()[k]);
    }
    Object* newObject(const char* cls) { return vm->newObject(vm->mustClass(cls)); }

    void setWidth(int w) { applyAspectWidth(w, vm.get()); }

    // Calls a native of the table as the interpreter would.
    Value callNative(const std::string& key, std::vector<Value> args) {
        Value r{};
        locked([&] { vm->natives.at(key)(*vm, args.data(), &r); });
        return r;
    }
};

TEST_P(ContractGame, WidescreenValuesAndBackTo240) {
    start();
    // First update at 240 from the game's bs.l = 112: di stays where it was.
    EXPECT_EQ(stat("bs", "l", "I"), 112);
    EXPECT_EQ(stat("di", "var_int_a", "I"), 1000);
    EXPECT_EQ(stat("di", "var_int_c", "I"), 2000);
    EXPECT_EQ(stat("bs", "hCalls", "I"), 1);
    EXPECT_EQ(bytes(statRef("rpg/d", "s", "[B")), "Ouro");  // rpg/d was initialised, language pt

    setWidth(568);
    struct Want {
        const char* cls;
        const char* name;
        const char* desc;
        int32_t value;
    } wide[] = {
        {"rpg/a", "var_int_a", "I", 568}, {"rpg/a", "var_int_b", "I", 320}, {"rpg/a", "c", "I", 284},
        {"rpg/a", "d", "I", 160},         {"f", "e", "I", 568},             {"bs", "j", "I", 568},
        {"bs", "l", "I", 276},            {"bs", "k", "I", 287},            {"bs", "m", "I", 143},
        {"bs", "var_byte_c", "B", 115},   {"bs", "d", "B", 49},             {"rpg/f", "a", "I", 558},
        {"rpg/f", "c", "I", 5},           {"rpg/f", "d", "I", 73},          {"rpg/f", "g", "I", 538},
        {"rpg/d", "e_", "I", 558},        {"rpg/d", "var_int_i", "I", 542}, {"di", "var_int_a", "I", 1164},
        {"di", "var_int_c", "I", 2164},   {"df", "var_short_c", "S", 0},    {"df", "var_short_g", "S", -1},
        {"bs", "var_boolean_c", "Z", 1},  {"rpg/a", "var_boolean_a", "Z", 1}, {"g", "var_boolean_a", "Z", 1},
        {"f", "var_boolean_a", "Z", 0},
    };
    for (const Want& w : wide) EXPECT_EQ(stat(w.cls, w.name, w.desc), w.value) << w.cls << "." << w.name;

    // The off-screen image keeps its left 240 columns and is clear beyond.
    auto* img = static_cast<ImageObj*>(statRef("cm", "var_Image_a", "Ljavax/microedition/lcdui/Image;"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 568);
    EXPECT_EQ(img->pixels[239], 0xFF00FF00u);
    EXPECT_EQ(img->pixels[240], 0u);
    EXPECT_EQ(img->pixels[319 * 568 + 567], 0u);
    // Drawn from now on with its transparent part, never as an opaque block.
    EXPECT_FALSE(img->opaque);

    // The status panel: W x 37 with the grey and gold frame (df.i is 0).
    Object* cg = statRef("df", "var_cg_a", "Lcg;");
    auto* panel = static_cast<ImageObj*>(instanceSlot(cg, "var_Image_a", "Ljavax/microedition/lcdui/Image;")->ref);
    EXPECT_EQ(panel->width, 568);
    EXPECT_EQ(panel->height, 37);
    EXPECT_EQ(panel->pixels[0], 0xFF3F3F3Fu);
    EXPECT_EQ(panel->pixels[568 + 1], 0xFF9F7F3Fu);
    EXPECT_EQ(panel->pixels[10 * 568 + 300], 0xFF000000u);

    // Every window object of class n (or a subclass) got its layout.
    auto* windows = static_cast<Array*>(statRef("rpg/RPGMainEx", "windows", "[Ln;"));
    for (int k = 0; k < 2; ++k) {
        Object* w = windows->refs()[k];
        EXPECT_EQ(field(w, "a_", "I"), 5);
        EXPECT_EQ(field(w, "b_", "I"), 73);
        EXPECT_EQ(field(w, "var_boolean_e", "Z"), 1);
        EXPECT_EQ(field(w, "var_boolean_a", "Z"), 1);
    }

    // The canvas was told the size and painted the wide frame at once.
    Object* canvas = currentDisplayable();
    EXPECT_EQ(field(canvas, "sizedW", "I"), 568);
    EXPECT_EQ(g_screenBuffer[10 * 568 + 500], 0xFF204060u);

    setWidth(240);
    EXPECT_EQ(stat("bs", "l", "I"), 112);
    EXPECT_EQ(stat("di", "var_int_a", "I"), 1000);
    EXPECT_EQ(stat("di", "var_int_c", "I"), 2000);
    EXPECT_EQ(img->width, 240);
    EXPECT_EQ(img->pixels[239], 0xFF00FF00u);
}

TEST_P(ContractGame, LanguageSwitchRefillsTablesMapAndMessages) {
    writeFile("assets/lang/pt/t/m.tdf", {0x02, 0x00, 0x03, 'A', 'B', 'C', 0x00, 0x05, 'D'});  // second cut short
    start();
    Object* options = statRef("rpg/e", "b", "Lch;");
    Object* abc = statRef("rpg/e", "c", "Lch;");
    EXPECT_EQ(entry(options, 0), "Opcoes");
    EXPECT_NE(out.find("[Lang] Interceptado asset localizado: '/t/com.tdf' -> 't/com.tdf' (17 bytes)\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(field(abc, "var_short_a", "S"), 2);
    EXPECT_EQ(entry(abc, 0), "ABC");
    EXPECT_EQ(entry(abc, 1), "<null>");

    testing::internal::CaptureStdout();
    nextLanguage(vm.get());
    std::string osd = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Platform::currentLanguage(), "en");
    EXPECT_NE(osd.find("[OSD] Language: English"), std::string::npos) << osd;
    // Objects made before the switch show the new language.
    EXPECT_EQ(entry(options, 0), "Options");
    EXPECT_EQ(field(abc, "var_short_a", "S"), 2);
    EXPECT_EQ(entry(abc, 0), "ABC");
    EXPECT_EQ(entry(abc, 1), "D");
    EXPECT_EQ(bytes(statRef("rpg/d", "s", "[B")), "Gold");
    EXPECT_EQ(bytes(statRef("rpg/d", "l", "[B")), "yes");

    testing::internal::CaptureStdout();
    nextLanguage(vm.get());  // only pt and en: back to pt
    osd = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Platform::currentLanguage(), "pt");
    EXPECT_NE(osd.find("[OSD] Idioma: Portugues"), std::string::npos) << osd;
    EXPECT_EQ(entry(options, 0), "Opcoes");
    EXPECT_EQ(bytes(statRef("rpg/d", "s", "[B")), "Ouro");

    // Italian uses the English column of the messages.
    writeFile("assets/lang/it/t/com.tdf", tdf({"Opzioni"}));
    Platform::setLanguage("it");
    reloadLanguage(*vm);
    EXPECT_EQ(entry(options, 0), "Opzioni");
    EXPECT_EQ(bytes(statRef("rpg/d", "s", "[B")), "Gold");
    EXPECT_EQ(bytes(statRef("rpg/d", "C", "[B")), "Press Any Key To Continue");
}

TEST_P(ContractGame, LanguageListFollowsTheDirectories) {
    fs::create_directories("assets/lang/it");
    fs::create_directories("assets/lang/es");
    fs::create_directories("assets/lang/en");
    std::vector<std::string> listed;
    for (const auto& e : fs::directory_iterator("assets/lang"))
        if (e.path().filename() != "pt" && e.path().filename() != "en") listed.push_back(e.path().filename());
    std::vector<std::string> want = {"pt", "en"};
    want.insert(want.end(), listed.begin(), listed.end());
    EXPECT_EQ(getAvailableLanguages(), want);
    ASSERT_EQ(want.size(), 4u);
    Platform::setLanguage("en");
    nextLanguage(nullptr);
    EXPECT_EQ(Platform::currentLanguage(), want[2]);
    prevLanguage(nullptr);
    prevLanguage(nullptr);
    EXPECT_EQ(Platform::currentLanguage(), "pt");
}

TEST_P(ContractGame, MapStringsFollowTheMapNumber) {
    start();
    struct Case {
        int number;
        const char* file;
    } cases[] = {{7, "m/m/07.m"}, {100, "m/m2/a0.m"}, {255, "m/m2/p5.m"}};
    for (const Case& c : cases) writeFile(fs::path("assets/lang/pt") / c.file, mapFile({c.file, "x"}));
    for (const Case& c : cases) {
        *staticSlot(*vm, "di", "var_byte_a", "B") = Value::ofInt(int8_t(c.number));
        reloadLanguage(*vm);
        auto* strings = static_cast<Array*>(statRef("db", "a", "[[B"));
        ASSERT_NE(strings, nullptr) << c.number;
        ASSERT_EQ(strings->length, 2);
        EXPECT_EQ(bytes(strings->refs()[0]), c.file);
        EXPECT_EQ(bytes(strings->refs()[1]), "x");
    }
    // A map without a table leaves the strings as they were.
    writeFile("assets/lang/pt/m/m/08.m", {1, 2, 3});
    Object* before = statRef("db", "a", "[[B");
    *staticSlot(*vm, "di", "var_byte_a", "B") = Value::ofInt(8);
    reloadLanguage(*vm);
    EXPECT_EQ(statRef("db", "a", "[[B"), before);
}

TEST_P(ContractGame, OptionsMenuKeysClicksAndHostRows) {
    start();
    Object* parent = static_cast<Array*>(statRef("rpg/RPGMainEx", "windows", "[Ln;"))->refs()[0];
    Object* menu = nullptr;
    locked([&] { menu = newObject("bd"); });
    vm->roots.push_back(menu);
    callNative("bd.<init>:(Ln;Z)V", {Value::ofRef(menu), Value::ofRef(parent), Value::ofInt(1)});
    EXPECT_EQ(field(menu, "var_byte_b", "B"), 12);
    EXPECT_EQ(field(menu, "var_boolean_e", "Z"), 1);
    EXPECT_EQ(field(menu, "b_", "I"), 48);
    EXPECT_EQ(instanceSlot(menu, "var_n_a", "Ln;")->ref, parent);  // l's constructor ran

    auto key = [&](int k1, int k2) {
        return callNative("bd.a:(II)Z", {Value::ofRef(menu), Value::ofInt(k1), Value::ofInt(k2)}).i;
    };
    auto row = [&] { return field(menu, "var_byte_a", "B"); };
    EXPECT_EQ(key(0, -1), 1);  // up from row 0
    EXPECT_EQ(row(), 11);
    EXPECT_EQ(key(0, -2), 1);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(key(0, 99), 0);

    // Row 8 in mode 0: left picks Wide (2), right from 0 picks Padrao (1).
    *instanceSlot(menu, "var_byte_a", "B") = Value::ofInt(8);
    Platform::setAspectMode(0);
    key(0, -3);
    EXPECT_EQ(Platform::getAspectMode(), 2);
    EXPECT_EQ(g_screenWidth, 568);
    EXPECT_EQ(stat("bs", "l", "I"), 276);
    Platform::setAspectMode(0);
    key(0, -4);
    EXPECT_EQ(Platform::getAspectMode(), 1);
    EXPECT_EQ(g_screenWidth, 240);

    // Row 2 cycles the game's option and tells the game; left goes back.
    *instanceSlot(menu, "var_byte_a", "B") = Value::ofInt(2);
    key(0, 53);
    EXPECT_EQ(stat("rpg/c", "b", "B"), 1);
    EXPECT_EQ(stat("rpg/c", "told", "I"), 1);
    key(0, -3);
    EXPECT_EQ(stat("rpg/c", "b", "B"), 0);

    // A click 20 pixels below the first row (centre 120, top 48, row 0 at
    // 79) selects row 1 and selects it: the game's own action for row 1.
    EXPECT_TRUE(bd_handle_mouse_click(*vm, 120, 99));
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(field(menu, "lastAction", "I"), 1);
    EXPECT_FALSE(bd_handle_mouse_click(*vm, 120, 79 + 180));

    // Drawn in Italian, the host rows read in English.
    Platform::setLanguage("it");
    locked([&] {
        ImageObj* target = vm->alloc<ImageObj>(vm->findClass("javax/microedition/lcdui/Image"), Kind::Image);
        target->width = 240;
        target->height = 320;
        target->pixels.assign(240 * 320, 0);
        GraphicsObj* g = vm->alloc<GraphicsObj>(vm->findClass("javax/microedition/lcdui/Graphics"), Kind::Graphics);
        g->target = target;
        resetClip(g);
        Object* cm = newObject("cm");
        *instanceSlot(cm, "gr", "Ljavax/microedition/lcdui/Graphics;") = Value::ofRef(g);
        Value args[2] = {Value::ofRef(menu), Value::ofRef(cm)};
        Value r{};
        vm->natives.at("bd.a:(Lcm;)V")(*vm, args, &r);
    });
    std::set<std::string> drawn;
    auto* log = static_cast<Array*>(statRef("ac", "drawn", "[Ljava/lang/String;"));
    for (int k = 0; k < stat("ac", "count", "I"); ++k) drawn.insert(getStrUtf8(log->refs()[k]));
    for (const char* want : {"FPS", "Screen", "Cloud", "Update", "Language", "Check", "Italiano", "Opcoes"})
        EXPECT_TRUE(drawn.count(want)) << want;

    // Back closes the menu: the parent is told, and clicks no longer land.
    EXPECT_EQ(key(0, -7), 1);
    EXPECT_EQ(field(parent, "var_byte_a", "B"), 1);
    EXPECT_EQ(field(parent, "closed", "I"), 1);
    EXPECT_EQ(stat("rpg/c", "saved", "I"), 1);
    EXPECT_EQ(stat("n", "var_boolean_c", "Z"), 0);
    EXPECT_FALSE(bd_handle_mouse_click(*vm, 120, 99));
}

TEST_P(ContractGame, MapDialogConfirmVersionLabelAndStubs) {
    start();
    Object* dialog = nullptr;
    locked([&] { dialog = newObject("bt"); });
    vm->roots.push_back(dialog);
    *instanceSlot(dialog, "h", "Z") = Value::ofInt(1);
    *instanceSlot(dialog, "var_int_a", "I") = Value::ofInt(3);
    testing::internal::CaptureStdout();
    Value r = callNative("bt.a:(II)Z", {Value::ofRef(dialog), Value::ofInt(8), Value::ofInt(53)});
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.i, 1);
    EXPECT_EQ(stat("db", "travelled", "I"), 3);
    EXPECT_NE(log.find("[bt_a_native] Confirm sem listener (map dialog): curOpt=3 (n2=8, n3=53)\n"
                       "[bt_a_native] Invocando db.void_a(3)...\n"
                       "[bt_a_native] db.void_a concluído com sucesso.\n"),
              std::string::npos)
        << log;
    // Other keys go to the dialog's own handlers.
    callNative("bt.boolean_a:(II)Z", {Value::ofRef(dialog), Value::ofInt(0), Value::ofInt(50)});
    EXPECT_EQ(field(dialog, "handled", "I"), 1);

    EXPECT_EQ(callNative("rpg/e.a:([B)Z", {Value::ofRef(nullptr)}).i, 1);

    Object* screen = nullptr;
    locked([&] {
        screen = newObject("rpg/a");
        Object* cm = newObject("cm");
        *instanceSlot(cm, "gr", "Ljavax/microedition/lcdui/Graphics;") = Value::ofRef(g_screenGraphics);
        Value args[2] = {Value::ofRef(screen), Value::ofRef(cm)};
        Value none{};
        vm->natives.at("rpg/a.c:(Lcm;)V")(*vm, args, &none);
    });
    EXPECT_EQ(stat("rpg/a", "painted", "I"), 1);
    auto* drawn = static_cast<Array*>(statRef("ac", "drawn", "[Ljava/lang/String;"));
    ASSERT_EQ(stat("ac", "count", "I"), 2);  // shadow and text
    EXPECT_EQ(getStrUtf8(drawn->refs()[1]), "v1.0.18");
}

TEST_P(ContractGame, GameNativesIgnoreHostileReceivers) {
    start();
    Object* notPlain = nullptr;
    locked([&] { notPlain = vm->newArray('I', 2); });
    const char* keys[] = {"bd.<init>:(Ln;Z)V", "bd.a:(II)Z",       "bd.a:(Lcm;)V",
                          "bd.b:(Lcm;)V",      "bt.a:(II)Z",       "ch.<init>:(Ljava/lang/String;)V",
                          "rpg/a.c:(Lcm;)V",   "f.getWidth:()I"};
    for (const char* k : keys) {
        for (Object* receiver : {static_cast<Object*>(nullptr), notPlain}) {
            // Arguments of the right shape for every key here: null or a
            // non-instance where a reference goes (an int reads it as
            // some number).
            callNative(k, {Value::ofRef(receiver), Value::ofRef(nullptr), Value::ofRef(nullptr)});
            callNative(k, {Value::ofRef(receiver), Value::ofRef(notPlain), Value::ofRef(notPlain)});
        }
    }
    EXPECT_FALSE(bd_handle_mouse_click(*vm, 120, 99));  // no menu was made
}

// A game thread reads the host's values while the main thread switches
// widths and languages: every write happens under the interpreter lock (the
// ThreadSanitizer run, scripts/tsan-threads, reports it otherwise).
TEST_P(ContractGame, WritesFromTheMainThreadAreOrderedWithAGameThread) {
    start();
    locked([&] {
        Value rounds = Value::ofInt(200);
        vm->invoke(vm->mustMethod(vm->mustClass("i"), "watch:(I)V"), &rounds, nullptr);
    });
    for (int k = 0; k < 20; ++k) {
        setWidth(k % 2 ? 240 : 568);
        nextLanguage(vm.get());
        SDL_Delay(1);
    }
    // The VM outlives its game threads: wait until the watcher has finished.
    for (int k = 0; k < 5000 && vm->hostThreads > 0; ++k) SDL_Delay(1);
    ASSERT_EQ(vm->hostThreads, 0u);
    EXPECT_EQ(stat("i", "done", "Z"), 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, ContractGame, ::testing::Values(VT_CONTRACT_LONG, VT_CONTRACT_SHORT),
                         [](const auto& info) { return std::string(info.index == 0 ? "LongNames" : "ShortNames"); });

// The event loop with a window (SDL's dummy driver): F7 switches to the
// 16:9 mode and the game's values follow at once; F2 switches the language.
TEST_P(ContractGame, HotKeysThroughTheEventLoop) {
    Platform::setAspectMode(1);
    ASSERT_TRUE(platformUp = Platform::init(1));
    start();
    auto push = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    EXPECT_TRUE(Platform::pollEvents(*vm));
    EXPECT_EQ(stat("bs", "l", "I"), 112);
    push(SDLK_F7);
    EXPECT_TRUE(Platform::pollEvents(*vm));
    EXPECT_EQ(Platform::getAspectMode(), 2);
    EXPECT_EQ(g_screenWidth, 568);
    EXPECT_EQ(stat("rpg/a", "c", "I"), 284);
    EXPECT_EQ(stat("bs", "l", "I"), 276);
    Object* options = statRef("rpg/e", "b", "Lch;");
    EXPECT_EQ(entry(options, 0), "Opcoes");
    push(SDLK_F2);
    EXPECT_TRUE(Platform::pollEvents(*vm));
    EXPECT_EQ(Platform::currentLanguage(), "en");
    EXPECT_EQ(entry(options, 0), "Options");
    Platform::present();
}

}  // namespace
}  // namespace vt
