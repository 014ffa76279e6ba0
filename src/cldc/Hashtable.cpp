// java.util.Hashtable natives: an insertion-ordered list of entries with a
// hash index over their keys once the table outgrows a short scan.
#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// Tables up to this many entries are scanned; larger ones keep an index.
constexpr size_t kScanLimit = 8;

HashtableObj* self(VM& vm, Value* args) {
    return hostObject<HashtableObj>(vm, args[0], Kind::Hashtable);
}

uint32_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return uint32_t(h);
}

// Consistent with keyMatches: Strings hash by their UTF-16 code units, every
// other object by its identity (objects never move).
uint32_t keyHash(Object* key) {
    if (Str* s = asStr(key)) {
        uint64_t h = 0xcbf29ce484222325ULL;
        for (char16_t c : s->chars) h = (h ^ c) * 0x100000001b3ULL;
        return mix(h);
    }
    return mix(reinterpret_cast<uintptr_t>(key));
}

// Rebuilds the index for the current entries (or drops it for a small table),
// sized to stay at most half full.
void reindex(HashtableObj* table) {
    const size_t n = table->entries.size();
    if (n <= kScanLimit) {
        std::vector<int32_t>().swap(table->index);
        return;
    }
    size_t capacity = 32;
    while (capacity < 2 * n + 2) capacity *= 2;
    table->index.assign(capacity, -1);
    const size_t mask = capacity - 1;
    for (size_t k = 0; k < n; ++k) {
        size_t i = table->entries[k].hash & mask;
        while (table->index[i] >= 0) i = (i + 1) & mask;
        table->index[i] = int32_t(k);
    }
}

// The position in `entries` of the entry whose key matches (identity or equal
// String contents), or -1. A null key matches nothing, since no entry has a
// null key.
int32_t findEntry(const HashtableObj* table, Object* key, uint32_t hash) {
    if (table->index.empty()) {
        for (size_t k = 0; k < table->entries.size(); ++k) {
            if (keyMatches(table->entries[k].key, key)) return int32_t(k);
        }
        return -1;
    }
    const size_t mask = table->index.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        int32_t k = table->index[i];
        if (k < 0) return -1;
        const HTEntry& entry = table->entries[size_t(k)];
        if (entry.hash == hash && keyMatches(entry.key, key)) return k;
    }
}

int32_t findEntry(const HashtableObj* table, Object* key) {
    return key ? findEntry(table, key, keyHash(key)) : -1;
}

// <init>:()V
void Hashtable_init(VM& vm, Value* args, Value* result) {
    HashtableObj* table = self(vm, args);
    SizeCharge charge(vm, table);
    std::vector<HTEntry>().swap(table->entries);
    std::vector<int32_t>().swap(table->index);
}

// containsKey:(Ljava/lang/Object;)Z
void Hashtable_containsKey(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(findEntry(self(vm, args), args[1].ref) >= 0 ? 1 : 0);
}

// get:(Ljava/lang/Object;)Ljava/lang/Object;
void Hashtable_get(VM& vm, Value* args, Value* result) {
    HashtableObj* table = self(vm, args);
    int32_t k = findEntry(table, args[1].ref);
    *result = Value::ofRef(k >= 0 ? table->entries[size_t(k)].value : nullptr);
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
    const uint32_t hash = keyHash(key);
    if (int32_t k = findEntry(table, key, hash); k >= 0) {
        HTEntry& entry = table->entries[size_t(k)];
        *result = Value::ofRef(entry.value);
        entry.value = value;
        return;
    }
    SizeCharge charge(vm, table);
    table->entries.push_back(HTEntry{key, value, hash});
    const size_t n = table->entries.size();
    if (n > kScanLimit && 2 * n + 2 > table->index.size()) {
        reindex(table);
    } else if (!table->index.empty()) {
        const size_t mask = table->index.size() - 1;
        size_t i = hash & mask;
        while (table->index[i] >= 0) i = (i + 1) & mask;
        table->index[i] = int32_t(n - 1);
    }
    *result = Value::ofRef(nullptr);
}

// remove:(Ljava/lang/Object;)Ljava/lang/Object; -- the others keep their order,
// so the later entries move down one place and the index is rebuilt.
void Hashtable_remove(VM& vm, Value* args, Value* result) {
    HashtableObj* table = self(vm, args);
    *result = Value::ofRef(nullptr);
    int32_t k = findEntry(table, args[1].ref);
    if (k < 0) return;
    *result = Value::ofRef(table->entries[size_t(k)].value);
    SizeCharge charge(vm, table);
    table->entries.erase(table->entries.begin() + k);
    reindex(table);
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
