// Asset search order and the translated-file interception rules.
#include <gtest/gtest.h>

#include "AssetPaths.h"

using Paths = std::vector<std::string>;

TEST(AssetPaths, PlainSearchOrder) {
    // Candidates run: the name as given, the name without its leading slash, that name under
    // assets/, ../assets/, reference/extracted/ and ../reference/extracted/, and last with ../ in
    // front.
    EXPECT_EQ(vt::plainAssetCandidates("/t/a.tdf"),
              (Paths{"/t/a.tdf", "t/a.tdf", "assets/t/a.tdf", "../assets/t/a.tdf",
                     "reference/extracted/t/a.tdf", "../reference/extracted/t/a.tdf", "../t/a.tdf"}));
    // A leading "./" is dropped only from the bare second candidate; every prefixed candidate
    // keeps it.
    EXPECT_EQ(vt::plainAssetCandidates("./x.png"),
              (Paths{"./x.png", "x.png", "assets/./x.png", "../assets/./x.png",
                     "reference/extracted/./x.png", "../reference/extracted/./x.png", ".././x.png"}));
    EXPECT_TRUE(vt::plainAssetCandidates("").empty());
    // The literal is two backslashes and then "a". Here even the first candidate is already
    // stripped, whereas a leading slash stays in the first candidate.
    EXPECT_EQ(vt::plainAssetCandidates("\\\\a").front(), "a");
}

TEST(AssetPaths, TranslatableFiles) {
    struct Case {
        const char* name;
        bool translatable;
    } cases[] = {
        {"t/a.tdf", true},   {"t/.tdf", true},     {"t/a.txt", false}, {"m/x", true},
        {"m/", true},        {"en/edf1", true},    {"x/m/a", false},   {"tdf", false},
    };
    // Translatable means a name that starts with t/ and ends in .tdf (even with an empty stem),
    // anything starting with m/, or en/edf1. "x/m/a" fails because m/ must lead the name.
    for (const auto& c : cases) EXPECT_EQ(vt::isTranslatableAsset(c.name), c.translatable) << c.name;
}

TEST(AssetPaths, LocationPrefixesAreStrippedRepeatedly) {
    // Prefixes are peeled off in any order and number, here romfs:/, assets/, an extra slash and
    // reference/extracted/; a leading /../ goes the same way.
    EXPECT_EQ(vt::stripLocationPrefixes("romfs:/assets//reference/extracted/t/a.tdf"), "t/a.tdf");
    EXPECT_EQ(vt::stripLocationPrefixes("/../assets/m/x"), "m/x");
    EXPECT_EQ(vt::stripLocationPrefixes("other/t/a.tdf"), "other/t/a.tdf");
}

TEST(AssetPaths, TranslatedCandidates) {
    // Translated copies are sought under assets/lang/<code>/, ../assets/lang/<code>/ and
    // lang/<code>/, after the location prefixes are stripped.
    EXPECT_EQ(vt::translatedAssetCandidates("/t/a.tdf", "pt"),
              (Paths{"assets/lang/pt/t/a.tdf", "../assets/lang/pt/t/a.tdf", "lang/pt/t/a.tdf"}));
    EXPECT_EQ(vt::translatedAssetCandidates("assets/m/x", "es").front(), "assets/lang/es/m/x");
    // The en code gives no candidates, and neither does a name that is not translatable.
    EXPECT_TRUE(vt::translatedAssetCandidates("t/a.tdf", "en").empty());
    EXPECT_TRUE(vt::translatedAssetCandidates("img/a.png", "pt").empty());
}

TEST(AssetPaths, GameNamesSearchOnlyTheGameAndAssetDirectories) {
    // Game names try the game directory first and then the four asset directories; neither the
    // bare name nor the ../ fallback of plain names is tried.
    EXPECT_EQ(vt::gameAssetCandidates("/g", "/img/a.png"),
              (Paths{"/g/img/a.png", "assets/img/a.png", "../assets/img/a.png", "reference/extracted/img/a.png",
                     "../reference/extracted/img/a.png"}));
    EXPECT_EQ(vt::gameAssetCandidates("", "a.png").front(), "a.png");
    EXPECT_EQ(vt::gameAssetCandidates("assets", "a.png").size(), 4u);  // no second "assets/a.png"

    struct Case {
        const char* name;
        const char* rel;  // "" when refused
    } cases[] = {
        {"/a.png", "a.png"},   {"\\a.png", "a.png"}, {"a/./b", "a/./b"},     {"..a/b..", "..a/b.."},
        {"//etc/passwd", ""},  {"\\/etc/x", ""},     {"/\\x", ""},           {"../x", ""},
        {"a/../../x", ""},     {"a\\..\\x", ""},     {"a/..", ""},           {"/", ""},
        {"", ""},
    };
    // One leading slash or backslash is dropped. A doubled leading separator, a whole .. component
    // with either separator, or an empty result is refused, while names that merely contain dots
    // pass.
    for (const auto& c : cases) EXPECT_EQ(vt::gameRelativeName(c.name), c.rel) << c.name;
    // The length is given so that the NUL stays in the name, and a name with an inner NUL is
    // refused.
    EXPECT_EQ(vt::gameRelativeName(std::string("a\0b", 3)), "");
}

TEST(AssetPaths, ProgramRelativeCandidates) {
    // Program assets come from assets/ inside the program directory and from
    // ../share/vantorre/assets/ beside it.
    EXPECT_EQ(vt::programAssetCandidates("ui/icon.rgba", "/opt/bin"),
              (std::vector<std::string>{"/opt/bin/assets/ui/icon.rgba", "/opt/bin/../share/vantorre/assets/ui/icon.rgba"}));
    EXPECT_TRUE(vt::programAssetCandidates("/abs/file", "/opt/bin").empty());
    EXPECT_TRUE(vt::programAssetCandidates("ui/icon.rgba", "").empty());
    // Absolute names, an empty program directory and names containing .. give nothing.
    EXPECT_TRUE(vt::programAssetCandidates("../assets/META-INF/MANIFEST.MF", "/opt/bin").empty());
}

TEST(AssetPaths, TranslatedNameInsideAnAssetDirectory) {
    // The location prefix or leading slash is removed before lang/<code>/ is put in front.
    EXPECT_EQ(vt::translatedAssetName("assets/t/ui.tdf", "pt"), "lang/pt/t/ui.tdf");
    EXPECT_EQ(vt::translatedAssetName("/m/m/07.m", "es"), "lang/es/m/m/07.m");
}
