// Heap object header, the Kind enumeration and every host object class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "ObjectPool.h"
#include "Value.h"

namespace vt {

struct ClassInfo;

// Which host class `newObject` makes for a Java class. Stored in the object
// header and in `ClassInfo::kind`; a loaded class inherits its superclass's.
enum class Kind : uint8_t {
    Plain = 0,            // Instance
    ArrayKind = 1,        // Array
    String = 2,           // Str
    StringBuffer = 3,     // SB
    Vector = 4,           // Vec
    Enumeration = 5,      // Enum
    Random = 6,           // Rand
    Image = 7,            // ImageObj
    Graphics = 8,         // GraphicsObj
    ByteArrayInput = 9,   // Bais
    DataInput = 10,       // Dis
    ByteArrayOutput = 11, // Baos
    DataOutput = 12,      // Dos
    Class = 13,           // ClassObj
    Player = 14,          // PlayerObj
    VolumeControl = 15,   // VolumeControlObj
    RecordStore = 16,     // RecordStoreObj
    Thread = 17,          // ThreadObj
    Display = 18,         // DisplayObj
    Hashtable = 19,       // HashtableObj
    StaticOnly = 20,      // Object itself (header only)
};

// Fixed-length view over elements stored in the same allocation as their
// owner (field slots, Array data). Shaped like a vector for reading and
// writing elements, but it never grows.
template <class T>
struct InlineArray {
    T* ptr = nullptr;
    size_t n = 0;

    T& operator[](size_t i) { return ptr[i]; }
    const T& operator[](size_t i) const { return ptr[i]; }
    T* data() { return ptr; }
    const T* data() const { return ptr; }
    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    T* begin() { return ptr; }
    T* end() { return ptr + n; }
    const T* begin() const { return ptr; }
    const T* end() const { return ptr + n; }
};

// Common header of every Java object. Objects belong to the VM heap once
// registered (VM::track); only the collector deletes them, through the
// virtual destructor, which also frees whatever host resources they own.
//
// Every object may carry instance field slots, one Value per field of its
// class (superclass fields first), stored right behind the host object in
// the same allocation: plain game objects (Instance) and game subclasses of
// the built-in classes with native state (a Vector subclass is a Vec with
// the subclass's fields behind it). getfield/putfield reach them through
// `slotData` whatever the host class; the collector traces them with the
// class's reference map. Make objects with newHostObject (VM::alloc,
// VM::newInstance) and end them with destroyObject, never with plain `new`
// and `delete`: their storage comes from the VM's ObjectPool.
class Object {
public:
    ClassInfo* cls = nullptr;
    Value* slotData = nullptr;    // field slots, null when there are none
    uint32_t slotCount = 0;
    Kind kind = Kind::StaticOnly;
    bool marked = false;          // collector mark bit, false between collections
    uint8_t poolClass = 0;        // ObjectPool size class of the storage
    uint32_t monitorOwner = 0;    // thread id holding the monitor, 0 when free
    uint32_t monitorCount = 0;    // monitor recursion count

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    // Never used: objects are ended by destroyObject. Declared so that the
    // virtual destructor needs no sized operator delete.
    static void operator delete(void* p) { ::operator delete(p); }

    InlineArray<Value> slots() const { return {slotData, slotCount}; }
    // Appends every object the field slots reference (by the class's
    // reference map), then what the host object itself references.
    void traceAll(std::vector<Object*>& found) const {
        if (slotCount) traceSlots(found);
        trace(found);
    }
    // What heap accounting charges: the host object plus its slots.
    size_t heapBytes() const { return bytes() + 8 * size_t(slotCount); }

    // Appends every object the host object references directly; nulls may
    // be skipped. Field slots are traced by traceAll.
    virtual void trace(std::vector<Object*>& /*found*/) const {}
    // What heap accounting charges for the host object, slots excluded.
    virtual size_t bytes() const { return 48; }

private:
    void traceSlots(std::vector<Object*>& found) const;
};

// Makes an unregistered host object of type T with `slotCount` zeroed field
// slots behind it, in storage from `pool`.
template <class T>
T* newHostObject(ObjectPool& pool, uint32_t slotCount) {
    constexpr size_t offset = (sizeof(T) + 7) & ~size_t(7);
    uint8_t sizeClass = 0;
    void* mem = pool.allocate(offset + size_t(slotCount) * sizeof(Value), sizeClass);
    T* obj = new (mem) T();
    obj->poolClass = sizeClass;
    if (slotCount) {
        obj->slotData = reinterpret_cast<Value*>(static_cast<char*>(mem) + offset);
        obj->slotCount = slotCount;
        for (uint32_t i = 0; i < slotCount; ++i) obj->slotData[i].j = 0;
    }
    return obj;
}

// Runs the object's destructor (which frees its host resources) and gives
// its storage back to `pool`.
inline void destroyObject(ObjectPool& pool, Object* obj) {
    uint8_t sizeClass = obj->poolClass;
    obj->~Object();
    pool.release(obj, sizeClass);
}

// A plain game object: nothing but its field slots (see Object). Make
// instances with VM::newInstance.
class Instance final : public Object {};

// A Java array of any type. Elements are stored little-endian in their
// natural width (1 byte Z/B, 2 C/S, 4 I/F, 8 J/D/L) in `data`, which lives
// behind the object in one allocation, 8-byte aligned. Arrays never resize.
class Array final : public Object {
public:
    char elemType = 'I';          // Z C F D B S I J, or L for references
    int32_t length = 0;
    InlineArray<uint8_t> data;

    // Allocates an unregistered, zero-filled array.
    static Array* create(ObjectPool& pool, char elemType, int32_t length);
    // Element size in bytes for an element type character.
    static int elemSize(char elemType);

    int8_t* bytesData() { return reinterpret_cast<int8_t*>(data.ptr); }
    uint16_t* chars() { return reinterpret_cast<uint16_t*>(data.ptr); }
    int16_t* shorts() { return reinterpret_cast<int16_t*>(data.ptr); }
    int32_t* ints() { return reinterpret_cast<int32_t*>(data.ptr); }
    int64_t* longs() { return reinterpret_cast<int64_t*>(data.ptr); }
    Object** refs() { return reinterpret_cast<Object**>(data.ptr); }

    void trace(std::vector<Object*>& found) const override;
    size_t bytes() const override { return 48 + size_t(data.n); }

private:
    Array() = default;
};

// What the system allocator takes for a buffer of `n` bytes: a chunk header
// and 16-byte rounding, at least 32 bytes; nothing when there is no buffer.
// Host objects whose contents live in such a buffer charge this, so the
// collection threshold sees the memory they really hold.
inline size_t heapChunk(size_t n) { return n == 0 ? 0 : n + 8 <= 32 ? 32 : (n + 8 + 15) & ~size_t(15); }

// Text of up to this many UTF-16 units sits inside the string object itself;
// longer text has a buffer of (capacity + 1) units.
constexpr size_t kInlineTextUnits = 7;
inline size_t textBytes(const std::u16string& text) {
    return text.capacity() <= kInlineTextUnits ? 2 * text.size() : heapChunk(2 * (text.capacity() + 1));
}

// java.lang.String: UTF-16 text, immutable once made.
class Str final : public Object {
public:
    std::u16string chars;
    size_t bytes() const override { return 48 + textBytes(chars); }
};

// java.lang.StringBuffer: mutable UTF-16 text. Growing objects count their
// reserved room, which is what they hold of host memory (natives report each
// change with SizeCharge).
class SB final : public Object {
public:
    std::u16string chars;
    size_t bytes() const override { return 48 + textBytes(chars); }
};

// java.util.Vector.
class Vec final : public Object {
public:
    std::vector<Object*> items;
    void trace(std::vector<Object*>& found) const override;
    size_t bytes() const override { return 48 + heapChunk(8 * items.capacity()); }
};

// java.util.Enumeration over a Vector.
class Enum final : public Object {
public:
    Vec* vec = nullptr;   // may be null
    int32_t index = 0;    // next position
    void trace(std::vector<Object*>& found) const override;
};

// java.util.Random.
class Rand final : public Object {
public:
    int64_t seed = 0;
};

// java.io.ByteArrayInputStream: a private copy of the source bytes.
class Bais final : public Object {
public:
    std::vector<uint8_t> buf;
    int32_t pos = 0;
    size_t bytes() const override { return 48 + heapChunk(buf.capacity()); }
};

// java.io.DataInputStream.
class Dis final : public Object {
public:
    Object* in = nullptr;
    void trace(std::vector<Object*>& found) const override;
};

// java.io.ByteArrayOutputStream.
class Baos final : public Object {
public:
    std::vector<uint8_t> buf;
    size_t bytes() const override { return 48 + heapChunk(buf.capacity()); }
};

// java.io.DataOutputStream.
class Dos final : public Object {
public:
    Object* out = nullptr;
    void trace(std::vector<Object*>& found) const override;
};

// java.lang.Class: one per class for the whole run (VM::classObjOf).
class ClassObj final : public Object {
public:
    ClassInfo* info = nullptr;
};

// java.lang.Thread.
class ThreadObj final : public Object {
public:
    Object* target = nullptr;   // whose run() the thread executes
    bool started = false;
    void trace(std::vector<Object*>& found) const override;
};

struct HTEntry {
    Object* key = nullptr;
    Object* value = nullptr;
    uint32_t hash = 0;  // of the key: String contents or identity
};

// java.util.Hashtable: entries in insertion order. Past a few entries an
// open-addressing index over them (positions into `entries`, -1 = free)
// finds a key without scanning; small tables are scanned.
class HashtableObj final : public Object {
public:
    std::vector<HTEntry> entries;
    std::vector<int32_t> index;
    void trace(std::vector<Object*>& found) const override;
    size_t bytes() const override {
        return 48 + heapChunk(sizeof(HTEntry) * entries.capacity()) + heapChunk(4 * index.capacity());
    }
};

// javax.microedition.lcdui.Display.
class DisplayObj final : public Object {
public:
    Object* current = nullptr;  // the current Displayable
    void trace(std::vector<Object*>& found) const override;
};

class GraphicsObj;

// javax.microedition.lcdui.Image: 0xAARRGGBB pixels, row-major, stride = width.
class ImageObj final : public Object {
public:
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    bool isMutable = false;              // only images from createImage(int, int)
    // Every pixel has alpha 255, so drawing the image is a row copy. Set when
    // the image is made; Graphics drawing into an opaque image (a mutable
    // one) only ever stores opaque pixels, so it stays true. Anything else
    // that writes pixels with a lower alpha must clear it.
    bool opaque = false;
    GraphicsObj* graphics = nullptr;     // made by the first getGraphics, then reused
    void trace(std::vector<Object*>& found) const override;
    size_t bytes() const override { return 48 + 4 * pixels.size(); }
};

// javax.microedition.lcdui.Graphics: draws into `target`, or into the screen
// image when `target` is null. The clip is in target coordinates.
class GraphicsObj final : public Object {
public:
    ImageObj* target = nullptr;
    int32_t tx = 0, ty = 0;
    int32_t cx = 0, cy = 0, cw = 240, ch = 320;
    uint32_t color = 0xFF000000u;   // alpha byte always 0xFF
    void trace(std::vector<Object*>& found) const override;
};

// javax.microedition.rms.RecordStore: records[0] is a placeholder that always
// exists; the record with id N is records[N].
class RecordStoreObj final : public Object {
public:
    bool open = false;
    bool dirty = false;
    std::string name;   // UTF-8, as the game passed it
    std::vector<std::vector<uint8_t>> records = std::vector<std::vector<uint8_t>>(1);
};

// javax.microedition.media.Player. The sound handle belongs to the media
// code; the destructor gives it back through `freeHandle`, which that code
// sets (and which must cope with the audio device being closed already).
class PlayerObj final : public Object {
public:
    std::vector<uint8_t> media;   // private copy
    std::string contentType;      // UTF-8
    int32_t loopCount = 1;
    int32_t state = 100;          // 0 CLOSED, 100 UNREALIZED, 200 REALIZED, 300 PREFETCHED, 400 STARTED
    int32_t volume = 100;         // last level set through its VolumeControl
    void* handle = nullptr;       // mixer music or chunk, or none
    bool isMusic = false;         // handle is music (MIDI) rather than a chunk

    static inline void (*freeHandle)(PlayerObj&) = nullptr;
    ~PlayerObj() override {
        if (handle && freeHandle) freeHandle(*this);
    }
};

// javax.microedition.media.control.VolumeControl of one player.
class VolumeControlObj final : public Object {
public:
    PlayerObj* player = nullptr;
    void trace(std::vector<Object*>& found) const override;
};

}  // namespace vt
