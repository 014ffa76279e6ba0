// java.io natives: in-memory streams, the Data streams' chains and encodings, resources.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "NativeTestVm.h"
#include "ScratchDir.h"

namespace vt::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Each test gets its own NativeTestVm, which makes objects and calls natives by key.
class IoNativesTest : public ::testing::Test {
protected:
    NativeTestVm t;

    // new DataInputStream(new ByteArrayInputStream(bytes))
    Object* dataIn(Value bytes) {
        Object* bais = t.make("java/io/ByteArrayInputStream");
        t.call("java/io/ByteArrayInputStream.<init>:([B)V", {ref(bais), bytes});
        // Both returned streams share one position: reads through the DataInputStream advance the
        // ByteArrayInputStream.
        return wrapIn(bais);
    }
    // Wraps any stream object, including null, which NestedDataInputStreamsReadTheInnermostBuffer
    // uses.
    Object* wrapIn(Object* in) {
        Object* dis = t.make("java/io/DataInputStream");
        t.call("java/io/DataInputStream.<init>:(Ljava/io/InputStream;)V", {ref(dis), ref(in)});
        return dis;
    }
    // new DataOutputStream(out), out a fresh ByteArrayOutputStream when null
    Object* dataOut(Baos*& out) {
        // out is always replaced by a newly constructed ByteArrayOutputStream. Tests read out->buf
        // directly to see the bytes written.
        out = static_cast<Baos*>(t.make("java/io/ByteArrayOutputStream"));
        t.call("java/io/ByteArrayOutputStream.<init>:()V", {ref(out)});
        Object* dos = t.make("java/io/DataOutputStream");
        t.call("java/io/DataOutputStream.<init>:(Ljava/io/OutputStream;)V", {ref(dos), ref(out)});
        return dos;
    }
};

TEST_F(IoNativesTest, FixedReadsAreBigEndianAndAllOrNothing) {
    // The first four bytes give 0x00000102 = 258. That leaves FF 80 01.
    Object* in = dataIn(t.bytes({0x00, 0x00, 0x01, 0x02, 0xFF, 0x80, 0x01}));
    EXPECT_EQ(t.call("java/io/DataInputStream.readInt:()I", {ref(in)}).i, 258);
    // Three bytes left: readInt fails without consuming, readByte then gets 0xFF as -1.
    Thrown e = t.thrown("java/io/DataInputStream.readInt:()I", {ref(in)});
    EXPECT_EQ(e.cls, "java/io/EOFException");
    EXPECT_EQ(e.message, "");
    // Because the failed readInt consumed nothing, 0xFF is still next and reads as a signed byte,
    // -1. Then 0x8001 as a signed short is 32769 − 65536 = −32767.
    EXPECT_EQ(t.call("java/io/DataInputStream.readByte:()B", {ref(in)}).i, -1);
    EXPECT_EQ(t.call("java/io/DataInputStream.readShort:()S", {ref(in)}).i, -32767);
    EXPECT_EQ(t.call("java/io/DataInputStream.available:()I", {ref(in)}).i, 0);

    Object* longs = dataIn(t.bytes({0x80, 0, 0, 0, 0, 0, 0, 1}));
    // 0x8000000000000001 is INT64_MIN + 1, so the top bit lands in the sign.
    EXPECT_EQ(t.call("java/io/DataInputStream.readLong:()J", {ref(longs)}).j, INT64_MIN + 1);
}

TEST_F(IoNativesTest, ReadOfAByteIsUnsigned) {
    Object* bais = t.make("java/io/ByteArrayInputStream");
    t.call("java/io/ByteArrayInputStream.<init>:([B)V", {ref(bais), t.bytes({0xFF})});
    EXPECT_EQ(t.call("java/io/ByteArrayInputStream.read:()I", {ref(bais)}).i, 255);
    EXPECT_EQ(t.call("java/io/ByteArrayInputStream.read:()I", {ref(bais)}).i, -1);
    // The InputStream key reaches the same buffer and sees its end.
    EXPECT_EQ(t.call("java/io/InputStream.read:()I", {ref(bais)}).i, -1);
}

TEST_F(IoNativesTest, ArrayReadsAndSkips) {
    Value src = t.bytes({1, 2, 3, 4, 5});
    Object* in = dataIn(src);
    // Changing the source after construction does not reach the stream: it still reads 1, 2, 3, 4,
    // 5.
    static_cast<Array*>(src.ref)->data[0] = 99;   // the stream holds its own copy
    Value dst = ref(t.vm.newArray('B', 4));
    const char* read3 = "java/io/DataInputStream.read:([BII)I";
    // Offset 1 and length 2 put 1 and 2 into dst[1] and dst[2].
    EXPECT_EQ(t.call(read3, {ref(in), dst, i32(1), i32(2)}).i, 2);
    EXPECT_EQ(NativeTestVm::contents(dst), (Bytes{0, 1, 2, 0}));
    EXPECT_EQ(t.call(read3, {ref(in), dst, i32(0), i32(0)}).i, 0);
    // Offset −1, length −1, and offset 3 plus length 2 = 5 on a 4-byte array: each throws with an
    // empty message.
    for (auto [off, len] : {std::pair{-1, 1}, {0, -1}, {3, 2}}) {
        Thrown e = t.thrown(read3, {ref(in), dst, i32(off), i32(len)});
        EXPECT_EQ(e.cls, "java/lang/ArrayIndexOutOfBoundsException");
        EXPECT_EQ(e.message, "");
    }
    // A negative skip moves nothing. Skipping 1 passes byte 3, so the next read gets 4 and 5 into
    // dst[0] and dst[1].
    EXPECT_EQ(t.call("java/io/DataInputStream.skip:(J)J", {ref(in), i64(-4), Value{}}).j, 0);
    EXPECT_EQ(t.call("java/io/DataInputStream.skip:(J)J", {ref(in), i64(1), Value{}}).j, 1);
    EXPECT_EQ(t.call(read3, {ref(in), dst, i32(0), i32(4)}).i, 2);   // fewer than asked
    EXPECT_EQ(NativeTestVm::contents(dst), (Bytes{4, 5, 2, 0}));
    EXPECT_EQ(t.call(read3, {ref(in), dst, i32(0), i32(4)}).i, -1);
    EXPECT_EQ(t.call(read3, {ref(in), dst, i32(0), i32(0)}).i, -1);  // at the end even for len 0
    // At the end nothing is left to skip, so the result is 0 rather than 10.
    EXPECT_EQ(t.call("java/io/InputStream.skip:(J)J", {ref(in), i64(10), Value{}}).j, 0);

    // reset always rewinds to the first byte; readFully takes exactly b.length.
    t.call("java/io/DataInputStream.reset:()V", {ref(in)});
    Value two = ref(t.vm.newArray('B', 2));
    // reset returns to the first byte, so this gets 1, 2.
    t.call("java/io/DataInputStream.readFully:([B)V", {ref(in), two});
    EXPECT_EQ(NativeTestVm::contents(two), (Bytes{1, 2}));
    Value four = ref(t.vm.newArray('B', 4));
    EXPECT_EQ(t.thrown("java/io/DataInputStream.readFully:([B)V", {ref(in), four}).cls, "java/io/EOFException");
    // The failed readFully of 4 consumed nothing: the 3 remaining bytes are all still read.
    EXPECT_EQ(t.call("java/io/DataInputStream.read:([B)I", {ref(in), four}).i, 3);
}

TEST_F(IoNativesTest, NestedDataInputStreamsReadTheInnermostBuffer) {
    Object* inner = dataIn(t.bytes({0x12, 0x34}));
    Object* outer = wrapIn(inner);
    // The outer stream reports and reads the inner stream's bytes, and the inner stream's position
    // moves with it.
    EXPECT_EQ(t.call("java/io/DataInputStream.available:()I", {ref(outer)}).i, 2);
    EXPECT_EQ(t.call("java/io/DataInputStream.readShort:()S", {ref(outer)}).i, 0x1234);
    EXPECT_EQ(t.call("java/io/DataInputStream.available:()I", {ref(inner)}).i, 0);

    Object* dangling = wrapIn(nullptr);
    // A DataInputStream wrapping null throws NullPointerException on read instead of crashing.
    EXPECT_EQ(t.thrown("java/io/DataInputStream.readByte:()B", {ref(dangling)}).cls,
              "java/lang/NullPointerException");
}

TEST_F(IoNativesTest, WritesAppendBigEndian) {
    Baos* out = nullptr;
    Object* dos = dataOut(out);
    // Only the low 16 bits of 0x12345 are written: 23 45. Booleans give 1 and 0, and writeByte(−2)
    // gives FE.
    t.call("java/io/DataOutputStream.writeShort:(I)V", {ref(dos), i32(0x12345)});
    t.call("java/io/DataOutputStream.writeBoolean:(Z)V", {ref(dos), i32(1)});
    t.call("java/io/DataOutputStream.writeBoolean:(Z)V", {ref(dos), i32(0)});
    t.call("java/io/DataOutputStream.writeByte:(I)V", {ref(dos), i32(-2)});
    // writeChar keeps the low 16 bits: CD EF. writeInt(−2) gives FF FF FF FE, and write(0x1FF)
    // gives FF.
    t.call("java/io/DataOutputStream.writeChar:(I)V", {ref(dos), i32(0xABCDEF)});
    t.call("java/io/DataOutputStream.writeInt:(I)V", {ref(dos), i32(-2)});
    t.call("java/io/DataOutputStream.writeLong:(J)V", {ref(dos), i64(0x0102030405060708), Value{}});
    t.call("java/io/DataOutputStream.write:(I)V", {ref(dos), i32(0x1FF)});
    // Offset 1 and length 2 of {7, 8, 9} append 8, 9.
    t.call("java/io/DataOutputStream.write:([BII)V", {ref(dos), t.bytes({7, 8, 9}), i32(1), i32(2)});
    EXPECT_EQ(out->buf, (Bytes{0x23, 0x45, 1, 0, 0xFE, 0xCD, 0xEF, 0xFF, 0xFF, 0xFF, 0xFE,
                               1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 8, 9}));
    // Offset 1 plus length 1 passes the end of a one-byte array.
    Thrown e = t.thrown("java/io/DataOutputStream.write:([BII)V", {ref(dos), t.bytes({1}), i32(1), i32(1)});
    EXPECT_EQ(e.cls, "java/lang/ArrayIndexOutOfBoundsException");

    // A DataOutputStream over a DataOutputStream writes into the innermost buffer.
    Object* outer = t.make("java/io/DataOutputStream");
    // The outer stream's byte lands at the end of out's buffer, past everything dos wrote.
    t.call("java/io/DataOutputStream.<init>:(Ljava/io/OutputStream;)V", {ref(outer), ref(dos)});
    t.call("java/io/DataOutputStream.writeByte:(I)V", {ref(outer), i32(0x42)});
    EXPECT_EQ(out->buf.back(), 0x42);
}

TEST_F(IoNativesTest, ByteArrayOutputStream) {
    Baos* out = static_cast<Baos*>(t.make("java/io/ByteArrayOutputStream"));
    t.call("java/io/ByteArrayOutputStream.<init>:()V", {ref(out)});
    // 0x101 keeps only its low byte, 1. The OutputStream.write call at offset 2 and length 1 adds
    // 6, so the size is 4.
    t.call("java/io/ByteArrayOutputStream.write:(I)V", {ref(out), i32(0x101)});
    t.call("java/io/ByteArrayOutputStream.write:([B)V", {ref(out), t.bytes({2, 3})});
    t.call("java/io/OutputStream.write:([BII)V", {ref(out), t.bytes({4, 5, 6}), i32(2), i32(1)});
    EXPECT_EQ(t.call("java/io/ByteArrayOutputStream.size:()I", {ref(out)}).i, 4);
    Value copy = t.call("java/io/ByteArrayOutputStream.toByteArray:()[B", {ref(out)});
    EXPECT_EQ(NativeTestVm::contents(copy), (Bytes{1, 2, 3, 6}));
    t.call("java/io/ByteArrayOutputStream.reset:()V", {ref(out)});
    EXPECT_EQ(t.call("java/io/ByteArrayOutputStream.size:()I", {ref(out)}).i, 0);
    // The array from toByteArray keeps its 4 bytes after reset empties the stream.
    EXPECT_EQ(NativeTestVm::contents(copy).size(), 4u);   // the copy is independent
    EXPECT_EQ(t.thrown("java/io/ByteArrayOutputStream.write:([B)V", {ref(out), ref(nullptr)}).cls,
              "java/lang/NullPointerException");
}

TEST_F(IoNativesTest, Utf) {
    Baos* out = nullptr;
    Object* dos = dataOut(out);
    const char* writeUtf = "java/io/DataOutputStream.writeUTF:(Ljava/lang/String;)V";
    t.call(writeUtf, {ref(dos), t.str("")});
    // é becomes C3 A9 and U+0000 is written as a single 00, giving a length of 3 after the empty
    // string's 00 00.
    t.call(writeUtf, {ref(dos), ref(t.vm.newStr(std::u16string(u"\u00e9\0", 2)))});
    EXPECT_EQ(out->buf, (Bytes{0, 0, 0, 3, 0xC3, 0xA9, 0x00}));
    EXPECT_EQ(t.thrown(writeUtf, {ref(dos), ref(nullptr)}).cls, "java/lang/NullPointerException");

    // Over 65535 bytes: UTFDataFormatException (a class of the game's files), nothing written.
    t.addGameClass("java/io/UTFDataFormatException", "java/io/IOException");
    // 40000 × 2 bytes = 80000, over 65535. The buffer stays at the 7 bytes already written.
    Thrown e = t.thrown(writeUtf, {ref(dos), ref(t.vm.newStr(std::u16string(40000, u'\u00e9')))});
    EXPECT_EQ(e.cls, "java/io/UTFDataFormatException");
    EXPECT_EQ(e.message, "");
    EXPECT_EQ(out->buf.size(), 7u);

    // Reading back, and the two-byte C0 80 form of U+0000 that Java writers produce.
    Object* in = dataIn(t.bytes({0, 0, 0, 3, 0xC3, 0xA9, 0x00, 0, 3, 'a', 0xC0, 0x80, 0, 5, 'x'}));
    const char* readUtf = "java/io/DataInputStream.readUTF:()Ljava/lang/String;";
    EXPECT_EQ(getStr(t.call(readUtf, {ref(in)}).ref), u"");
    EXPECT_EQ(getStr(t.call(readUtf, {ref(in)}).ref), std::u16string(u"\u00e9\0", 2));
    EXPECT_EQ(getStr(t.call(readUtf, {ref(in)}).ref), std::u16string(u"a\0", 2));
    EXPECT_EQ(t.thrown(readUtf, {ref(in)}).cls, "java/io/EOFException");   // 5 announced, 1 there
    // The failing readUTF consumed its two length bytes but not 'x'.
    EXPECT_EQ(t.call("java/io/DataInputStream.available:()I", {ref(in)}).i, 1);
}

TEST_F(IoNativesTest, ResourcesComeFromTheGameDirectory) {
    ScratchDir scratch("cldc_resources");
    std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir / "t");
    std::ofstream(dir / "t" / "data.bin", std::ios::binary) << "abc";
    t.vm.dataDir = dir.string();
    // The receiver is Object's class object, yet the name resolves under dataDir, not under a
    // java/lang path.
    Object* cls = t.vm.classObjOf(t.vm.classes.at("java/lang/Object"));
    const char* get = "java/lang/Class.getResourceAsStream:(Ljava/lang/String;)Ljava/io/InputStream;";

    // Standard output is captured so the log lines for the found and the missing resource can be
    // checked.
    testing::internal::CaptureStdout();
    Value found = t.call(get, {ref(cls), t.str("/t/data.bin")});
    Value missing = t.call(get, {ref(cls), t.str("/t/none.bin")});
    std::string log = testing::internal::GetCapturedStdout();

    ASSERT_NE(found.ref, nullptr);
    EXPECT_EQ(found.ref->cls->name, "java/io/ByteArrayInputStream");
    EXPECT_EQ(static_cast<Bais*>(found.ref)->buf, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(missing.ref, nullptr);
    EXPECT_NE(log.find("[Asset] getResourceAsStream OK: '/t/data.bin' (3 bytes)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[Asset] getResourceAsStream FALHOU: '/t/none.bin' (relPath='t/none.bin')\n"),
              std::string::npos) << log;

    // An empty or null name gives null without throwing. A null receiver throws
    // NullPointerException.
    EXPECT_EQ(t.call(get, {ref(cls), t.str("")}).ref, nullptr);
    EXPECT_EQ(t.call(get, {ref(cls), ref(nullptr)}).ref, nullptr);
    EXPECT_EQ(t.thrown(get, {ref(nullptr), t.str("/t/data.bin")}).cls, "java/lang/NullPointerException");
}

// Names that would leave the game's directory, or name a directory, are
// not resources.
TEST_F(IoNativesTest, ResourceNamesStayInsideTheGameDirectory) {
    ScratchDir scratch("cldc_sandbox");
    // secret.txt sits beside the game directory, outside dataDir.
    std::filesystem::create_directories(scratch / "game/img");
    std::ofstream(scratch / "game/img/a.png", std::ios::binary) << "png";
    std::ofstream(scratch / "secret.txt", std::ios::binary) << "secret";
    t.vm.dataDir = scratch / "game";
    Object* cls = t.vm.classObjOf(t.vm.classes.at("java/lang/Object"));
    const char* get = "java/lang/Class.getResourceAsStream:(Ljava/lang/String;)Ljava/io/InputStream;";
    const std::string secret = scratch / "secret.txt";
    testing::internal::CaptureStdout();
    // The names tried are an absolute path (bare, with a slash and with a backslash), ".."
    // escapes, and two directories. Each must give null.
    for (const std::string& name : {"/" + secret, "\\" + secret, secret, std::string("/../secret.txt"),
                                    std::string("img/../../secret.txt"), std::string("/"), std::string("/img")})
        EXPECT_EQ(t.call(get, {ref(cls), t.str(name.c_str())}).ref, nullptr) << name;
    // A file inside the directory is still found, so the refusals above are not a blanket failure.
    EXPECT_NE(t.call(get, {ref(cls), t.str("/img/a.png")}).ref, nullptr);
    // The captured log is discarded; it only keeps output off the console.
    testing::internal::GetCapturedStdout();
}

TEST(IoNativesDeathTest, UnsupportedStreamsStopTheRun) {
    NativeTestVm t;
    // A DataInputStream over a PrintStream is accepted at construction. The process only exits,
    // with code 2 and the message on stderr, when data is read.
    Object* dis = t.make("java/io/DataInputStream");
    t.call("java/io/DataInputStream.<init>:(Ljava/io/InputStream;)V", {ref(dis), ref(t.make("java/io/PrintStream"))});
    EXPECT_EXIT(t.call("java/io/DataInputStream.readByte:()B", {ref(dis)}), testing::ExitedWithCode(2),
                "DataInputStream wrap de stream não suportado: java/io/PrintStream");
    Object* print = t.make("java/io/PrintStream");
    // Writing through OutputStream.write on a PrintStream ends the process the same way.
    EXPECT_EXIT(t.call("java/io/OutputStream.write:(I)V", {ref(print), i32(1)}), testing::ExitedWithCode(2),
                "getUnderlyingBaos: stream não suportado: java/io/PrintStream");
}

}  // namespace
}  // namespace vt::test
