// Test helper: a started VM (built-in catalogue, native table) and calls into its natives.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BuiltinClasses.h"
#include "VM.h"

namespace vt::test {

// What a native threw: the exception's class and message ("" when none).
struct Thrown {
    std::string cls;
    std::string message;
};

// A started VM (built-in catalogue and native table) and calls into its natives.
class NativeTestVm {
public:
    VM vm;

    // Start-up as the program does it, without a game directory: the
    // catalogue, System.out and the whole native table.
    NativeTestVm() { vm.init(""); }

    // A plain record standing for a class the game's files would supply
    // (the exceptions that are thrown by name but not built in).
    ClassInfo* addGameClass(const std::string& name, const std::string& super) {
        BuiltinClass row{name.c_str(), super.c_str(), "", Kind::Plain, 0, false};
        return addClass(row);
    }

    // Calls the native bound to `key` with the given argument slots (a long
    // takes two: its value, then a filler).
    Value call(const std::string& key, std::initializer_list<Value> args) {
        auto it = vm.natives.find(key);
        if (it == vm.natives.end()) {
            ADD_FAILURE() << "no native " << key;
            return Value{};
        }
        std::vector<Value> slots(args);
        Value result{};
        it->second(vm, slots.data(), &result);
        return result;
    }

    // Calls a native that must throw, and reports what it threw.
    Thrown thrown(const std::string& key, std::initializer_list<Value> args) {
        try {
            call(key, args);
        } catch (const JavaThrow& t) {
            Thrown out{t.ex->cls->name, ""};
            if (t.ex->kind == Kind::Plain && t.ex->slotCount > 0) out.message = getStrUtf8(t.ex->slotData[0].ref);
            return out;
        }
        ADD_FAILURE() << key << " did not throw";
        return {};
    }

    Object* make(const std::string& cls) { return vm.newObject(vm.classes.at(cls)); }
    Value str(const char* utf8) { return Value::ofRef(vm.newStrUtf8(utf8)); }

    Value bytes(std::initializer_list<uint8_t> values) {
        Array* a = vm.newArray('B', int32_t(values.size()));
        std::copy(values.begin(), values.end(), a->data.data());
        return Value::ofRef(a);
    }

    static std::vector<uint8_t> contents(Value array) {
        Array* a = static_cast<Array*>(array.ref);
        return std::vector<uint8_t>(a->data.data(), a->data.data() + a->length);
    }

private:
    ClassInfo* addClass(const BuiltinClass& row) {
        ClassInfo* c = new ClassInfo();
        c->name = row.name;
        c->isInterface = row.isInterface;
        c->initState = 2;
        c->kind = row.kind;
        if (row.super) {
            c->super = vm.classes.at(row.super);
            c->instanceSlotCount = c->super->instanceSlotCount;
            c->instanceRefMap = c->super->instanceRefMap;
        }
        c->instanceSlotCount += row.slots;
        c->instanceRefMap.insert(c->instanceRefMap.end(), size_t(row.slots), 1);
        std::string names = row.interfaces;
        if (!names.empty()) c->interfaces.push_back(vm.classes.at(names));
        vm.classes[c->name] = c;
        return c;
    }
};

inline Value ref(Object* o) { return Value::ofRef(o); }
inline Value i32(int32_t v) { return Value::ofInt(v); }
inline Value i64(int64_t v) { return Value::ofLong(v); }

}  // namespace vt::test
