// The ".rms" file format: round trips, exact bytes, damaged files, store names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RmsFormat.h"

using Bytes = std::vector<uint8_t>;
using Records = std::vector<vt::RmsRecord>;

namespace {

Records parse(const Bytes& b) {
    Records out;
    vt::parseRmsFile(b.data(), b.size(), out);
    return out;
}

}  // namespace

TEST(RmsFormat, SerializeExactBytes) {
    EXPECT_EQ(vt::serializeRmsFile(Records{}), (Bytes{0, 0, 0, 0}));
    // A 3-byte record "abc" and an empty one: the 15-byte file.
    EXPECT_EQ(vt::serializeRmsFile(Records{{0x61, 0x62, 0x63}, {}}),
              (Bytes{2, 0, 0, 0, 3, 0, 0, 0, 0x61, 0x62, 0x63, 0, 0, 0, 0}));
    // Lengths and count are little-endian.
    Bytes big(0x0102, 0xAB);
    Bytes file = vt::serializeRmsFile(Records{big});
    ASSERT_EQ(file.size(), 8u + 0x0102);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{1, 0, 0, 0, 0x02, 0x01, 0, 0}));
}

TEST(RmsFormat, RoundTrip) {
    const Records recs = {{}, {0}, {1, 2, 3}, Bytes(1000, 0x5A), {}, {0xFF}};
    EXPECT_EQ(parse(vt::serializeRmsFile(recs)), recs);
}

TEST(RmsFormat, ParseAppendsAfterExistingSlots) {
    // The store object keeps a placeholder at slot 0; parsing appends after it.
    Records slots(1);
    const Bytes file = vt::serializeRmsFile(Records{{7}, {8, 9}});
    vt::parseRmsFile(file.data(), file.size(), slots);
    EXPECT_EQ(slots, (Records{{}, {7}, {8, 9}}));
}

TEST(RmsFormat, DamagedFilesReadAsFarAsTheyGo) {
    struct Case {
        const char* what;
        Bytes file;
        Records expect;
    };
    const Case cases[] = {
        {"empty file", {}, {}},
        {"short count", {1, 0, 0}, {}},
        {"count zero with trailing bytes", {0, 0, 0, 0, 1, 0, 0, 0, 9}, {}},
        {"count 5, two whole records", {5, 0, 0, 0, 1, 0, 0, 0, 7, 2, 0, 0, 0, 8, 9}, {{7}, {8, 9}}},
        {"length cut short", {5, 0, 0, 0, 1, 0, 0, 0, 7, 2, 0}, {{7}}},
        {"record bytes cut short: zero-padded",
         {2, 0, 0, 0, 1, 0, 0, 0, 7, 6, 0, 0, 0, 1, 2, 3},
         {{7}, {1, 2, 3, 0, 0, 0}}},
        {"length read, no bytes", {3, 0, 0, 0, 1, 0, 0, 0, 7, 4, 0, 0, 0}, {{7}, {0, 0, 0, 0}}},
        {"trailing bytes after count", {1, 0, 0, 0, 1, 0, 0, 0, 7, 0xEE, 0xEE}, {{7}}},
    };
    for (const Case& k : cases) EXPECT_EQ(parse(k.file), k.expect) << k.what;
}

TEST(RmsFormat, HostileLengthsArePaddedOnlyUpToTheLimit) {
    // Count and length near 4 GiB in a 12-byte file: one record of the 4 bytes
    // there, padded with zeros to 16 MiB and no further.
    const Bytes file = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
    Records out = parse(file);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), vt::kRmsPadLimit);
    EXPECT_EQ(Bytes(out[0].begin(), out[0].begin() + 5), (Bytes{1, 2, 3, 4, 0}));
    EXPECT_EQ(out[0].back(), 0);

    // A length just at the limit is padded whole; a record longer than the
    // limit whose bytes are all there is kept whole.
    Bytes atLimit = {1, 0, 0, 0, 0, 0, 0, 1, 9};
    EXPECT_EQ(parse(atLimit).at(0).size(), size_t(1) << 24);
    Bytes whole = vt::serializeRmsFile(Records{Bytes(vt::kRmsPadLimit + 3, 0x5A)});
    EXPECT_EQ(parse(whole).at(0).size(), vt::kRmsPadLimit + 3);
    whole.resize(whole.size() - 1);  // one byte short: cut to what is there
    EXPECT_EQ(parse(whole).at(0).size(), vt::kRmsPadLimit + 2);

    // A huge count of empty records stops with the data.
    Bytes empties = {0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 3; ++i) empties.insert(empties.end(), {0, 0, 0, 0});
    EXPECT_EQ(parse(empties), (Records{{}, {}, {}}));
}

TEST(RmsFormat, StoreNames) {
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"save0", true},
        {"Vantorre Options", true},
        {"...", true},
        {".hidden", true},
        {"a..b", true},
        {"na\xC3\xAFve", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../escape", false},
        {"sub/store", false},
        {"/abs", false},
        {"back\\slash", false},
        {std::string("nul\0byte", 8), false},
    };
    for (const Case& k : cases) EXPECT_EQ(vt::isValidRmsName(k.name), k.ok) << '"' << k.name << '"';
}

TEST(RmsFormat, FilePathIsVerbatim) {
    EXPECT_EQ(vt::rmsFilePath("/data/rms", "Save 1.bak"), "/data/rms/Save 1.bak.rms");
}
