// java.util natives: Vector and its live enumeration, the insertion-ordered Hashtable, Random.
#include "JavaRandom.h"
#include "NativeSupport.h"
#include "NativeTestVm.h"

namespace vt::test {
namespace {

// Fixture with one NativeTestVm per test; its helpers build objects through the natives
// themselves, so each object goes through the same constructor call a game would make.
class UtilNativesTest : public ::testing::Test {
protected:
    NativeTestVm t;

    // Allocates a Vector, runs its no-argument constructor, then appends n Strings with text "e";
    // the cast to Vec lets tests read items directly.
    Vec* vectorOf(int n) {
        Vec* v = static_cast<Vec*>(t.make("java/util/Vector"));
        t.call("java/util/Vector.<init>:()V", {ref(v)});
        for (int k = 0; k < n; ++k) t.call("java/util/Vector.addElement:(Ljava/lang/Object;)V", {ref(v), t.str("e")});
        return v;
    }
    Object* table() {
        Object* h = t.make("java/util/Hashtable");
        t.call("java/util/Hashtable.<init>:()V", {ref(h)});
        return h;
    }
    Value put(Object* h, Value key, Value value) {
        return t.call("java/util/Hashtable.put:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                      {ref(h), key, value});
    }
    Value get(Object* h, Value key) {
        return t.call("java/util/Hashtable.get:(Ljava/lang/Object;)Ljava/lang/Object;", {ref(h), key});
    }
};

// Index 5 equals the size, so elementAt and removeElementAt reject it, while insertElementAt
// accepts the size (see VectorEditing) and fails only at 6; each message is the index as text,
// except setSize(-1), whose message is empty.
TEST_F(UtilNativesTest, VectorIndexErrorsCarryTheIndex) {
    Vec* v = vectorOf(5);
    struct Case {
        const char* key;
        std::vector<Value> extra;
        const char* message;
    } cases[] = {
        {"java/util/Vector.elementAt:(I)Ljava/lang/Object;", {i32(5)}, "5"},
        {"java/util/Vector.elementAt:(I)Ljava/lang/Object;", {i32(-1)}, "-1"},
        {"java/util/Vector.removeElementAt:(I)V", {i32(5)}, "5"},
        {"java/util/Vector.insertElementAt:(Ljava/lang/Object;I)V", {ref(nullptr), i32(6)}, "6"},
        {"java/util/Vector.insertElementAt:(Ljava/lang/Object;I)V", {ref(nullptr), i32(-1)}, "-1"},
        {"java/util/Vector.setSize:(I)V", {i32(-1)}, ""},
    };
    // Cases pass one or two arguments after the receiver, so the argument list is built from the
    // case's count.
    for (const Case& c : cases) {
        Thrown e;
        if (c.extra.size() == 1) e = t.thrown(c.key, {ref(v), c.extra[0]});
        else e = t.thrown(c.key, {ref(v), c.extra[0], c.extra[1]});
        EXPECT_EQ(e.cls, "java/lang/ArrayIndexOutOfBoundsException") << c.key;
        EXPECT_EQ(e.message, c.message) << c.key;
    }
    // None of the failing calls changed the vector: it still holds its five elements.
    EXPECT_EQ(v->items.size(), 5u);
    // A negative capacity raises IllegalArgumentException, not the index exception above.
    Thrown e = t.thrown("java/util/Vector.<init>:(I)V", {ref(v), i32(-3)});
    EXPECT_EQ(e.cls, "java/lang/IllegalArgumentException");
    EXPECT_EQ(e.message, "");
}

TEST_F(UtilNativesTest, VectorEditing) {
    Vec* v = vectorOf(0);
    Object* a = t.make("java/lang/Object");
    Object* b = t.make("java/lang/Object");
    t.call("java/util/Vector.addElement:(Ljava/lang/Object;)V", {ref(v), ref(a)});
    // After one add the size is 1, so inserting at 1 appends; the next insert puts a null at the
    // front, giving {null, a, b}.
    t.call("java/util/Vector.insertElementAt:(Ljava/lang/Object;I)V", {ref(v), ref(b), i32(1)});  // == size: appends
    t.call("java/util/Vector.insertElementAt:(Ljava/lang/Object;I)V", {ref(v), ref(nullptr), i32(0)});
    EXPECT_EQ(v->items, (std::vector<Object*>{nullptr, a, b}));
    t.call("java/util/Vector.removeElementAt:(I)V", {ref(v), i32(1)});
    EXPECT_EQ(v->items, (std::vector<Object*>{nullptr, b}));
    // Growing pads with nulls; shrinking to 1 then drops b and both padding nulls.
    t.call("java/util/Vector.setSize:(I)V", {ref(v), i32(4)});
    EXPECT_EQ(v->items, (std::vector<Object*>{nullptr, b, nullptr, nullptr}));
    t.call("java/util/Vector.setSize:(I)V", {ref(v), i32(1)});
    EXPECT_EQ(t.call("java/util/Vector.size:()I", {ref(v)}).i, 1);
    // removeAllElements followed by trimToSize leaves the size at 0.
    t.call("java/util/Vector.removeAllElements:()V", {ref(v)});
    t.call("java/util/Vector.trimToSize:()V", {ref(v)});
    EXPECT_EQ(t.call("java/util/Vector.size:()I", {ref(v)}).i, 0);
}

TEST_F(UtilNativesTest, IndexOfMatchesIdentityOrStringContents) {
    Vec* v = vectorOf(0);
    Object* game = t.make("java/lang/Object");
    // Layout: null at 0, "abc" at 1, game at 2, a second "abc" at 3; indexOf reports the first
    // match, so a fresh "abc" finds 1, not 3.
    for (Value e : {ref(nullptr), t.str("abc"), ref(game), t.str("abc")}) {
        t.call("java/util/Vector.addElement:(Ljava/lang/Object;)V", {ref(v), e});
    }
    const char* indexOf = "java/util/Vector.indexOf:(Ljava/lang/Object;)I";
    EXPECT_EQ(t.call(indexOf, {ref(v), t.str("abc")}).i, 1);   // another String object, same text
    EXPECT_EQ(t.call(indexOf, {ref(v), ref(game)}).i, 2);
    EXPECT_EQ(t.call(indexOf, {ref(v), ref(nullptr)}).i, 0);
    // Strings match only on whole text: "ab" is not a match for "abc", and an unrelated Object
    // finds nothing.
    EXPECT_EQ(t.call(indexOf, {ref(v), t.str("ab")}).i, -1);
    EXPECT_EQ(t.call(indexOf, {ref(v), ref(t.make("java/lang/Object"))}).i, -1);
}

// The enumeration reads the vector on each call rather than a copy, so an element added after
// elements() is still seen.
TEST_F(UtilNativesTest, EnumerationIsALiveView) {
    Vec* v = vectorOf(0);
    Value e = t.call("java/util/Vector.elements:()Ljava/util/Enumeration;", {ref(v)});
    ASSERT_EQ(e.ref->cls->name, "java/util/VectorEnumeration");
    const char* more = "java/util/VectorEnumeration.hasMoreElements:()Z";
    const char* next = "java/util/VectorEnumeration.nextElement:()Ljava/lang/Object;";
    EXPECT_EQ(t.call(more, {e}).i, 0);
    Value x = t.str("x");
    t.call("java/util/Vector.addElement:(Ljava/lang/Object;)V", {ref(v), x});
    EXPECT_EQ(t.call(more, {e}).i, 1);
    EXPECT_EQ(t.call(next, {e}).ref, x.ref);
    EXPECT_EQ(t.call(more, {e}).i, 0);

    // Past the end: NoSuchElementException, which the game's own files supply.
    t.addGameClass("java/util/NoSuchElementException", "java/lang/RuntimeException");
    Thrown thrown = t.thrown(next, {e});
    EXPECT_EQ(thrown.cls, "java/util/NoSuchElementException");
    EXPECT_EQ(thrown.message, "");
}

// With no such class registered, nextElement ends the process with exit code 2 and prints a
// message naming the missing class.
TEST(UtilNativesDeathTest, NoSuchElementWithoutTheGameClassIsFatal) {
    NativeTestVm t;
    Object* v = t.make("java/util/Vector");
    Value e = t.call("java/util/Vector.elements:()Ljava/util/Enumeration;", {ref(v)});
    EXPECT_EXIT(t.call("java/util/VectorEnumeration.nextElement:()Ljava/lang/Object;", {e}),
                testing::ExitedWithCode(2), "classe não encontrada: java/util/NoSuchElementException");
}

// The second put uses a different String with the same text: it replaces the value, returns x and
// leaves one entry.
TEST_F(UtilNativesTest, HashtableKeysMatchByStringContents) {
    Object* h = table();
    Value x = t.str("x");
    Value y = t.str("y");
    EXPECT_EQ(put(h, t.str("a"), x).ref, nullptr);
    EXPECT_EQ(put(h, t.str("a"), y).ref, x.ref);   // a different String of the same text
    EXPECT_EQ(static_cast<HashtableObj*>(h)->entries.size(), 1u);
    EXPECT_EQ(get(h, t.str("a")).ref, y.ref);
    // get with a null key answers null, while put rejects a null in either position (loop at 179).
    EXPECT_EQ(get(h, ref(nullptr)).ref, nullptr);
    EXPECT_EQ(t.call("java/util/Hashtable.containsKey:(Ljava/lang/Object;)Z", {ref(h), t.str("a")}).i, 1);
    EXPECT_EQ(t.call("java/util/Hashtable.containsKey:(Ljava/lang/Object;)Z", {ref(h), t.str("b")}).i, 0);

    // Game objects are keys by identity only.
    Object* k1 = t.make("java/lang/Object");
    Object* k2 = t.make("java/lang/Object");
    put(h, ref(k1), x);
    EXPECT_EQ(get(h, ref(k1)).ref, x.ref);
    EXPECT_EQ(get(h, ref(k2)).ref, nullptr);

    // One call puts null as the key and the other puts it as the value; each must raise
    // NullPointerException.
    for (Value bad : {ref(nullptr)}) {
        EXPECT_EQ(t.thrown("java/util/Hashtable.put:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                           {ref(h), bad, x}).cls, "java/lang/NullPointerException");
        EXPECT_EQ(t.thrown("java/util/Hashtable.put:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                           {ref(h), x, bad}).cls, "java/lang/NullPointerException");
    }
}

TEST_F(UtilNativesTest, HashtableKeepsInsertionOrder) {
    Object* h = table();
    const char* isEmpty = "java/util/Hashtable.isEmpty:()Z";
    const char* remove = "java/util/Hashtable.remove:(Ljava/lang/Object;)Ljava/lang/Object;";
    EXPECT_EQ(t.call(isEmpty, {ref(h)}).i, 1);
    Value k1 = t.str("one"), k2 = t.str("two"), k3 = t.str("three");
    Value v1 = t.str("1"), v2 = t.str("2"), v3 = t.str("3"), v4 = t.str("4");
    put(h, k1, v1);
    put(h, k2, v2);
    put(h, k3, v3);
    // The equal-text key updates the existing entry in place; the stored key stays k2, and once
    // "one" is removed that entry moves up to index 0.
    put(h, t.str("two"), v4);   // replaced in place: position and stored key unchanged
    // The first remove returns the removed value; the repeat finds nothing and returns null.
    EXPECT_EQ(t.call(remove, {ref(h), t.str("one")}).ref, v1.ref);
    EXPECT_EQ(t.call(remove, {ref(h), t.str("one")}).ref, nullptr);
    auto& entries = static_cast<HashtableObj*>(h)->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, k2.ref);
    EXPECT_EQ(entries[0].value, v4.ref);
    EXPECT_EQ(entries[1].key, k3.ref);
    EXPECT_EQ(t.call(isEmpty, {ref(h)}).i, 0);
}

// A large table with its index answers like a plain ordered list of pairs:
// random puts (fresh and equal-text String keys, object keys), removes and
// lookups against a reference model, with the order checked throughout.
TEST_F(UtilNativesTest, LargeHashtableMatchesAnOrderedListOfPairs) {
    const char* remove = "java/util/Hashtable.remove:(Ljava/lang/Object;)Ljava/lang/Object;";
    const char* contains = "java/util/Hashtable.containsKey:(Ljava/lang/Object;)Z";
    Object* h = table();
    // 40 object keys, named "#0" to "#39" in the model.
    std::vector<Object*> objectKeys;
    for (int k = 0; k < 40; ++k) objectKeys.push_back(t.make("java/lang/Object"));
    // Erasing from the model shifts the later pairs up, which is the order the table must keep
    // after a remove.
    std::vector<std::pair<std::string, Object*>> model;  // text key ("#n" for object n), value
    auto keyFor = [&](const std::string& name) {
        // Text names get a new String on every call, so matches go by text; "#n" names reuse one
        // object, so matches go by identity.
        return name[0] == '#' ? ref(objectKeys[std::stoul(name.substr(1))]) : t.str(name.c_str());
    };
    auto find = [&](const std::string& name) {
        for (size_t k = 0; k < model.size(); ++k)
            if (model[k].first == name) return int(k);
        return -1;
    };
    // A fixed-seed linear congruential generator makes every run the same; next(n) drops the low 8
    // bits and takes the rest modulo n.
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) { seed = seed * 1103515245u + 12345u; return (seed >> 8) % n; };
    for (int step = 0; step < 4000; ++step) {
        // The first 2500 steps draw from 600 names and the rest from 300, so late steps hit
        // existing keys more often; e.g. pick 7 gives "#7" and pick 250 gives "k250".
        uint32_t pick = next(step < 2500 ? 600 : 300);
        std::string name = pick < 40 ? "#" + std::to_string(pick) : "k" + std::to_string(pick);
        int at = find(name);
        // Draws 0 and 1 put, 2 removes, 3 runs get and containsKey.
        switch (next(4)) {
            case 0: case 1: {
                Value v = t.str("v");
                Value old = put(h, keyFor(name), v);
                EXPECT_EQ(old.ref, at >= 0 ? model[size_t(at)].second : nullptr) << name;
                if (at >= 0) model[size_t(at)].second = v.ref;
                else model.emplace_back(name, v.ref);
                break;
            }
            case 2: {
                EXPECT_EQ(t.call(remove, {ref(h), keyFor(name)}).ref, at >= 0 ? model[size_t(at)].second : nullptr);
                if (at >= 0) model.erase(model.begin() + at);
                break;
            }
            default:
                EXPECT_EQ(get(h, keyFor(name)).ref, at >= 0 ? model[size_t(at)].second : nullptr) << name;
                EXPECT_EQ(t.call(contains, {ref(h), keyFor(name)}).i, at >= 0 ? 1 : 0);
        }
        // The checks come at steps 499, 999, … 3999: entries must match the model position by
        // position, with keys compared by keyMatches because the model holds text, not the stored
        // Strings.
        if (step % 500 == 499 || step == 3999) {
            auto& entries = static_cast<HashtableObj*>(h)->entries;
            ASSERT_EQ(entries.size(), model.size());
            for (size_t k = 0; k < model.size(); ++k) {
                EXPECT_EQ(entries[k].value, model[k].second);
                EXPECT_TRUE(keyMatches(entries[k].key, keyFor(model[k].first).ref));
            }
        }
    }
}

TEST_F(UtilNativesTest, RandomFollowsJavaAndChecksTheBound) {
    Rand* r = static_cast<Rand*>(t.make("java/util/Random"));
    t.call("java/util/Random.<init>:()V", {ref(r)});
    // The clock-seeded constructor leaves no bits outside the 48-bit mask.
    EXPECT_EQ(r->seed & ~JavaRandom::kMask, 0);   // a 48-bit seed from the clock

    r->seed = JavaRandom::scramble(42);  // as Java's new Random(42)
    // -1170105035 and then 3 are the first values Java's Random gives for seed 42.
    EXPECT_EQ(t.call("java/util/Random.nextInt:()I", {ref(r)}).i, -1170105035);
    EXPECT_EQ(t.call("java/util/Random.nextInt:(I)I", {ref(r), i32(10)}).i, 3);
    // With bound 1 the only possible result is 0.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.call("java/util/Random.nextInt:(I)I", {ref(r), i32(1)}).i, 0);
    // A zero or negative bound raises IllegalArgumentException with the message "n must be
    // positive".
    for (int32_t bad : {0, -5}) {
        Thrown e = t.thrown("java/util/Random.nextInt:(I)I", {ref(r), i32(bad)});
        EXPECT_EQ(e.cls, "java/lang/IllegalArgumentException");
        EXPECT_EQ(e.message, "n must be positive");
    }
}

// One native per class: each must raise NullPointerException for a null receiver.
TEST_F(UtilNativesTest, NullReceiversRaiseNullPointerException) {
    for (const char* key : {"java/util/Vector.size:()I", "java/util/Hashtable.isEmpty:()Z",
                            "java/util/Random.nextInt:()I", "java/util/VectorEnumeration.hasMoreElements:()Z"}) {
        EXPECT_EQ(t.thrown(key, {ref(nullptr)}).cls, "java/lang/NullPointerException") << key;
    }
}

}  // namespace
}  // namespace vt::test
