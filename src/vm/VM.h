// The VM: class namespace, native table, heap registry, lock and threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ClassInfo.h"
#include "HeapRegistry.h"
#include "Object.h"
#include "ThreadCtx.h"
#include "Value.h"

namespace vt {

// A Java exception travelling through host code. Thrown by value, caught by
// reference; `ex` is never null.
struct JavaThrow {
    Object* ex;
};

// Host thread id as SDL reports it (SDL_threadID).
using HostThreadId = unsigned long;

// Global intern table (UTF-16 text to its one Str). Process-wide; its strings
// stay reachable for the whole run.
extern std::unordered_map<std::u16string, Str*> g_interned;

// Called by initClass right after class "rpg/d" is initialised; the
// localization layer points it at Platform::updateHardcodedLanguageStrings.
// Null leaves the hook out (tests, tools).
extern void (*g_updateLanguageStrings)(VM&);

class VM {
public:
    // ---- state ----
    std::string dataDir;                                    // no trailing slash; may be empty
    std::unordered_map<std::string, ClassInfo*> classes;    // the class namespace
    std::unordered_map<std::string, NativeFn> natives;      // native key -> function
    ObjectPool pool;                                        // storage of every object below
    // Every registered object (see HeapRegistry.h), and the test whether a
    // value is one. While a lazy sweep is under way (`sweeping`) the pool
    // sweeps its pages, and the objects outside it have raw positions
    // [0, sweepWrite) swept survivors, [sweepWrite, sweepRead) stale entries
    // (which walking skips), [sweepRead, sweepEnd) not swept yet and
    // [sweepEnd, end) made since the collection.
    HeapObjects objects{pool};
    HeapMembers liveSet{pool};
    bool sweeping = false;
    size_t sweepRead = 0, sweepWrite = 0, sweepEnd = 0;
    static constexpr uint32_t kAllocationsPerSweep = 1024;
    uint32_t sweepCountdown = kAllocationsPerSweep;   // allocations until the next sweep batch
    uint64_t allocatedBytes = 0;
    uint64_t gcThreshold = 0x6000000;
    uint64_t gcCount = 0;                                   // collections run so far
    uint64_t gcLongestPauseUs = 0;                          // longest one, steady clock
    uint64_t gcTotalPauseUs = 0;                            // all of them together
    uint64_t gcLongestPauseCpuUs = 0;                       // the same in the thread's CPU time
    uint64_t gcTotalPauseCpuUs = 0;
    uint64_t gcLongestSweepUs = 0;                          // longest lazy-sweep batch, steady clock
    std::vector<Object*> roots;                             // pinned objects
    std::mutex gil;                                         // the global interpreter lock
    std::vector<ThreadCtx*> threads;
    int32_t nextThreadId = 1;
    std::unordered_map<std::string, std::string> manifest;
    ClassInfo* objectClass = nullptr;
    ClassInfo* stringClass = nullptr;
    ClassInfo* arrayClass = nullptr;                        // the common array class "["
    std::atomic<HostThreadId> gilOwner{0};                  // 0 when free
    ThreadCtx* mainCtx = nullptr;
    HostThreadId mainThreadId = 0;
    // Java threads started whose host thread has not yet finished with the
    // VM (it drops this as its very last use of the VM). While it is above 0
    // the VM must not be destroyed.
    std::atomic<uint32_t> hostThreads{0};

    VM() = default;
    // Frees class records and the objects still registered.
    ~VM();
    VM(const VM&) = delete;
    VM& operator=(const VM&) = delete;

    // ---- start-up and native binding ----
    void init(const std::string& dataDirectory);
    void registerNatives();
    void registerMidp();

    // ---- classes (loading, lookup, initialisation, subtype tests) ----
    ClassInfo* findClass(const std::string& name);     // null when no class file
    ClassInfo* mustClass(const std::string& name);     // missing is fatal
    Method* findMethod(ClassInfo* cls, const std::string& key);
    Method* mustMethod(ClassInfo* cls, const std::string& key);
    FieldInfo* findField(ClassInfo* cls, const std::string& key);
    void initClass(ClassInfo* cls);
    bool isSubclass(ClassInfo* sub, ClassInfo* sup) const;
    bool isInstance(Object* obj, ClassInfo* cls) const;

    // ---- heap ----
    // None of these collect: host pointers stay valid across them. Objects
    // get the field slots of `cls` (a game subclass of a built-in class).
    template <class T>
    T* alloc(ClassInfo* cls, Kind kind) {
        T* o = newHostObject<T>(pool, cls ? uint32_t(cls->instanceSlotCount) : 0);
        o->cls = cls;
        o->kind = kind;
        track(o);
        return o;
    }
    void track(Object* obj);
    // An object's size went from `before` to `after` bytes after it was made.
    void recharge(size_t before, size_t after) {
        if (after >= before) allocatedBytes += after - before;
        else allocatedBytes -= std::min<uint64_t>(allocatedBytes, before - after);
    }
    Object* newObject(ClassInfo* cls);       // may run <clinit>, so may collect
    Instance* newInstance(ClassInfo* cls);
    Array* newArray(char elemType, int32_t length);   // negative: NegativeArraySizeException
    Array* newRefArray(int32_t length);
    ClassObj* classObjOf(ClassInfo* cls);
    Str* newStr(std::u16string text);
    Str* internStr(const std::u16string& text);
    Str* newStrUtf8(std::string_view utf8);

    // ---- interpreter ----
    void invoke(Method* m, Value* args, Value* result);
    void invokeVirtual(Object* receiver, const std::string& key, const Value* args,
                       int argCount, Value* result);
    [[noreturn]] void throwNew(const std::string& className, const std::string& message);
    [[noreturn]] void npe();
    // Logs "[FATAL] ..." and ends the process with status 2. Static so that
    // code without a VM at hand (the class reader) can stop too.
    [[noreturn]] static void fatal(const std::string& message);

    // ---- threads, lock and monitors ----
    void gilLock();
    void gilUnlock();
    bool isGilOwner() const;
    void sleepMs(int64_t ms);
    void monitorEnter(Object* obj);
    void monitorExit(Object* obj);
    // Object.wait() and wait(ms): gives the object's monitor up, waits for a
    // notify or, when `timeoutMs` is above 0, until that many milliseconds
    // have passed (polling every millisecond with the lock released), then
    // takes the monitor back with its count. A timeout of 0 waits for a
    // notify only. Object.notify / notifyAll wake the longest-waiting thread
    // or all of them, timed or not; neither checks monitor ownership.
    void monitorWait(Object* obj, int64_t timeoutMs = 0);
    void monitorNotify(Object* obj, bool all);
    void startThread(ThreadObj* thread);
    // Called by initClass when another thread is initialising `cls`: waits
    // (lock released) until it is done. True when the caller must not
    // initialise it (done, or the two threads wait for each other's classes,
    // which the caller then sees partly initialised as in a recursive
    // request); false when the initialising thread is gone or its <clinit>
    // ended by an exception, and the caller initialises the class itself.
    bool awaitClassInit(ClassInfo* cls);

    // ---- collector ----
    // A full collection, swept at once.
    void gc();
    // Collects when the allocation threshold is passed; the sweep then
    // proceeds lazily, a few objects per allocation (see GC.cpp).
    void maybeGC() {
        if (allocatedBytes > gcThreshold) collect(true);
    }
    void collect(bool lazySweep);
    // Sweeps up to about `count` objects of a lazy sweep under way.
    void sweepSome(size_t count);
    // The pool's page sweeper: destroys the page's unmarked objects.
    static void sweepPage(void* vm, ObjectPool::Page& page);
    void finishSweep() {
        if (sweeping) sweepSome(SIZE_MAX);
    }
};

// UTF-16 to UTF-8 (surrogate pairs become 4 bytes, lone surrogates 3).
std::string toUtf8(std::u16string_view text);
// UTF-8 (or modified UTF-8) to UTF-16; undecodable bytes become one unit each.
std::u16string fromUtf8(std::string_view bytes);
// The text of a Str; empty for null or any other object.
const std::u16string& getStr(Object* obj);
std::string getStrUtf8(Object* obj);
inline Str* asStr(Object* obj) {
    return obj && obj->kind == Kind::String ? static_cast<Str*>(obj) : nullptr;
}
// "java.lang.Foo: message" for log lines.
std::string describeThrowable(VM& vm, Object* throwable);
// Wall-clock milliseconds since the Unix epoch.
int64_t nowMs();

}  // namespace vt
