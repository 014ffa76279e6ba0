// String and StringBuffer natives: index errors and their messages, conversions, new objects.
#include <climits>

#include "NativeTestVm.h"

namespace vt::test {
namespace {

// Each test gets its own NativeTestVm; the helpers below build char arrays, Strings and
// StringBuffers on it.
class StringNativesTest : public ::testing::Test {
protected:
    NativeTestVm t;

    // Converts a returned String reference to UTF-8 for comparison.
    std::string text(Value v) { return getStrUtf8(v.ref); }
    // Builds a char[] holding the UTF-16 code units of s, one per element.
    Value chars(const std::u16string& s) {
        Array* c = t.vm.newArray('C', int32_t(s.size()));
        for (size_t k = 0; k < s.size(); ++k) c->chars()[k] = uint16_t(s[k]);
        return ref(c);
    }
    // Creates an empty String, then calls the constructor key with that String as receiver,
    // followed by args. Constructors return void, so the receiver itself is returned. The switch
    // exists because t.call takes a braced list of fixed size; the default case passes the
    // receiver plus three arguments.
    Value newString(const char* key, std::initializer_list<Value> args) {
        Object* s = t.make("java/lang/String");
        std::vector<Value> all{ref(s)};
        all.insert(all.end(), args);
        switch (all.size()) {
        case 2: t.call(key, {all[0], all[1]}); break;
        case 3: t.call(key, {all[0], all[1], all[2]}); break;
        default: t.call(key, {all[0], all[1], all[2], all[3]}); break;
        }
        return ref(s);
    }
    // Builds the buffer through its String constructor, as game code would.
    Object* buffer(const char* init) {
        Object* sb = t.make("java/lang/StringBuffer");
        t.call("java/lang/StringBuffer.<init>:(Ljava/lang/String;)V", {ref(sb), t.str(init)});
        return sb;
    }
};

// charAt and substring(I) report the offending index as decimal text. substring(II) and the
// StringBuffer methods report an empty message.
TEST_F(StringNativesTest, IndexErrorsAndTheirMessages) {
    Value s = t.str("abcde");
    struct Case {
        const char* key;
        std::vector<Value> args;
        const char* message;
    } cases[] = {
        {"java/lang/String.charAt:(I)C", {i32(5)}, "5"},
        {"java/lang/String.charAt:(I)C", {i32(-1)}, "-1"},
        {"java/lang/String.substring:(I)Ljava/lang/String;", {i32(6)}, "6"},
        {"java/lang/String.substring:(I)Ljava/lang/String;", {i32(-2)}, "-2"},
        {"java/lang/String.substring:(II)Ljava/lang/String;", {i32(-1), i32(2)}, ""},
        {"java/lang/String.substring:(II)Ljava/lang/String;", {i32(3), i32(2)}, ""},
        {"java/lang/String.substring:(II)Ljava/lang/String;", {i32(0), i32(6)}, ""},
    };
    for (const Case& c : cases) {
        // The argument count chooses which fixed-size call list to build.
        Thrown e = c.args.size() == 1 ? t.thrown(c.key, {s, c.args[0]}) : t.thrown(c.key, {s, c.args[0], c.args[1]});
        EXPECT_EQ(e.cls, "java/lang/StringIndexOutOfBoundsException") << c.key;
        EXPECT_EQ(e.message, c.message) << c.key;
    }
    Object* sb = buffer("abcde");
    Thrown e = t.thrown("java/lang/StringBuffer.charAt:(I)C", {ref(sb), i32(5)});
    EXPECT_EQ(e.cls, "java/lang/StringIndexOutOfBoundsException");
    EXPECT_EQ(e.message, "");
    EXPECT_EQ(t.thrown("java/lang/StringBuffer.setCharAt:(IC)V", {ref(sb), i32(-1), i32('x')}).message, "");
}

TEST_F(StringNativesTest, Searching) {
    Value s = t.str("banana");
    EXPECT_EQ(t.call("java/lang/String.indexOf:(I)I", {s, i32('n')}).i, 2);
    // Only the low 16 bits are kept: 0x1006E becomes 0x6E, which is 'n', found at index 2.
    EXPECT_EQ(t.call("java/lang/String.indexOf:(I)I", {s, i32(0x1006E)}).i, 2);  // taken as 16 bits
    EXPECT_EQ(t.call("java/lang/String.indexOf:(I)I", {s, i32('z')}).i, -1);
    EXPECT_EQ(t.call("java/lang/String.indexOf:(Ljava/lang/String;)I", {s, t.str("nan")}).i, 2);
    // An empty needle matches at index 0.
    EXPECT_EQ(t.call("java/lang/String.indexOf:(Ljava/lang/String;)I", {s, t.str("")}).i, 0);
    EXPECT_EQ(t.call("java/lang/String.indexOf:(Ljava/lang/String;)I", {s, t.str("bananas")}).i, -1);
    EXPECT_EQ(t.call("java/lang/String.startsWith:(Ljava/lang/String;)Z", {s, t.str("ban")}).i, 1);
    EXPECT_EQ(t.call("java/lang/String.startsWith:(Ljava/lang/String;)Z", {s, t.str("bananas")}).i, 0);
    EXPECT_EQ(t.call("java/lang/String.endsWith:(Ljava/lang/String;)Z", {s, t.str("ana")}).i, 1);
    EXPECT_EQ(t.call("java/lang/String.endsWith:(Ljava/lang/String;)Z", {s, t.str("xbanana")}).i, 0);
    EXPECT_EQ(t.call("java/lang/String.compareTo:(Ljava/lang/String;)I", {t.str("az"), t.str("aa")}).i, 1);
    // "banana" against its prefix "ban" gives the length difference, 6 - 3 = 3.
    EXPECT_EQ(t.call("java/lang/String.compareTo:(Ljava/lang/String;)I", {s, t.str("ban")}).i, 3);
    // A null receiver or a null argument throws NullPointerException for each of these methods.
    for (const char* key : {"java/lang/String.indexOf:(Ljava/lang/String;)I", "java/lang/String.endsWith:(Ljava/lang/String;)Z",
                            "java/lang/String.startsWith:(Ljava/lang/String;)Z",
                            "java/lang/String.compareTo:(Ljava/lang/String;)I",
                            "java/lang/String.concat:(Ljava/lang/String;)Ljava/lang/String;"}) {
        EXPECT_EQ(t.thrown(key, {s, ref(nullptr)}).cls, "java/lang/NullPointerException") << key;
        EXPECT_EQ(t.thrown(key, {ref(nullptr), s}).cls, "java/lang/NullPointerException") << key;
    }
    EXPECT_EQ(t.call("java/lang/String.equals:(Ljava/lang/Object;)Z", {s, t.str("banana")}).i, 1);
    // equals with null returns false instead of throwing.
    EXPECT_EQ(t.call("java/lang/String.equals:(Ljava/lang/Object;)Z", {s, ref(nullptr)}).i, 0);
}

TEST_F(StringNativesTest, TransformsMakeNewStrings) {
    Value s = t.str(" Ação b ");
    Value up = t.call("java/lang/String.toUpperCase:()Ljava/lang/String;", {s});
    // Only the ASCII letters change: ç and ã stay as they are.
    EXPECT_EQ(text(up), " AçãO B ");
    EXPECT_EQ(text(t.call("java/lang/String.toLowerCase:()Ljava/lang/String;", {s})), " ação b ");
    EXPECT_EQ(text(t.call("java/lang/String.trim:()Ljava/lang/String;", {s})), "Ação b");
    EXPECT_EQ(text(t.call("java/lang/String.replace:(CC)Ljava/lang/String;", {s, i32(' '), i32('_')})), "_Ação_b_");
    EXPECT_EQ(text(t.call("java/lang/String.concat:(Ljava/lang/String;)Ljava/lang/String;", {s, t.str("!")})),
              " Ação b !");
    // " Ação b " is 8 code units, and units 1 to 4 spell "Ação".
    EXPECT_EQ(text(t.call("java/lang/String.substring:(II)Ljava/lang/String;", {s, i32(1), i32(5)})), "Ação");
    // A start equal to the length (8) gives an empty string, not an exception.
    EXPECT_EQ(text(t.call("java/lang/String.substring:(I)Ljava/lang/String;", {s, i32(8)})), "");

    // Unchanged text still comes back as a new object.
    Value plain = t.str("abc");
    // trim, toLowerCase and substring(0) leave "abc" unchanged, yet each still returns a different
    // object.
    EXPECT_NE(t.call("java/lang/String.trim:()Ljava/lang/String;", {plain}).ref, plain.ref);
    EXPECT_NE(t.call("java/lang/String.toLowerCase:()Ljava/lang/String;", {plain}).ref, plain.ref);
    EXPECT_NE(t.call("java/lang/String.substring:(I)Ljava/lang/String;", {plain, i32(0)}).ref, plain.ref);
}

TEST_F(StringNativesTest, ValueOf) {
    EXPECT_EQ(text(t.call("java/lang/String.valueOf:(I)Ljava/lang/String;", {i32(INT_MIN)})), "-2147483648");
    // The chars are UTF-16 units; é converts to two UTF-8 bytes in the text.
    EXPECT_EQ(text(t.call("java/lang/String.valueOf:([C)Ljava/lang/String;", {chars(u"hé")})), "hé");
    const char* ofObject = "java/lang/String.valueOf:(Ljava/lang/Object;)Ljava/lang/String;";
    EXPECT_EQ(text(t.call(ofObject, {ref(nullptr)})), "null");
    Value s = t.str("same");
    // A String argument comes back as the very same reference.
    EXPECT_EQ(t.call(ofObject, {s}).ref, s.ref);
    // A game object gives its internal class name; its toString is not called.
    ClassInfo* game = t.addGameClass("rpg/a", "java/lang/Object");
    EXPECT_EQ(text(t.call(ofObject, {ref(t.vm.newObject(game))})), "rpg/a");
}

TEST_F(StringNativesTest, ConstructorsAndConversions) {
    const char* fromBytes = "java/lang/String.<init>:([B)V";
    // The bytes 0xC3 0xA9 decode as UTF-8 to one character, é.
    EXPECT_EQ(text(newString(fromBytes, {t.bytes({'o', 0xC3, 0xA9})})), "oé");
    EXPECT_EQ(text(newString("java/lang/String.<init>:([BLjava/lang/String;)V",
                             {t.bytes({0xC3, 0xA9}), t.str("ISO-8859-1")})), "é");   // always UTF-8
    // Offset 1 with count 2 over "abc" gives "bc".
    EXPECT_EQ(text(newString("java/lang/String.<init>:([BII)V", {t.bytes({'a', 'b', 'c'}), i32(1), i32(2)})), "bc");
    EXPECT_EQ(text(newString("java/lang/String.<init>:([C)V", {chars(u"xyz")})), "xyz");
    // For the char form the arguments are also offset and count: offset 2, count 1 gives "z".
    EXPECT_EQ(text(newString("java/lang/String.<init>:([CII)V", {chars(u"xyz"), i32(2), i32(1)})), "z");
    EXPECT_EQ(text(newString("java/lang/String.<init>:(Ljava/lang/String;)V", {t.str("copy")})), "copy");

    Object* s = t.make("java/lang/String");
    // The rows are a negative offset, a negative count, and 2 + 2 = 4 past a length of 3. Each row
    // throws, so the same String receiver can be reused.
    for (auto [off, len] : {std::pair{-1, 1}, {0, -1}, {2, 2}}) {
        Thrown e = t.thrown("java/lang/String.<init>:([BII)V", {ref(s), t.bytes({1, 2, 3}), i32(off), i32(len)});
        EXPECT_EQ(e.cls, "java/lang/StringIndexOutOfBoundsException");
        EXPECT_EQ(e.message, "");
        e = t.thrown("java/lang/String.<init>:([CII)V", {ref(s), chars(u"abc"), i32(off), i32(len)});
        EXPECT_EQ(e.cls, "java/lang/StringIndexOutOfBoundsException");
    }
    EXPECT_EQ(t.thrown("java/lang/String.<init>:(Ljava/lang/String;)V", {ref(s), ref(nullptr)}).cls,
              "java/lang/NullPointerException");

    // getBytes encodes as UTF-8: é becomes 0xC3 0xA9 after 'a'.
    Value bytes = t.call("java/lang/String.getBytes:()[B", {t.str("aé")});
    EXPECT_EQ(NativeTestVm::contents(bytes), (std::vector<uint8_t>{'a', 0xC3, 0xA9}));
    Value array = t.call("java/lang/String.toCharArray:()[C", {t.str("hé")});
    Array* c = static_cast<Array*>(array.ref);
    // toCharArray gives UTF-16 units, so "hé" is 2 elements and é is the single unit 0xE9.
    ASSERT_EQ(c->length, 2);
    EXPECT_EQ(c->elemType, 'C');
    EXPECT_EQ(c->chars()[1], 0xE9);
}

// A String made empty and filled by its constructor is charged its text,
// buffer and allocator overhead included, as a String made with its text is.
TEST_F(StringNativesTest, ConstructedStringsAreChargedTheirText) {
    struct Case {
        const char* key;
        Value source;
    } cases[] = {
        {"java/lang/String.<init>:([B)V", ref(t.vm.newArray('B', 300))},
        {"java/lang/String.<init>:([C)V", ref(t.vm.newArray('C', 300))},
        {"java/lang/String.<init>:(Ljava/lang/String;)V", t.str(std::string(300, 'x').c_str())},
    };
    // Every source is 300 elements long, whether bytes, chars or text.
    for (const Case& c : cases) {
        Object* s = t.make("java/lang/String");
        // allocatedBytes is read after make, so the difference counts only what the constructor
        // adds.
        uint64_t before = t.vm.allocatedBytes;
        t.call(c.key, {ref(s), c.source});
        EXPECT_EQ(t.vm.allocatedBytes - before, s->heapBytes() - 48) << c.key;
        EXPECT_GT(s->heapBytes(), 48u + 600u) << c.key;
        // Each constructed String must match the size of a 300-character String made directly. The
        // zero bytes and zero chars of the fresh arrays each become one character apiece.
        EXPECT_EQ(s->heapBytes(), t.vm.newStrUtf8(std::string(300, 'x'))->heapBytes()) << c.key;
    }
}

TEST_F(StringNativesTest, BufferEditing) {
    Object* sb = buffer("ab");
    t.call("java/lang/StringBuffer.append:([C)Ljava/lang/StringBuffer;", {ref(sb), chars(u"cd")});
    // Only the low 16 bits are appended: 0x10065 becomes 0x65, which is 'e'.
    t.call("java/lang/StringBuffer.append:(C)Ljava/lang/StringBuffer;", {ref(sb), i32(0x10065)});   // 16 bits
    t.call("java/lang/StringBuffer.append:(I)Ljava/lang/StringBuffer;", {ref(sb), i32(-12)});
    // A null String argument and a null Object argument each append the text "null".
    t.call("java/lang/StringBuffer.append:(Ljava/lang/String;)Ljava/lang/StringBuffer;", {ref(sb), ref(nullptr)});
    Value r = t.call("java/lang/StringBuffer.append:(Ljava/lang/Object;)Ljava/lang/StringBuffer;",
                     {ref(sb), ref(nullptr)});
    // append returns its receiver, which allows chained calls.
    EXPECT_EQ(r.ref, sb);
    auto contents = [&] { return text(t.call("java/lang/StringBuffer.toString:()Ljava/lang/String;", {ref(sb)})); };
    // The buffer holds "ab" + "cd" + "e" + "-12" + "null" + "null".
    EXPECT_EQ(contents(), "abcde-12nullnull");

    t.call("java/lang/StringBuffer.setCharAt:(IC)V", {ref(sb), i32(0), i32('A')});
    EXPECT_EQ(t.call("java/lang/StringBuffer.charAt:(I)C", {ref(sb), i32(0)}).i, 'A');
    // Indices 5 to 7 hold "-12"; the end index 8 is exclusive.
    t.call("java/lang/StringBuffer.delete:(II)Ljava/lang/StringBuffer;", {ref(sb), i32(5), i32(8)});
    EXPECT_EQ(contents(), "Abcdenullnull");
    // An end of 99 is cut down to the length of 13, so everything from index 5 on is removed.
    t.call("java/lang/StringBuffer.delete:(II)Ljava/lang/StringBuffer;", {ref(sb), i32(5), i32(99)});  // end clamped
    EXPECT_EQ(contents(), "Abcde");
    // An empty range at the end removes nothing and is not an error.
    t.call("java/lang/StringBuffer.delete:(II)Ljava/lang/StringBuffer;", {ref(sb), i32(5), i32(5)});
    EXPECT_EQ(t.call("java/lang/StringBuffer.length:()I", {ref(sb)}).i, 5);
    // The rows are a negative start, a start after the end, and a start of 6 past the length of 5.
    for (auto [start, end] : {std::pair{-1, 2}, {3, 2}, {6, 7}}) {
        Thrown e = t.thrown("java/lang/StringBuffer.delete:(II)Ljava/lang/StringBuffer;", {ref(sb), i32(start), i32(end)});
        EXPECT_EQ(e.cls, "java/lang/StringIndexOutOfBoundsException");
        EXPECT_EQ(e.message, "");
    }

    Value dst = chars(u"......");
    // Characters 1 to 3, "bcd", land in dst[2..4].
    t.call("java/lang/StringBuffer.getChars:(II[CI)V", {ref(sb), i32(1), i32(4), dst, i32(2)});
    EXPECT_EQ(static_cast<Array*>(dst.ref)->chars()[2], 'b');
    EXPECT_EQ(static_cast<Array*>(dst.ref)->chars()[4], 'd');
    // A source end of 6 past the length of 5 is a string index error.
    EXPECT_EQ(t.thrown("java/lang/StringBuffer.getChars:(II[CI)V", {ref(sb), i32(1), i32(6), dst, i32(0)}).cls,
              "java/lang/StringIndexOutOfBoundsException");
    // Destination faults throw the array exception instead: 3 characters at dst index 4 need index
    // 6, but dst has only 6 elements.
    Thrown e = t.thrown("java/lang/StringBuffer.getChars:(II[CI)V", {ref(sb), i32(0), i32(3), dst, i32(4)});
    EXPECT_EQ(e.cls, "java/lang/ArrayIndexOutOfBoundsException");
    EXPECT_EQ(e.message, "");
    EXPECT_EQ(t.thrown("java/lang/StringBuffer.getChars:(II[CI)V", {ref(sb), i32(0), i32(1), dst, i32(-1)}).cls,
              "java/lang/ArrayIndexOutOfBoundsException");
}

}  // namespace
}  // namespace vt::test
