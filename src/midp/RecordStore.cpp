// javax.microedition.rms.RecordStore natives: in-memory record lists persisted as ".rms" files.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "MidpLibrary.h"
#include "NativeSupport.h"
#include "Platform.h"
#include "RmsFile.h"
#include "boot_log.h"

namespace vt {

namespace {

constexpr const char* kRecordStoreClass = "javax/microedition/rms/RecordStore";

RecordStoreObj* self(VM& vm, Value* args) {
    return hostObject<RecordStoreObj>(vm, args[0], Kind::RecordStore);
}

// The store's file for a name the game passed. Names that would reach a file
// outside the record-store directory (or cannot be a file name at all) throw
// RecordStoreException with the name as message.
std::string storePath(VM& vm, Object* nameObj) {
    if (!nameObj) vm.npe();
    const std::string name = getStrUtf8(nameObj);
    if (!isValidRmsName(name)) vm.throwNew("javax/microedition/rms/RecordStoreException", name);
    return rmsFilePath(Platform::getRmsDir(&vm), name);
}

// Throws InvalidRecordIDException unless 1 <= id <= number of records.
void checkRecordId(VM& vm, const RecordStoreObj* rs, int32_t id) {
    if (id < 1 || size_t(id) >= rs->records.size())
        vm.throwNew("javax/microedition/rms/InvalidRecordIDException", "");
}

// The bytes data[offset .. offset + numBytes) as a record, after the argument
// checks shared by addRecord and setRecord. A null array with no bytes gives
// an empty record.
RmsRecord recordFromArgs(VM& vm, Object* dataObj, int32_t offset, int32_t numBytes) {
    if (offset < 0 || numBytes < 0) vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    if (numBytes == 0 && !dataObj) return {};
    Array* data = arrayArg(vm, Value::ofRef(dataObj));
    if (!sliceInBounds(offset, numBytes, data->length))
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    const uint8_t* first = data->data.data() + offset;
    return RmsRecord(first, first + numBytes);
}

// openRecordStore:(Ljava/lang/String;Z)Ljavax/microedition/rms/RecordStore;
// Every call makes a new object with its own copy of the file's records. A
// file that exists but cannot be read is not a missing store: opening fails
// with RecordStoreException, so the game never starts afresh over it and no
// close can replace it.
void RecordStore_openRecordStore(VM& vm, Value* args, Value* result) {
    const std::string path = storePath(vm, args[0].ref);
    const bool createIfNecessary = args[1].i != 0;
    std::vector<RmsRecord> records(1);  // slot 0 is the placeholder
    std::string error;
    const RmsRead read = readRmsFile(path, records, &error);
    if (read == RmsRead::Failed) {
        boot_log("[Native] RecordStore: falha ao ler '%s': %s\n", path.c_str(), error.c_str());
        vm.throwNew("javax/microedition/rms/RecordStoreException", getStrUtf8(args[0].ref));
    }
    if (read == RmsRead::Missing && !createIfNecessary)
        vm.throwNew("javax/microedition/rms/RecordStoreNotFoundException", getStrUtf8(args[0].ref));
    RecordStoreObj* rs = vm.alloc<RecordStoreObj>(vm.mustClass(kRecordStoreClass), Kind::RecordStore);
    rs->open = true;
    rs->dirty = false;
    rs->name = getStrUtf8(args[0].ref);
    rs->records = std::move(records);
    *result = Value::ofRef(rs);
}

// closeRecordStore:()V -- the only place the file is written, and only when
// the store changed. The file is replaced atomically: a crash leaves the old
// contents or the new, whole. A failed write keeps the old file and is logged.
void RecordStore_closeRecordStore(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) return;
    RecordStoreObj* rs = self(vm, args);
    if (!rs->open) return;
    rs->open = false;
    if (!rs->dirty) return;
    rs->dirty = false;
    const std::string path = rmsFilePath(Platform::getRmsDir(&vm), rs->name);
    std::string error;
    if (!writeRmsFile(path, std::span<const RmsRecord>(rs->records).subspan(1), &error))
        boot_log("[Native] RecordStore: falha ao gravar '%s': %s\n", path.c_str(), error.c_str());
}

// addRecord:([BII)I -- returns the new record's id.
void RecordStore_addRecord(VM& vm, Value* args, Value* result) {
    RecordStoreObj* rs = self(vm, args);
    RmsRecord rec = recordFromArgs(vm, args[1].ref, args[2].i, args[3].i);
    rs->records.push_back(std::move(rec));
    rs->dirty = true;
    *result = Value::ofInt(static_cast<int32_t>(rs->records.size() - 1));
}

// setRecord:(I[BII)V -- the id is checked before the other arguments.
void RecordStore_setRecord(VM& vm, Value* args, Value* result) {
    RecordStoreObj* rs = self(vm, args);
    const int32_t id = args[1].i;
    checkRecordId(vm, rs, id);
    rs->records[size_t(id)] = recordFromArgs(vm, args[2].ref, args[3].i, args[4].i);
    rs->dirty = true;
}

// getRecord:(I)[B -- a copy; a zero-length array for an empty record.
void RecordStore_getRecord(VM& vm, Value* args, Value* result) {
    RecordStoreObj* rs = self(vm, args);
    const int32_t id = args[1].i;
    checkRecordId(vm, rs, id);
    const RmsRecord& rec = rs->records[size_t(id)];
    Array* out = vm.newArray('B', static_cast<int32_t>(rec.size()));
    std::copy(rec.begin(), rec.end(), out->data.data());
    *result = Value::ofRef(out);
}

// getRecordSize:(I)I
void RecordStore_getRecordSize(VM& vm, Value* args, Value* result) {
    RecordStoreObj* rs = self(vm, args);
    const int32_t id = args[1].i;
    checkRecordId(vm, rs, id);
    *result = Value::ofInt(static_cast<int32_t>(rs->records[size_t(id)].size()));
}

// getNumRecords:()I
void RecordStore_getNumRecords(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(static_cast<int32_t>(self(vm, args)->records.size() - 1));
}

// getNextRecordID:()I -- ids are dense, so always the number of records + 1.
void RecordStore_getNextRecordID(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(static_cast<int32_t>(self(vm, args)->records.size()));
}

// deleteRecordStore:(Ljava/lang/String;)V -- removes the file; a missing file
// is not an error, and stores open on that name are not affected.
void RecordStore_deleteRecordStore(VM& vm, Value* args, Value* result) {
    removeRmsFile(storePath(vm, args[0].ref));
}

const NativeRow kRecordStoreNatives[] = {
    {"javax/microedition/rms/RecordStore.openRecordStore:(Ljava/lang/String;Z)Ljavax/microedition/rms/RecordStore;",
     RecordStore_openRecordStore},
    {"javax/microedition/rms/RecordStore.closeRecordStore:()V", RecordStore_closeRecordStore},
    {"javax/microedition/rms/RecordStore.addRecord:([BII)I", RecordStore_addRecord},
    {"javax/microedition/rms/RecordStore.setRecord:(I[BII)V", RecordStore_setRecord},
    {"javax/microedition/rms/RecordStore.getRecord:(I)[B", RecordStore_getRecord},
    {"javax/microedition/rms/RecordStore.getRecordSize:(I)I", RecordStore_getRecordSize},
    {"javax/microedition/rms/RecordStore.getNumRecords:()I", RecordStore_getNumRecords},
    {"javax/microedition/rms/RecordStore.getNextRecordID:()I", RecordStore_getNextRecordID},
    {"javax/microedition/rms/RecordStore.deleteRecordStore:(Ljava/lang/String;)V", RecordStore_deleteRecordStore},
};

}  // namespace

void registerRecordStore(VM& vm) { addNatives(vm, kRecordStoreNatives); }

}  // namespace vt
