// The cloud save's pure units: JSON text search, URL and JSON escaping,
// base64, UTC time, the token file, the backup document and its record-store
// check, and the slot summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "BackupDocument.h"
#include "Base64.h"
#include "JsonText.h"
#include "SaveSummary.h"
#include "TokenFile.h"
#include "UtcTime.h"

namespace vt {
namespace {

// Copies each character of the text into a byte vector, so expected bytes can be written as string
// literals and compared with decode and round-trip results.
std::vector<uint8_t> bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The cases show the search: find the quoted key, then a colon, then the next double quote, and
// return the text up to the following quote. The value may come from a later member, as in "a"
// returning "b". An escaped quote ends the value. The first occurrence of the key wins. Any
// missing step yields "".
TEST(JsonTextTest, ExtractStringIsAPlainTextSearch) {
    struct Case {
        const char* json;
        const char* key;
        const char* want;
    } cases[] = {
        {R"({"id": "abc", "x": 1})", "id", "abc"},
        {R"({"id": "abc", "x": 1})", "x", ""},          // no quote follows
        {R"({"id": "abc", "x": 1})", "missing", ""},
        {R"({"a": 5, "b": "z"})", "a", "b"},            // the next quoted text
        {R"({"s": "say \"hi\""})", "s", "say \\"},      // cut after the backslash
        {R"({"files": [{"id": "new"}, {"id": "old"}]})", "id", "new"},
        {R"({"k": "unterminated)", "k", ""},
        {R"({"k")", "k", ""},                          // no colon
    };
    for (const Case& c : cases) EXPECT_EQ(extractJsonString(c.json, c.key), c.want) << c.json << " / " << c.key;
}

// The fallback 3600 comes back when the key is missing or no digit or sign follows it, as with
// true. A quoted number still parses. 4294967297 is 2^32 + 1, so keeping the low 32 bits gives 1.
TEST(JsonTextTest, ExtractIntSkipsToTheFirstDigitOrSign) {
    struct Case {
        const char* json;
        const char* key;
        int32_t want;
    } cases[] = {
        {R"({"expires_in": 3599})", "expires_in", 3599},
        {R"({"other": 1})", "expires_in", 3600},
        {R"({"n": -7})", "n", -7},
        {R"({"size": "1234"})", "size", 1234},
        {R"({"n": true})", "n", 3600},
        {R"({"n": 4294967297})", "n", 1},  // truncated to 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(extractJsonInt(c.json, c.key, 3600), c.want) << c.json;
    // The 64-bit variant keeps 4102444800, which is above the largest signed 32-bit value of
    // 2147483647.
    EXPECT_EQ(extractJsonInt64(R"({"expires_at": 4102444800})", "expires_at", 0), 4102444800LL);
}

TEST(JsonTextTest, UrlEncodeAndJsonEscape) {
    // Letters, digits and -._~ pass through unchanged. Every other byte becomes % plus two
    // uppercase hex digits, so a space gives %20 and a slash gives %2F.
    EXPECT_EQ(urlEncode("a b/c~"), "a%20b%2Fc~");
    EXPECT_EQ(urlEncode("\xC3-._"), "%C3-._");
    EXPECT_EQ(urlEncode(""), "");
    EXPECT_EQ(jsonEscape(std::string("a\x01z", 3)), "a\\u0001z");
    // The short escapes cover \b \t \n \f \r, the quote and the backslash. The forward slash is
    // left as it is.
    EXPECT_EQ(jsonEscape("\b\t\n\f\r\"\\/"), "\\b\\t\\n\\f\\r\\\"\\\\/");
    // Bytes from 0x7F upward are copied unchanged, so UTF-8 text survives.
    EXPECT_EQ(jsonEscape("caf\xC3\xA9\x7F"), "caf\xC3\xA9\x7F");
}

// Encoding pads to a multiple of four characters with =. Decoding skips whitespace and = wherever
// they appear, so "=Y=W=I" still gives "ab". A lone character carries only six bits and yields
// nothing.
TEST(Base64Test, EncodeAndLenientDecode) {
    EXPECT_EQ(base64Encode(bytes("abc")), "YWJj");
    EXPECT_EQ(base64Encode(bytes("ab")), "YWI=");
    EXPECT_EQ(base64Encode(bytes("a")), "YQ==");
    EXPECT_EQ(base64Encode({}), "");
    EXPECT_EQ(base64Decode("YW Jj\n"), bytes("abc"));
    EXPECT_EQ(base64Decode("YWI="), bytes("ab"));
    EXPECT_EQ(base64Decode("=Y=W=I"), bytes("ab"));
    EXPECT_TRUE(base64Decode("").empty());
    EXPECT_TRUE(base64Decode("Y").empty());  // six bits are no byte
    // Every byte value from 0 to 255 must survive encode followed by decode.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; i++) all[size_t(i)] = uint8_t(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

// Each expected value is counted in seconds since 1970 UTC. From 2024-02-29 12:00 to 2024-03-01
// 00:00 is 43200 s, which is 1709251200 - 1709208000. 2000 is divisible by 400, so it is a leap
// year; 2100 is divisible by 100 only, so it is not.
TEST(UtcTimeTest, PortableTimegm) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t want;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {2024, 2, 29, 12, 0, 0, 1709208000},
        {2024, 3, 1, 0, 0, 0, 1709251200},
        {2023, 12, 31, 23, 59, 59, 1704067199},
        {2000, 3, 1, 0, 0, 0, 951868800},    // 2000 is a leap year
        {2100, 3, 1, 0, 0, 0, 4107542400},   // 2100 is not
    };
    for (const Case& c : cases) EXPECT_EQ(portableTimegm(c.y, c.mo, c.d, c.h, c.mi, c.s), c.want) << c.y;
    // A month outside 1..12 is rejected, and the result tests false.
    EXPECT_FALSE(portableTimegm(2024, 0, 1, 0, 0, 0));
    EXPECT_FALSE(portableTimegm(2024, 13, 1, 0, 0, 0));
}

// BRT3 puts local time three hours behind UTC, so 12:34Z is shown as 09:34.
TEST(UtcTimeTest, DriveTimeTextInLocalTime) {
    setenv("TZ", "BRT3", 1);  // UTC-3 as a POSIX rule: no time-zone files needed
    tzset();
    EXPECT_EQ(driveTimeText("2024-05-01T12:34:56.789Z"), "2024-05-01 09:34");
    // Text longer than 15 characters is cut to 16, the character at index 10 is replaced by a
    // space, and the seconds are dropped. The long nonsense text shows this is a plain character
    // edit whenever the date does not convert.
    EXPECT_EQ(driveTimeText("2024-05-01T12:3"), "2024-05-01T12:3");           // 15 characters or fewer
    EXPECT_EQ(driveTimeText("2024-13-01T12:34:56.789Z"), "2024-13-01 12:34");  // bad month: as written
    EXPECT_EQ(driveTimeText("nonsense-but-long-text"), "nonsense-b t-lon");
    // Clearing TZ and calling tzset again returns later tests to the default zone.
    unsetenv("TZ");
    tzset();
}

// The token file format is fixed: two-space indent, the two tokens as strings, and the expiry as
// an unquoted integer.
TEST(TokenFileTest, ExactTextAndStrictReading) {
    const std::string text = formatTokenFile({"1//ref", "ya29.acc", 1700000000});
    EXPECT_EQ(text,
              "{\n  \"refresh_token\": \"1//ref\",\n  \"access_token\": \"ya29.acc\",\n"
              "  \"expires_at\": 1700000000\n}\n");
    auto t = parseTokenFile(text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->refreshToken, "1//ref");
    EXPECT_EQ(t->accessToken, "ya29.acc");
    EXPECT_EQ(t->expiresAt, 1700000000);

    // Only a non-empty refresh token is required. A missing access token reads as "" and a missing
    // expiry reads as 0.
    auto onlyRefresh = parseTokenFile("{\"refresh_token\": \"r\"}");
    ASSERT_TRUE(onlyRefresh);
    EXPECT_EQ(onlyRefresh->accessToken, "");
    EXPECT_EQ(onlyRefresh->expiresAt, 0);

    // Any bytes in a token read back as written, key names included.
    for (const char* odd : {"a\"b\\c\n", "expires_at", "\x01\x7f\xc3\xa9"}) {
        // The parser reads real JSON members rather than searching the text. A quote, backslash,
        // newline or control byte inside a token round-trips intact, and so does a token that
        // spells a key name.
        auto back = parseTokenFile(formatTokenFile({odd, odd, 5}));
        ASSERT_TRUE(back) << odd;
        EXPECT_EQ(back->refreshToken, odd);
        EXPECT_EQ(back->accessToken, odd);
        EXPECT_EQ(back->expiresAt, 5);
    }

    // Expiry times beyond 2038 survive the round trip.
    EXPECT_EQ(parseTokenFile(formatTokenFile({"r", "a", 4102444800}))->expiresAt, 4102444800);

    // Rejected inputs include: an empty refresh token, a missing refresh token, a refresh token
    // that is not a string, truncated text, text after the closing brace, and members with no
    // comma between them.
    const char* bad[] = {
        "",
        "{\n  \"refresh_token\": \"1//ref\",\n  \"access_to",  // cut short
        "{\n  \"refresh_token\": \"1//re",
        "{\"refresh_token\": \"\"}",
        "{\"access_token\": \"a\"}",
        "{\"refresh_token\": 5}",
        "garbage",
        "{}",
        "{\"refresh_token\": \"r\"} trailing",
        "{\"refresh_token\": \"r\" \"expires_at\": 1}",  // no comma
    };
    for (const char* b : bad) EXPECT_FALSE(parseTokenFile(b)) << b;
}

// The members always come in the same order. An empty files object still has a blank line between
// its braces.
TEST(BackupDocumentTest, EmptyFilesObjectHasTheFixedShape) {
    const std::string doc = buildBackupDocument({"Linux", "2024-01-02 03:04", "No local save"}, {});
    EXPECT_EQ(doc,
              "{\n  \"app\": \"Vantorre: Dare\",\n  \"version\": 1,\n  \"platform\": \"Linux\",\n"
              "  \"date\": \"2024-01-02 03:04\",\n  \"summary\": \"No local save\",\n  \"files\": {\n\n  }\n}\n");
    EXPECT_TRUE(extractBackupFiles(doc).empty());
}

// File values are stored as base64 in the order given, and the summary is JSON-escaped.
TEST(BackupDocumentTest, FilesRoundTripInTableOrder) {
    const std::vector<uint8_t> slot = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'};
    const std::vector<uint8_t> opt = {0, 0, 0, 0};
    const std::string doc =
        buildBackupDocument({"Linux", "d", "say \"x\"\n"}, {{"VTR.slot1.rms", slot}, {"VTR.OPT.rms", opt}});
    EXPECT_NE(doc.find("\"summary\": \"say \\\"x\\\"\\n\""), std::string::npos);
    EXPECT_NE(doc.find("    \"VTR.slot1.rms\": \"AQAAAAMAAABhYmM=\",\n    \"VTR.OPT.rms\": \"AAAAAA==\"\n  }"),
              std::string::npos);
    auto files = extractBackupFiles(doc);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "VTR.slot1.rms");
    EXPECT_EQ(files[0].bytes, slot);
    EXPECT_EQ(files[1].name, "VTR.OPT.rms");
    EXPECT_EQ(files[1].bytes, opt);
    // A file name inside the summary does not shadow the real member.
    auto shadowed = extractBackupFiles(R"({"summary": "VTR.OPT.rms", "files": {"VTR.OPT.rms": "AAAAAA=="}})");
    ASSERT_EQ(shadowed.size(), 1u);
    EXPECT_EQ(shadowed[0].bytes, opt);
}

// From the cases: a store is a 4-byte little-endian record count, then for each record a 4-byte
// little-endian length and that many bytes. The file must end exactly after the last record. In
// the second case, count 2 is followed by "abc" of length 3 and then a record of length 0.
TEST(BackupDocumentTest, RecordStoreCheck) {
    struct Case {
        std::vector<uint8_t> b;
        bool ok;
    } cases[] = {
        {{0, 0, 0, 0}, true},
        {{2, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}, true},
        {{}, false},
        {{0, 0, 0}, false},
        {{0, 0, 0, 0, 9}, false},                          // trailing byte
        {{1, 0, 0, 0, 5, 0, 0, 0, 'a'}, false},            // record cut short
        {{2, 0, 0, 0, 1, 0, 0, 0, 'a'}, false},            // second record missing
        {{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false},
        {bytes("{\"not\": \"a store\"}"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWellFormedRmsFile(c.b), c.ok) << c.b.size();
}

// A slot file as the demo writes it: payload P with class and level,
// scrambled with the slot's key.
std::vector<uint8_t> slotFile(int slot, uint8_t heroClass, uint8_t level) {
    // The payload is 20 bytes of 0x11, with the class at index 13 and the level at index 14.
    std::vector<uint8_t> payload(20, 0x11);
    payload[13] = heroClass;
    payload[14] = level;
    // V is 25, stored big-endian in the record's first two bytes.
    const uint32_t v = uint32_t(payload.size()) + 5;
    std::vector<uint8_t> rec = {uint8_t(v >> 8), uint8_t(v)};
    // Payload byte i is XORed with the slot's key byte at index (i + 1) modulo the key length, so
    // only the matching slot number unscrambles it.
    for (size_t i = 0; i < payload.size(); i++)
        rec.push_back(payload[i] ^ kSlotKeys[slot - 1][(i + 1) % size_t(kSlotKeyLengths[slot - 1])]);
    rec.insert(rec.end(), 5, 0);  // the record runs past V + 1
    // The store holds a single record of 2 + 20 + 5 = 27 bytes. The length fits in file[4], and
    // the file is 35 bytes long.
    std::vector<uint8_t> file(8 + rec.size(), 0);
    file[0] = 1;
    file[4] = uint8_t(rec.size());
    std::copy(rec.begin(), rec.end(), file.begin() + 8);
    return file;
}

TEST(SaveSummaryTest, SlotEntries) {
    EXPECT_EQ(slotSummaryEntry(slotFile(1, 0, 3), 1, "en"), "Knight  Lv.3");
    // A level of 0 is shown as 1, and the label follows the language code.
    EXPECT_EQ(slotSummaryEntry(slotFile(2, 5, 0), 2, "pt"), "Guardião  Nv.1");   // level 0 shows 1
    EXPECT_EQ(slotSummaryEntry(slotFile(3, 2, 12), 3, "it"), "Mage  Liv.12");
    EXPECT_EQ(slotSummaryEntry(slotFile(1, 9, 40), 1, "es"), "Herói  Nv.40");
    // Scrambled with another slot's key: the bytes read differently.
    EXPECT_NE(slotSummaryEntry(slotFile(1, 0, 3), 2, "en"), "Knight  Lv.3");

    // A record of only 17 zero bytes, a length far beyond the file, a record one byte short, a
    // count of zero and an empty file all fall back to the plain "Slot N" text.
    std::vector<uint8_t> shortRecord = {1, 0, 0, 0, 17, 0, 0, 0};
    shortRecord.resize(8 + 17, 0);
    std::vector<uint8_t> huge = slotFile(1, 0, 3);
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;  // length far beyond the file
    std::vector<uint8_t> cut = slotFile(1, 0, 3);
    cut.pop_back();
    std::vector<uint8_t> empty = {0, 0, 0, 0};
    for (const auto& f : {shortRecord, huge, cut, empty, std::vector<uint8_t>{}})
        EXPECT_EQ(slotSummaryEntry(f, 2, "en"), "Slot 2");
}

}  // namespace
}  // namespace vt
