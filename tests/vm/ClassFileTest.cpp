// Class-file reader and structure check: descriptors, pool layout, truncation and a table of corrupt classes.
#include <gtest/gtest.h>

#include <functional>

#include "ClassCheckSupport.h"

namespace vt {
namespace {

using test::ClassBytes;
using test::problemOf;

// Each row gives the argument slots and return slots expected. J and D count two and every other
// type one, e.g. (IJ[JLjava/lang/String;D)J gives 1+2+1+1+2=7 and returns 2. The last three rows
// are malformed text that must still give small counts.
TEST(Descriptor, SlotsOfDesc) {
    struct Case {
        const char* desc;
        int args, ret;
    } cases[] = {
        {"(IJ[JLjava/lang/String;D)J", 7, 2},
        {"()V", 0, 0},
        {"([[Ljava/lang/Object;[IZ)Ljava/lang/String;", 3, 1},
        {"(D)D", 2, 2},
        {"(BCSZF)I", 5, 1},
        {"(", 0, 0},   // malformed text: stays in bounds
        {"(L", 1, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes a call that never writes args fail the second check, even where 0
        // is expected.
        int args = -1;
        EXPECT_EQ(slotsOfDesc(c.desc, args), c.ret) << c.desc;
        EXPECT_EQ(args, c.args) << c.desc;
    }
}

// A field descriptor must be exactly one type. V, a bare [, an empty or unterminated class name,
// and two types in a row are all refused. A method descriptor needs closed parentheses holding
// only field types, then a single return type or V.
TEST(Descriptor, Grammar) {
    for (const char* ok : {"I", "[[J", "Ljava/lang/String;", "[Lrpg/a;"})
        EXPECT_TRUE(isFieldDescriptor(ok)) << ok;
    for (const char* bad : {"", "V", "Q", "L;", "Ljava/lang/String", "[", "II", "(I)V"})
        EXPECT_FALSE(isFieldDescriptor(bad)) << bad;
    for (const char* ok : {"()V", "(IJ)J", "([BLjava/lang/Object;)[I", "()Lrpg/a;"})
        EXPECT_TRUE(isMethodDescriptor(ok)) << ok;
    for (const char* bad : {"", "()", "(I", "(V)V", "()VV", "I", "(I)X", "(L;)V"})
        EXPECT_FALSE(isMethodDescriptor(bad)) << bad;
}

// A class whose method "m" runs `code` with room for four stack slots.
std::vector<uint8_t> withCode(const std::vector<uint8_t>& code, uint16_t maxLocals = 1,
                              const std::vector<ClassBytes::Exc>& exc = {},
                              const std::function<void(ClassBytes&)>& more = {}) {
    // The stack limit is fixed at 4. `more` adds its pool entries before the method's own.
    return test::methodClass(4, maxLocals, code, exc, more);
}

// Four Utf8 entries take indices 1–4, so the long takes 5 and 6, and "after" must land on 7. The
// parsed pool then shows index 6 with tag 0.
TEST(ClassFile, LongConstantTakesTwoIndices) {
    ClassBytes cb;
    for (int i = 0; i < 4; ++i) cb.utf8("u" + std::to_string(i));
    ASSERT_EQ(cb.longConst(0x123456789ALL), 5);
    ASSERT_EQ(cb.utf8("after"), 7);
    std::vector<uint8_t> bytes = cb.bytes("T");
    ParsedClass pc;
    // The returned error converts to false when parsing succeeds.
    ASSERT_FALSE(parseClassFile(bytes.data(), bytes.size(), pc));
    EXPECT_EQ(pc.cp[5].tag, kCpLong);
    EXPECT_EQ(pc.cp[5].longValue, 0x123456789ALL);
    EXPECT_EQ(pc.cp[6].tag, 0);
    EXPECT_EQ(pc.cp[7].utf8, "after");
    EXPECT_EQ(checkClass(pc), "");
}

TEST(ClassFile, RefusesBadMagicAndUnknownTag) {
    // Only the first magic byte is changed; the rest of the class is sound.
    std::vector<uint8_t> bytes = withCode({0xB1});
    bytes[0] = 0xCB;
    ParsedClass pc;
    EXPECT_EQ(parseClassFile(bytes.data(), bytes.size(), pc).kind, ClassFileError::BadMagic);

    ClassBytes cb;
    cb.raw({15, 1, 0, 1});  // MethodHandle: not supported
    bytes = cb.bytes("T");
    ParsedClass pc2;
    ClassFileError err = parseClassFile(bytes.data(), bytes.size(), pc2);
    EXPECT_EQ(err.kind, ClassFileError::UnknownTag);
    EXPECT_EQ(err.tag, 15);
}

// Every proper prefix of a sound class file is refused, never read past.
TEST(ClassFile, EveryTruncationIsRefused) {
    // The static final field with a ConstantValue means cuts also fall inside field attributes,
    // not only in the pool and code.
    std::vector<uint8_t> full = withCode({0x03, 0x3B, 0xB1}, 1, {}, [](ClassBytes& cb) {
        cb.field(0x0018, "K", "I", cb.integer(7));
    });
    // The whole file must pass, so any refusal of a prefix comes from the cut alone.
    ASSERT_EQ(problemOf(full), "");
    // n starts at 0, an empty input, and stops one byte short of the whole file.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + long(n));
        ParsedClass pc;
        EXPECT_TRUE(parseClassFile(cut.data(), cut.size(), pc)) << "prefix " << n;
    }
}

TEST(ClassCheck, AcceptsWideAndSwitchShapes) {
    // wide iload 300; pop; wide iinc 300 by -2; tableswitch with one case; return
    std::vector<uint8_t> code = {0xC4, 0x15, 0x01, 0x2C, 0x57, 0xC4, 0x84, 0x01, 0x2C, 0xFF, 0xFE,
                                 0x03,  // pc 11: iconst_0
                                 0xAA,  // pc 12: tableswitch, operands from 16
                                 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20,
                                 0xB1};  // pc 32: return
    // maxLocals 301 makes local 300 the last valid index, so both wide accesses fit.
    EXPECT_EQ(problemOf(withCode(code, 301)), "");
}

// A long or double in the last two locals fits; see the corrupt table for
// one slot further.
TEST(ClassCheck, AcceptsLongsInTheLastTwoLocals) {
    // lconst_0; lstore_1; lload_1; pop2; lconst_1; wide lstore 298; return
    EXPECT_EQ(problemOf(withCode({0x09, 0x40, 0x1F, 0x58, 0x0A, 0xC4, 0x37, 0x01, 0x2A, 0xB1}, 300)), "");
    // dconst_0; dstore 1 (fatal when run, but its local is still checked); return
    EXPECT_EQ(problemOf(withCode({0x0E, 0x39, 0x01, 0xB1}, 3)), "");
}

// make builds fresh bytes for each run. expect only has to appear somewhere in problemOf's text,
// so one matcher fits refusals from the reader, which carry a "parse: " prefix, and from the check
// alike.
struct CorruptCase {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
    const char* expect;  // part of the problem text
};

// The opcode sits at pc 1, so two padding bytes bring the operands to pc 4. The number of offsets
// is set apart from low and high, so a case can disagree with its range. Each offset is 20, and a
// return ends the code.
std::vector<uint8_t> tableswitch(int32_t deflt, int32_t low, int32_t high, size_t offsets) {
    std::vector<uint8_t> code = {0x03, 0xAA, 0, 0};  // iconst_0 at 0, tableswitch at 1, operands at 4
    ClassBytes::put4(code, uint32_t(deflt));
    ClassBytes::put4(code, uint32_t(low));
    ClassBytes::put4(code, uint32_t(high));
    for (size_t i = 0; i < offsets; ++i) ClassBytes::put4(code, 20);
    code.push_back(0xB1);
    return code;
}

// Each row builds one broken class and gives the text its refusal must contain. Most rows change
// one thing in an otherwise sound method or pool.
const CorruptCase kCorrupt[] = {
    {"operand cut by the end", [] { return withCode({0x11, 0x00}); }, "ultrapassa o fim"},
    {"falls off the end", [] { return withCode({0x03}); }, "passa do fim"},
    {"conditional branch as last", [] { return withCode({0x03, 0x99, 0x00, 0x03}); }, "passa do fim"},
    {"goto outside", [] { return withCode({0xA7, 0x00, 0x10}); }, "destino de desvio"},
    {"goto backwards before 0", [] { return withCode({0xA7, 0xFF, 0xF0}); }, "destino de desvio"},
    {"goto into an operand",
     [] { return withCode({0x11, 0x00, 0x05, 0x57, 0xA7, 0xFF, 0xFD}); }, "destino de desvio"},
    {"goto_w outside", [] { return withCode({0xC8, 0x7F, 0, 0, 0}); }, "destino de desvio"},
    {"tableswitch default outside", [] { return withCode(tableswitch(100, 0, 0, 1)); }, "destino de desvio"},
    {"tableswitch high below low", [] { return withCode(tableswitch(20, 5, 4, 0)); }, "invertidos"},
    {"tableswitch huge range", [] { return withCode(tableswitch(20, INT32_MIN, INT32_MAX, 1)); },
     "ultrapassa o fim"},
    {"tableswitch cut", [] { return withCode({0x03, 0xAA, 0, 0, 0, 0}); }, "ultrapassa o fim"},
    {"lookupswitch pairs cut",
     [] {
         // The lookupswitch at pc 1 pads to pc 4, then gives default 12 and a count of 5 pairs,
         // but no pair bytes follow.
         std::vector<uint8_t> code = {0x03, 0xAB, 0, 0, 0, 0, 0, 12, 0, 0, 0, 5};
         return withCode(code);
     },
     "ultrapassa o fim"},
    {"ldc index beyond pool", [] { return withCode({0x12, 0xFF, 0xB1}); }, "constant pool"},
    {"ldc of a method ref",
     [] {
         std::vector<uint8_t> code = {0x12, 0, 0xB1};
         return withCode(code, 1, {}, [](ClassBytes& cb) { cb.methodRef("T", "m", "()V"); });
     },
     "constant pool"},
    {"ldc2_w of an int",
     [] {
         // The int takes index 1, the entry ldc2_w names, and an int is not a long or a double.
         return withCode({0x14, 0, 1, 0x58, 0xB1}, 1, {}, [](ClassBytes& cb) { cb.integer(3); });
     },
     "constant pool"},
    {"getstatic of a method ref",
     [] {
         return withCode({0xB2, 0, 0, 0xB1}, 1, {}, [](ClassBytes& cb) {
             uint16_t i = cb.methodRef("T", "m", "()V");
             (void)i;
         });
     },
     "constant pool"},
    {"invokestatic of a field ref",
     [] {
         return withCode({0xB8, 0, 0, 0xB1}, 1, {}, [](ClassBytes& cb) { cb.fieldRef("T", "f", "I"); });
     },
     "constant pool"},
    {"new of a Utf8", [] { return withCode({0xBB, 0, 1, 0x57, 0xB1}, 1, {}, [](ClassBytes& cb) { cb.utf8("x"); }); },
     "constant pool"},
    {"iload beyond maxLocals", [] { return withCode({0x15, 0x05, 0x57, 0xB1}); }, "variável local"},
    {"lload_0 needs two locals", [] { return withCode({0x1E, 0x58, 0xB1}); }, "variável local"},
    {"wide iload beyond maxLocals", [] { return withCode({0xC4, 0x15, 0x01, 0x2C, 0x57, 0xB1}); },
     "variável local"},
    {"lstore_1 in the last local", [] { return withCode({0x09, 0x40, 0xB1}, 2); }, "variável local"},
    {"lload in the last local", [] { return withCode({0x16, 0x02, 0x58, 0xB1}, 3); }, "variável local"},
    {"dstore in the last local", [] { return withCode({0x0E, 0x39, 0x00, 0xB1}, 1); }, "variável local"},
    {"wide lstore in the last local", [] { return withCode({0x09, 0xC4, 0x37, 0x01, 0x2B, 0xB1}, 300); },
     "variável local"},
    {"wide lload past maxLocals", [] { return withCode({0xC4, 0x16, 0xFF, 0xFF, 0x58, 0xB1}, 300); },
     "variável local"},
    {"astore_3 beyond maxLocals", [] { return withCode({0x01, 0x4E, 0xB1}, 3); }, "variável local"},
    {"iinc beyond maxLocals", [] { return withCode({0x84, 0x01, 0x01, 0xB1}); }, "variável local"},
    {"wide iinc beyond maxLocals", [] { return withCode({0xC4, 0x84, 0x00, 0x01, 0x00, 0x01, 0xB1}); },
     "variável local"},
    {"ret beyond maxLocals", [] { return withCode({0xA9, 0x01}); }, "variável local"},
    {"wide ret beyond maxLocals", [] { return withCode({0xC4, 0xA9, 0x00, 0x01}); }, "variável local"},
    {"wide cut", [] { return withCode({0xC4}); }, "wide"},
    {"wide iinc cut", [] { return withCode({0xC4, 0x84, 0x00, 0x00, 0x01}); }, "ultrapassa"},
    {"newarray bad type", [] { return withCode({0x03, 0xBC, 0x03, 0x57, 0xB1}); }, "newarray"},
    {"multianewarray zero dims",
     [] { return withCode({0xC5, 0, 2, 0, 0x57, 0xB1}, 1, {}, [](ClassBytes& cb) { cb.cls("[[I"); }); },
     "dimens"},
    {"handler outside code", [] { return withCode({0x00, 0xB1}, 1, {{0, 1, 9, 0}}); }, "exceções"},
    {"empty handler range", [] { return withCode({0x00, 0xB1}, 1, {{1, 1, 0, 0}}); }, "exceções"},
    {"range end past code", [] { return withCode({0x00, 0xB1}, 1, {{0, 3, 0, 0}}); }, "exceções"},
    {"range into an operand", [] { return withCode({0x10, 0x01, 0x57, 0xB1}, 1, {{1, 3, 3, 0}}); },
     "exceções"},
    {"catch type not a class",
     [] { return withCode({0x00, 0xB1}, 1, {{0, 1, 1, 1}}, [](ClassBytes& cb) { cb.utf8("x"); }); },
     "exceções"},
    {"maxLocals below arguments",
     [] {
         // A static method taking an int and a long needs 1+2=3 locals, but only 2 are given.
         ClassBytes cb;
         cb.method(0x0009, "m", "(IJ)V", 1, 2, {0xB1});
         return cb.bytes("T");
     },
     "maxLocals"},
    {"instance method without room for this",
     [] {
         // Flags 0x0001 without the static bit need local 0 for this, but maxLocals is 0.
         ClassBytes cb;
         cb.method(0x0001, "m", "()V", 1, 0, {0xB1});
         return cb.bytes("T");
     },
     "maxLocals"},
    {"class entry naming an int",
     [] {
         ClassBytes cb;
         uint16_t i = cb.integer(1);
         // This is a class entry (tag 7) whose name index is the int entry. Only the low byte is
         // set, which is enough while i is below 256.
         cb.raw({7, 0, uint8_t(i)});
         return cb.bytes("T");
     },
     "constant pool"},
    {"method ref with a field descriptor",
     [] {
         ClassBytes cb;
         // This method ref carries the field descriptor "I".
         cb.methodRef("T", "m", "I");
         return cb.bytes("T");
     },
     "constant pool"},
    {"field ref with a method descriptor",
     [] {
         ClassBytes cb;
         cb.fieldRef("T", "f", "()V");
         return cb.bytes("T");
     },
     "constant pool"},
    {"name-and-type beyond pool",
     [] {
         ClassBytes cb;
         // The name-and-type entry names indices 0x7F00 and 0x7F01, far beyond this small pool.
         cb.raw({12, 0x7F, 0, 0x7F, 1});
         return cb.bytes("T");
     },
     "constant pool"},
    {"string naming a class entry",
     [] {
         ClassBytes cb;
         uint16_t c = cb.cls("T");
         // A string entry (tag 8) whose index names the class entry instead of a Utf8.
         cb.raw({8, 0, uint8_t(c)});
         return cb.bytes("T");
     },
     "constant pool"},
    {"bad field descriptor",
     [] {
         ClassBytes cb;
         // "Q" is not a descriptor, as the Grammar test also expects.
         cb.field(0, "f", "Q");
         return cb.bytes("T");
     },
     "descritor de campo"},
    {"bad method descriptor",
     [] {
         ClassBytes cb;
         // The flags include abstract, so no Code is written, and "(I" lacks its closing
         // parenthesis and return type.
         cb.abstractMethod(0x0401, "m", "(I");
         return cb.bytes("T");
     },
     "descritor de método"},
    {"ConstantValue beyond pool",
     [] {
         ClassBytes cb;
         // 0x7FFF lies far past the pool. field() writes it without any check.
         cb.field(0x0018, "K", "I", 0x7FFF);
         return cb.bytes("T");
     },
     "ConstantValue"},
    {"super naming a Utf8",
     [] {
         ClassBytes cb;
         std::vector<uint8_t> b = cb.bytes("T", "java/lang/Object");
         // The super index is the last pool entry; point it one lower, at its Utf8.
         size_t at = b.size() - 2 /*attrs*/ - 2 /*methods*/ - 2 /*fields*/ - 2 /*ifaces*/ - 2;
         b[at + 1] = uint8_t(b[at + 1] - 1);
         return b;
     },
     "superclasse"},
    {"code length zero",
     [] { return withCode({}); },
     "tamanho de código"},
    {"Code attribute length wrong",
     [] {
         std::vector<uint8_t> b = withCode({0xB1});
         // The Code attribute is the last thing before the class attribute count:
         // code(1) exc count(2) attr count(2) class attrs(2); its length field
         // sits 4+2+2+4 bytes before the code byte.
         size_t codeAt = b.size() - 2 - 2 - 2 - 1;
         // This steps back past code_length (4), max_locals (2), max_stack (2) and the attribute
         // length itself (4), to the start of that length.
         size_t lenAt = codeAt - 4 - 2 - 2 - 4;
         // Adding one to the low byte claims one byte more than the attribute holds.
         b[lenAt + 3] = uint8_t(b[lenAt + 3] + 1);
         // The extra zero keeps the file long enough to read by the inflated length, so the
         // refusal names the wrong length rather than a truncated file.
         b.push_back(0);
         return b;
     },
     "Code com tamanho errado"},
};

// An accepted class gives an empty problem, and find on it returns npos, so every row that is not
// refused fails.
TEST(ClassCheck, RefusesCorruptClasses) {
    for (const CorruptCase& c : kCorrupt) {
        std::string problem = problemOf(c.make());
        EXPECT_NE(problem.find(c.expect), std::string::npos)
            << c.what << ": got \"" << problem << "\"";
    }
}

}  // namespace
}  // namespace vt
