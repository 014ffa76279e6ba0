// java.lang natives of the core library: Integer, Math, System, Runtime, Class and Thread construction.
#include <climits>

#include "CoreLibrary.h"
#include "NativeTestVm.h"

namespace vt::test {
namespace {

// Google Test builds a new fixture for each TEST_F, so every test below calls natives on its own
// NativeTestVm t and sees no objects, roots or callbacks left by another test.
class LangNativesTest : public ::testing::Test {
protected:
    NativeTestVm t;
};

TEST_F(LangNativesTest, ParseIntReturnsValueOrThrowsWithTheText) {
    const char* parse = "java/lang/Integer.parseInt:(Ljava/lang/String;)I";
    // Parsing stops at the first non-digit and keeps what it has read, so "12ab" yields 12 rather
    // than an exception; "abc" below has no leading digit and throws.
    EXPECT_EQ(t.call(parse, {t.str("12ab")}).i, 12);
    // -2147483648 must parse even though its magnitude is one past INT_MAX, which the positive
    // text "2147483648" below is rejected for.
    EXPECT_EQ(t.call(parse, {t.str("-2147483648")}).i, INT_MIN);
    // With radix 16, "-ff" is -(15*16 + 15) = -255.
    EXPECT_EQ(t.call("java/lang/Integer.parseInt:(Ljava/lang/String;I)I", {t.str("-ff"), i32(16)}).i, -255);

    // Each rejected text comes back unchanged as the exception message. 2147483648 and 9999999999
    // contain only digits, so they exercise overflow rather than bad characters.
    for (const char* bad : {"abc", "2147483648", "9999999999"}) {
        Thrown e = t.thrown(parse, {t.str(bad)});
        EXPECT_EQ(e.cls, "java/lang/NumberFormatException");
        EXPECT_EQ(e.message, bad);
    }
    // A null string counts as empty.
    Thrown e = t.thrown(parse, {ref(nullptr)});
    EXPECT_EQ(e.cls, "java/lang/NumberFormatException");
    EXPECT_EQ(e.message, "");
}

TEST_F(LangNativesTest, IntegerToStringAndMath) {
    Value s = t.call("java/lang/Integer.toString:(I)Ljava/lang/String;", {i32(-305)});
    // getStrUtf8 turns the returned Java String back into UTF-8 for comparison.
    EXPECT_EQ(getStrUtf8(s.ref), "-305");
    EXPECT_EQ(t.call("java/lang/Math.abs:(I)I", {i32(-7)}).i, 7);
    // abs(INT_MIN) stays INT_MIN, as in Java, because +2147483648 does not fit in 32 bits.
    EXPECT_EQ(t.call("java/lang/Math.abs:(I)I", {i32(INT_MIN)}).i, INT_MIN);
    EXPECT_EQ(t.call("java/lang/Math.min:(II)I", {i32(3), i32(-4)}).i, -4);
    EXPECT_EQ(t.call("java/lang/Math.max:(II)I", {i32(3), i32(-4)}).i, 3);
}

TEST_F(LangNativesTest, PropertiesTable) {
    const char* get = "java/lang/System.getProperty:(Ljava/lang/String;)Ljava/lang/String;";
    struct { const char* key; const char* value; } rows[] = {
        {"microedition.locale", "pt-BR"},
        {"microedition.platform", "j2me"},
        {"microedition.configuration", "CLDC-1.1"},
        {"microedition.profiles", "MIDP-2.0"},
    };
    // Each of the four microedition keys maps to a fixed value, compared here as UTF-8 text.
    for (auto& row : rows) EXPECT_EQ(getStrUtf8(t.call(get, {t.str(row.key)}).ref), row.value);
    // An unknown key gives a null reference, not an empty String. A null key also gives null,
    // without an exception.
    EXPECT_EQ(t.call(get, {t.str("microedition.encoding")}).ref, nullptr);
    EXPECT_EQ(t.call(get, {ref(nullptr)}).ref, nullptr);
}

TEST_F(LangNativesTest, ArrayCopyErrorsInOrder) {
    const char* copy = "java/lang/System.arraycopy:(Ljava/lang/Object;ILjava/lang/Object;II)V";
    Value ints = ref(t.vm.newArray('I', 4));
    Value bytes = ref(t.vm.newArray('B', 4));
    Value bools = ref(t.vm.newArray('Z', 4));
    // A plain Object is not an array, so as a source it fails the type check just as mismatched
    // element types do.
    Value plain = ref(t.make("java/lang/Object"));
    // Each row pairs one argument set with the single exception class expected. The rows that are
    // wrong in several ways fix the order of checks: null references first, then element types,
    // then index ranges.
    struct Case {
        Value src, dst;
        int32_t srcPos, dstPos, len;
        const char* cls;
    } cases[] = {
        {ref(nullptr), ints, 0, 0, 1, "java/lang/NullPointerException"},
        {ints, ref(nullptr), 9, 9, -1, "java/lang/NullPointerException"},     // nulls first
        {ints, bytes, 0, 0, 1, "java/lang/ArrayStoreException"},
        {bytes, bools, 0, 0, 1, "java/lang/ArrayStoreException"},            // same width, other type
        {plain, ints, 0, 0, 1, "java/lang/ArrayStoreException"},
        {ints, bytes, 9, 9, -1, "java/lang/ArrayStoreException"},            // types before ranges
        {ints, ints, 0, 0, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {ints, ints, -1, 0, 1, "java/lang/ArrayIndexOutOfBoundsException"},
        {ints, ints, 2, 0, 3, "java/lang/ArrayIndexOutOfBoundsException"},
        {ints, ints, 0, 3, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {ints, ints, INT_MAX, 0, 1, "java/lang/ArrayIndexOutOfBoundsException"},
    };
    // The last row starts at INT_MAX with length 1, so the sum passes INT_MAX, yet the call must
    // still be rejected as out of range.
    for (const Case& c : cases) {
        Thrown e = t.thrown(copy, {c.src, i32(c.srcPos), c.dst, i32(c.dstPos), i32(c.len)});
        EXPECT_EQ(e.cls, c.cls) << c.srcPos << " " << c.dstPos << " " << c.len;
        // Every arraycopy failure carries an empty message.
        EXPECT_EQ(e.message, "");
    }
}

TEST_F(LangNativesTest, ArrayCopyOverlapsAsIfThroughATemporary) {
    const char* copy = "java/lang/System.arraycopy:(Ljava/lang/Object;ILjava/lang/Object;II)V";
    Array* a = t.vm.newArray('I', 5);
    for (int k = 0; k < 5; ++k) a->ints()[k] = k + 1;
    // Copying a[0..2] onto a[1..3] of {1,2,3,4,5} gives {1,1,2,3,5}. A plain forward
    // element-by-element copy would instead give {1,1,1,1,5}.
    t.call(copy, {ref(a), i32(0), ref(a), i32(1), i32(3)});
    EXPECT_EQ(std::vector<int32_t>(a->ints(), a->ints() + 5), (std::vector<int32_t>{1, 1, 2, 3, 5}));
    // Copying a[2..4] = {2,3,5} onto a[0..2] of {1,1,2,3,5} gives {2,3,5,3,5}.
    t.call(copy, {ref(a), i32(2), ref(a), i32(0), i32(3)});
    EXPECT_EQ(std::vector<int32_t>(a->ints(), a->ints() + 5), (std::vector<int32_t>{2, 3, 5, 3, 5}));

    // Reference arrays copy pointers, longs all 8 bytes; a zero length at the end is fine.
    Array* refs = t.vm.newRefArray(2);
    Object* o = t.make("java/lang/Object");
    refs->refs()[0] = o;
    t.call(copy, {ref(refs), i32(0), ref(refs), i32(1), i32(1)});
    EXPECT_EQ(refs->refs()[1], o);
    Array* longs = t.vm.newArray('J', 2);
    // INT64_MIN + 5 has bits set in both the high and the low 32-bit halves, so a copy of only 4
    // bytes would not reproduce it.
    longs->longs()[0] = INT64_MIN + 5;
    t.call(copy, {ref(longs), i32(0), ref(longs), i32(1), i32(1)});
    EXPECT_EQ(longs->longs()[1], INT64_MIN + 5);
    // A position equal to the length (2) is accepted when the length is 0.
    t.call(copy, {ref(longs), i32(2), ref(longs), i32(2), i32(0)});
}

TEST_F(LangNativesTest, RuntimeIsOnePinnedObject) {
    Value first = t.call("java/lang/Runtime.getRuntime:()Ljava/lang/Runtime;", {});
    Value second = t.call("java/lang/Runtime.getRuntime:()Ljava/lang/Runtime;", {});
    ASSERT_NE(first.ref, nullptr);
    EXPECT_EQ(first.ref, second.ref);
    EXPECT_EQ(first.ref->cls->name, "java/lang/Runtime");
    // Two calls return one object, and it appears exactly once in vm.roots, so repeated calls must
    // not add roots.
    EXPECT_EQ(std::count(t.vm.roots.begin(), t.vm.roots.end(), first.ref), 1);
}

TEST_F(LangNativesTest, ClassNameIsDotted) {
    ClassInfo* game = t.addGameClass("rpg/a", "java/lang/Object");
    // classObjOf gives the Class object of the class added as "rpg/a"; getName returns that name
    // with slashes replaced by dots.
    Value name = t.call("java/lang/Class.getName:()Ljava/lang/String;", {ref(t.vm.classObjOf(game))});
    EXPECT_EQ(getStrUtf8(name.ref), "rpg.a");
    EXPECT_EQ(t.thrown("java/lang/Class.getName:()Ljava/lang/String;", {ref(nullptr)}).cls,
              "java/lang/NullPointerException");
}

TEST_F(LangNativesTest, ClockIsWallClockMilliseconds) {
    int64_t before = nowMs();
    int64_t got = t.call("java/lang/System.currentTimeMillis:()J", {}).j;
    // The native's value cannot be below a nowMs reading taken just before the call.
    EXPECT_GE(got, before);
    EXPECT_GT(got, int64_t(1600000000000));  // after 2020: milliseconds since 1970
}

TEST_F(LangNativesTest, ThreadConstructorStoresTheRunnable) {
    Object* runnable = t.make("java/lang/Object");
    ThreadObj* thread = static_cast<ThreadObj*>(t.make("java/lang/Thread"));
    // The constructor writes a log line to stdout; it is captured here and searched for below.
    testing::internal::CaptureStdout();
    t.call("java/lang/Thread.<init>:(Ljava/lang/Runnable;)V", {ref(thread), ref(runnable)});
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(thread->target, runnable);
    EXPECT_FALSE(thread->started);
    EXPECT_NE(log.find("[Native] java/lang/Thread.<init> (ThreadObj="), std::string::npos) << log;
}

// Declared at namespace scope so that the capture-free lambda assigned to g_displayShown can count
// its calls.
int s_displayQueries = 0;

TEST_F(LangNativesTest, SleepAndYieldGiveTheLockBack) {
    // Natives run with the interpreter lock held; sleeping hands it over and
    // takes it back before returning.
    t.vm.gilLock();
    g_displayShown = [] {
        ++s_displayQueries;
        return true;
    };
    // The long argument fills two slots, so an empty Value follows it.
    t.call("java/lang/Thread.sleep:(J)V", {i64(0), Value{}});
    t.call("java/lang/Thread.sleep:(J)V", {i64(3), Value{}});
    t.call("java/lang/Thread.yield:()V", {});
    // Cleared so that no later code calls this lambda.
    g_displayShown = nullptr;
    // Whatever each call did with the lock, the calling thread owns it again after all three
    // calls.
    EXPECT_TRUE(t.vm.isGilOwner());
    // Three calls lead to only two queries of the display callback.
    EXPECT_EQ(s_displayQueries, 2);   // the frame-delay rule asks whether a Displayable is shown
    t.vm.gilUnlock();
}

TEST_F(LangNativesTest, StartingAStartedThreadThrows) {
    ThreadObj* thread = static_cast<ThreadObj*>(t.make("java/lang/Thread"));
    // The flag is set directly rather than by a first start call, so this test reaches only the
    // rejection path.
    thread->started = true;
    testing::internal::CaptureStdout();
    Thrown e = t.thrown("java/lang/Thread.start:()V", {ref(thread)});
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(e.cls, "java/lang/IllegalStateException");
    // The exception has an empty message, and the log line below is still written.
    EXPECT_EQ(e.message, "");
    EXPECT_NE(log.find("[Native] java/lang/Thread.start (ThreadObj="), std::string::npos) << log;
}

}  // namespace
}  // namespace vt::test
