// Text-table and map-file readers: the file layouts, truncated and hostile
// files, and the map file names.
#include <gtest/gtest.h>

#include <vector>

#include "GameData.h"

namespace vt {
namespace {

using Bytes = std::vector<uint8_t>;

std::optional<TextTable> tdf(const Bytes& b) { return parseTextTable(b.data(), b.size()); }
std::optional<std::vector<std::string>> mapTable(const Bytes& b) { return findMapStringTable(b.data(), b.size()); }

TEST(TextTableFile, ReadsEntriesAndKeepsWhatFitsOfATruncatedFile) {
    struct Case {
        const char* what;
        Bytes file;
        int count;
        std::vector<std::string> entries;
    } cases[] = {
        {"two entries", {0x02, 0x00, 0x03, 'A', 'B', 'C', 0x00, 0x01, 'D'}, 2, {"ABC", "D"}},
        {"second body cut short", {0x02, 0x00, 0x03, 'A', 'B', 'C', 0x00, 0x05, 'D'}, 2, {"ABC"}},
        {"second header cut short", {0x02, 0x00, 0x01, 'A', 0x00}, 2, {"A"}},
        {"count only", {0xFF}, 255, {}},
        {"length past the end", {0x01, 0xFF, 0xFF, 'x'}, 1, {}},
        {"empty entry and trailing bytes", {0x01, 0x00, 0x00, 'z', 'z'}, 1, {""}},
        {"no entries", {0x00, 'x'}, 0, {}},
    };
    for (const Case& c : cases) {
        auto t = tdf(c.file);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->count, c.count) << c.what;
        EXPECT_EQ(t->entries, c.entries) << c.what;
    }
    EXPECT_FALSE(tdf({}));
}

TEST(MapFile, FindsTheTableThatEndsTheFile) {
    // Map data, then n = 2, lengths 1 and 2, "a" + separator, "bc" + separator.
    Bytes file = {9, 9, 9, 0x02, 0x01, 0x02, 'a', 0x00, 'b', 'c', 0x00};
    auto t = mapTable(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (std::vector<std::string>{"a", "bc"}));

    file.pop_back();  // no longer ends exactly at the end
    EXPECT_FALSE(mapTable(file));
    EXPECT_FALSE(mapTable({}));
    EXPECT_FALSE(mapTable({0x00, 0x00, 0x00}));  // count 0 is never a table
}

// A table of n strings of 255 zero bytes: 1 + n + n * 256 bytes.
Bytes bigTable(int n) {
    Bytes file = {uint8_t(n)};
    file.insert(file.end(), size_t(n), 255);
    file.insert(file.end(), size_t(n) * 256, 0);
    return file;
}

TEST(MapFile, SearchesOnlyTheLast50000Bytes) {
    auto inside = mapTable(bigTable(194));  // 49,859 bytes: starts in the window
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->size(), 194u);
    EXPECT_EQ((*inside)[193], std::string(255, '\0'));
    EXPECT_FALSE(mapTable(bigTable(255)));  // 65,536 bytes: starts before it

    // A window full of plausible one-byte tables ("1, 1, x, sep" repeated):
    // only the one that ends the file counts.
    Bytes ones(60000, 1);
    auto t = mapTable(ones);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), 1u);
}

TEST(MapFile, PathsOfMapNumbers) {
    struct Case {
        int number;
        const char* path;
    } cases[] = {
        {0, "m/m/00.m"}, {5, "m/m/05.m"}, {7, "m/m/07.m"}, {42, "m/m/42.m"},
        {99, "m/m/99.m"}, {100, "m/m2/a0.m"}, {123, "m/m2/c3.m"}, {255, "m/m2/p5.m"},
    };
    for (const Case& c : cases) EXPECT_EQ(mapFilePath(c.number), c.path) << c.number;
}

}  // namespace
}  // namespace vt
