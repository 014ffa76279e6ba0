// Markers for the interpreter's game hooks (Method::hook, CPEntry::hook).
//
// The hosted game's obfuscated class "bs" has a method "f" that draws with a
// stale clip and two byte statics ("c", "d") that must keep fixed values, and
// "bs.f" reads the int static "a" of "rpg/a" early on, which is capped by the
// game's player data. The interpreter implements these as hooks; the markers
// let it test one byte instead of comparing names on hot paths.
#pragma once

#include <cstdint>
#include <string_view>

namespace vt {

class VM;

// Method::hook values.
enum MethodHook : uint8_t {
    kMethodHookNone = 0,
    kMethodHookBsF = 1,     // any method named "f" of class "bs"
};

// CPEntry::hook values of a resolved Fieldref.
enum FieldHook : uint8_t {
    kFieldHookNone = 0,
    kFieldHookPin115 = 1,   // bs.c:B reads and writes 115
    kFieldHookPin49 = 2,    // bs.d:B reads and writes 49
    kFieldHookCapA = 3,     // rpg/a.a:I (or var_int_a:I), capped inside bs.f
};

// The marker of a method, from its class and method name. The interpreter
// stores it in Method::hook when it resolves a call to the method.
inline uint8_t methodHookOf(std::string_view className, std::string_view methodName) {
    return className == "bs" && methodName == "f" ? kMethodHookBsF : kMethodHookNone;
}

// On entry to bs.f: resets the clip of the screen's Graphics (when it exists).
void resetScreenClipForBsF();

}  // namespace vt
