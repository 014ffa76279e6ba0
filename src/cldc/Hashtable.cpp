// java.util.Hashtable natives: an insertion-ordered list of entries, scanned linearly.
#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

HashtableObj* self(VM& vm, Value* args) {
    return hostObject<HashtableObj>(vm, args[0], Kind::Hashtable);
}

// The first entry whose key matches (identity or equal String contents),
// or null. A null key matches nothing, since no entry has a null key.
HTEntry* findEntry(HashtableObj* table, Object* key) {
    if (!key) return nullptr;
    for (HTEntry& entry : table->entries) {
        if (keyMatches(entry.key, key)) return &entry;
    }
    return nullptr;
}

// <init>:()V
void Hashtable_init(VM& vm, Value* args, Value* result) {
    self(vm, args)->entries.clear();
}

// containsKey:(Ljava/lang/Object;)Z
void Hashtable_containsKey(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(findEntry(self(vm, args), args[1].ref) ? 1 : 0);
}

// get:(Ljava/lang/Object;)Ljava/lang/Object;
void Hashtable_get(VM& vm, Value* args, Value* result) {
    HTEntry* entry = findEntry(self(vm, args), args[1].ref);
    *result = Value::ofRef(entry ? entry->value : nullptr);
}

// isEmpty:()Z
void Hashtable_isEmpty(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(self(vm, args)->entries.empty() ? 1 : 0);
}

// put:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;
// A matching entry keeps its place and its stored key; only the value changes.
void Hashtable_put(VM& vm, Value* args, Value* result) {
    HashtableObj* table = self(vm, args);
    Object* key = args[1].ref;
    Object* value = args[2].ref;
    if (!key || !value) vm.npe();
    if (HTEntry* entry = findEntry(table, key)) {
        *result = Value::ofRef(entry->value);
        entry->value = value;
        return;
    }
    SizeCharge charge(vm, table);
    table->entries.push_back(HTEntry{key, value});
    *result = Value::ofRef(nullptr);
}

// remove:(Ljava/lang/Object;)Ljava/lang/Object; -- the others keep their order.
void Hashtable_remove(VM& vm, Value* args, Value* result) {
    HashtableObj* table = self(vm, args);
    *result = Value::ofRef(nullptr);
    HTEntry* entry = findEntry(table, args[1].ref);
    if (!entry) return;
    *result = Value::ofRef(entry->value);
    table->entries.erase(table->entries.begin() + (entry - table->entries.data()));
}

const NativeRow kHashtableNatives[] = {
    {"java/util/Hashtable.<init>:()V", Hashtable_init},
    {"java/util/Hashtable.containsKey:(Ljava/lang/Object;)Z", Hashtable_containsKey},
    {"java/util/Hashtable.get:(Ljava/lang/Object;)Ljava/lang/Object;", Hashtable_get},
    {"java/util/Hashtable.isEmpty:()Z", Hashtable_isEmpty},
    {"java/util/Hashtable.put:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", Hashtable_put},
    {"java/util/Hashtable.remove:(Ljava/lang/Object;)Ljava/lang/Object;", Hashtable_remove},
};

}  // namespace

void registerHashtable(VM& vm) { addNatives(vm, kHashtableNatives); }

}  // namespace vt
