// The language switch against the running game: text-table objects, the
// current map's strings and the hard-coded messages.
#include "Localization.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "AssetPaths.h"
#include "FieldAccess.h"
#include "GameData.h"
#include "GameLink.h"
#include "GameLock.h"
#include "LangIndex.h"
#include "Languages.h"
#include "Platform.h"
#include "VM.h"
#include "boot_log.h"

namespace vt {

namespace {

// Text-table objects made by the game, with the path each was built from.
// Not pinned: an entry is used only while its object is still registered
// with the VM and is a text table; a new text table at a reused address
// registers itself with its own path in its constructor. Lock held.
std::unordered_map<Object*, std::string> s_chInstances;

// The static text tables of class rpg/e and their files.
struct TableField {
    const char* key;
    const char* path;
};
const TableField kETables[] = {
    {"b:Lch;", "/t/com"}, {"c:Lch;", "/t/m"},  {"d:Lch;", "/t/c"},   {"a:Lch;", "/t/lot"},
    {"g:Lch;", "/t/it"},  {"e:Lch;", "/t/h"},  {"f:Lch;", "/t/a"},   {"h:Lch;", "/t/nui"},
    {"i:Lch;", "/t/sm"},  {"j:Lch;", "/t/qm"}, {"k:Lch;", "/t/qs"},
};

bool isTextTable(VM& vm, Object* obj) {
    if (!obj || obj->kind != Kind::Plain || !vm.liveSet.contains(reinterpret_cast<uint64_t>(obj))) return false;
    ClassInfo* ch = loadedClass(vm, "ch");
    return ch && vm.isSubclass(obj->cls, ch);
}

// A static reference field found through the class's lookup (superclasses
// included), holding a plain instance; null otherwise.
Object* staticObject(VM& vm, ClassInfo* cls, const std::string& key) {
    if (!cls) return nullptr;
    FieldInfo* f = vm.findField(cls, key);
    if (!f || !f->isStatic || !f->owner || f->slot < 0 || size_t(f->slot) >= f->owner->statics.size()) return nullptr;
    Object* o = f->owner->statics[size_t(f->slot)].ref;
    return o && o->kind == Kind::Plain ? o : nullptr;
}

Value* foundStaticSlot(VM& vm, ClassInfo* cls, const std::string& key) {
    if (!cls) return nullptr;
    FieldInfo* f = vm.findField(cls, key);
    if (!f || !f->isStatic || !f->owner || f->slot < 0 || size_t(f->slot) >= f->owner->statics.size()) return nullptr;
    return &f->owner->statics[size_t(f->slot)];
}

Array* byteArray(VM& vm, const std::string& bytes) {
    Array* a = vm.newArray('B', int32_t(bytes.size()));
    if (!bytes.empty()) memcpy(a->data.data(), bytes.data(), bytes.size());
    return a;
}

// The current map's string table into db.a:[[B.
void reloadMapStrings(VM& vm) {
    Value* mapNo = staticSlot(vm, "di", "var_byte_a", "B");
    if (!mapNo) return;
    std::vector<uint8_t> file = readGameText(vm, mapFilePath(mapNo->i & 0xFF));
    auto strings = findMapStringTable(file.data(), file.size());
    if (!strings) return;
    Value* target = foundStaticSlot(vm, loadedClass(vm, "db"), "a:[[B");
    if (!target) return;
    Array* outer = vm.newRefArray(int32_t(strings->size()));
    // The strings are stored one by one into the reachable outer array, so
    // no allocation happens while a new array is held only here (none of
    // these allocations collects anyway).
    *target = Value::ofRef(outer);
    for (size_t k = 0; k < strings->size(); ++k) outer->refs()[k] = byteArray(vm, (*strings)[k]);
}

// Entries of text tables that are no longer alive, dropped whenever the map
// has doubled since the last time, so that a game making many short-lived
// tables without ever switching language does not grow it without bound.
size_t s_chPrunedSize = 0;

void pruneDeadTables(VM& vm) {
    if (s_chInstances.size() < 2 * s_chPrunedSize + 64) return;
    for (auto it = s_chInstances.begin(); it != s_chInstances.end();)
        it = isTextTable(vm, it->first) ? std::next(it) : s_chInstances.erase(it);
    s_chPrunedSize = s_chInstances.size();
}

// ch.<init>:(Ljava/lang/String;)V -- the game's constructor does not run.
void ch_init_native(VM& vm, Value* args, Value*) {
    Object* self = args[0].ref;
    if (!self || self->kind != Kind::Plain) return;
    std::string path = getStrUtf8(args[1].ref);
    pruneDeadTables(vm);
    registerChInstance(self, path);
    reloadSingleCh(vm, self, path);
}

void stepAndReload(VM* vm, int step) {
    std::string next = stepLanguage(getAvailableLanguages(), Platform::currentLanguage(), step);
    if (next.empty()) return;
    Platform::setLanguage(next);
    if (vm) reloadLanguage(*vm);
    Platform::showOsdMessage(languageNotice(next));
}

}  // namespace

int32_t getLangIndex() { return langIndexOf(Platform::currentLanguage()); }

std::vector<std::string> getAvailableLanguages() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = "assets/lang";
    if (!fs::is_directory(dir, ec)) dir = "../assets/lang";
    std::vector<std::string> names;
    fs::directory_iterator it(dir, ec);
    // An error while listing ends the listing; what was gathered stays.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) names.push_back(it->path().filename().string());
    }
    return languageList(names);
}

void nextLanguage(VM* vm) { stepAndReload(vm, +1); }
void prevLanguage(VM* vm) { stepAndReload(vm, -1); }

std::vector<uint8_t> readGameText(VM& vm, const std::string& path) {
    std::string rel = stripLeadingSlashes(path);
    for (const std::string& c : translatedAssetCandidates(rel, Platform::currentLanguage())) {
        std::vector<uint8_t> bytes = Platform::readAsset(c);
        if (bytes.empty()) continue;
        boot_log("[Lang] Interceptado asset localizado: '%s' -> '%s' (%zu bytes)\n", path.c_str(),
                 stripLocationPrefixes(rel).c_str(), bytes.size());
        return bytes;
    }
    std::vector<uint8_t> bytes = Platform::readAsset(vm.dataDir.empty() ? rel : vm.dataDir + "/" + rel);
    if (bytes.empty()) bytes = Platform::readAsset(rel);
    return bytes;
}

void registerChInstance(Object* obj, const std::string& path) {
    if (obj) s_chInstances[obj] = path;
}

void forgetChInstances() {
    s_chInstances.clear();
    s_chPrunedSize = 0;
}

void reloadSingleCh(VM& vm, Object* obj, const std::string& path) {
    if (!obj) return;
    std::string file = path.find(".tdf") == std::string::npos ? path + ".tdf" : path;
    std::vector<uint8_t> bytes = readGameText(vm, file);
    auto table = parseTextTable(bytes.data(), bytes.size());
    if (!table) return;
    Array* entries = vm.newRefArray(table->count);
    if (Value* n = instanceSlot(obj, "var_short_a", "S")) *n = Value::ofInt(int16_t(table->count));
    Value* arr = instanceSlot(obj, "var_Object_arr_a", "[Ljava/lang/Object;");
    if (!arr) return;
    // Stored before it is filled: nothing here collects, and the array is
    // reachable from the table object from now on.
    *arr = Value::ofRef(entries);
    for (size_t k = 0; k < table->entries.size(); ++k) entries->refs()[k] = byteArray(vm, table->entries[k]);
}

void reloadLanguage(VM& vm) {
    GameLock lock(vm);
    for (auto it = s_chInstances.begin(); it != s_chInstances.end();) {
        if (!isTextTable(vm, it->first)) {
            it = s_chInstances.erase(it);
            continue;
        }
        reloadSingleCh(vm, it->first, it->second);
        ++it;
    }
    if (ClassInfo* e = vm.findClass("rpg/e")) {
        for (const TableField& t : kETables)
            if (Object* o = staticObject(vm, e, t.key)) reloadSingleCh(vm, o, t.path);
    }
    if (ClassInfo* ax = loadedClass(vm, "ax")) {
        if (Object* o = staticObject(vm, ax, "a:Lch;")) reloadSingleCh(vm, o, "/t/gm");
        for (const char* key : {"b:Lch;", "c:Lch;"}) {
            Object* o = staticObject(vm, ax, key);
            auto reg = o ? s_chInstances.find(o) : s_chInstances.end();
            if (reg != s_chInstances.end()) reloadSingleCh(vm, o, reg->second);
        }
    }
    reloadMapStrings(vm);
    for (const char* cls : {"n", "rpg/a", "g"}) setVmStaticBool(vm, cls, "var_boolean_a", true);
    setVmStaticBool(vm, "bs", "var_boolean_c", true);
    updateHardcodedLanguageStrings(vm);
}

void updateHardcodedLanguageStrings(VM& vm) {
    ClassInfo* d = vm.findClass("rpg/d");
    if (!d) return;
    if (d->initState == 0) {
        try {
            vm.initClass(d);
        } catch (const JavaThrow&) {
            return;  // its static initialiser failed: the messages stay as they are
        }
    }
    const std::string lang = Platform::currentLanguage();
    for (const HardcodedMessage& m : kHardcodedMessages)
        setVmStaticByteArray(vm, "rpg/d", m.field, messageText(m, lang));
}

void registerLocalizationNatives(VM& vm) {
    vm.natives["ch.<init>:(Ljava/lang/String;)V"] = ch_init_native;
    g_updateLanguageStrings = updateHardcodedLanguageStrings;
}

}  // namespace vt
