// readAsset against real files: search order, absolute paths, language
// interception.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Platform.h"
#include "ScratchDir.h"
#include "SettingsStore.h"

namespace {

// Creates each parent directory by calling mkdir on every prefix that ends just before a '/', then
// writes the file in binary, replacing any old content. The loop starts at index 1 so a leading
// '/' of an absolute path never asks for an empty name. mkdir's result is ignored, so directories
// that already exist are fine. For example, "assets/lang/pt/t/a.tdf" makes assets, assets/lang,
// assets/lang/pt and assets/lang/pt/t.
void put(const std::string& path, const std::string& text) {
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
    std::ofstream(path, std::ios::binary) << text;
}

std::string asText(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Runs each test in a fresh working directory (readAsset searches relative
// to it) with the settings store pointed at a scratch storage directory.
class ReadAssetTest : public testing::Test {
protected:
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldCwd_ = buf;
        dir_ = scratch_.path();
        put(dir_ + "/work/.keep", "");
        // The working directory is a subdirectory of the scratch directory, so names found through
        // the "../" search root land in the scratch directory too.
        ASSERT_EQ(chdir((dir_ + "/work").c_str()), 0);
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
        vt::resetSettings();
    }
    void TearDown() override { ASSERT_EQ(chdir(oldCwd_.c_str()), 0); }
    // The settings are replaced by a default Settings that carries only this language, so every
    // other field goes back to its default.
    void setLanguage(const char* lang) {
        vt::Settings s;
        s.language = lang;
        vt::resetSettings(s);
    }
    vt::test::ScratchDir scratch_{"read_asset"};
    std::string oldCwd_, dir_;
};

}  // namespace

TEST_F(ReadAssetTest, SearchOrderPrefersWorkingDirectory) {
    put("assets/a.bin", "from assets");
    EXPECT_EQ(asText(vt::Platform::readAsset("a.bin")), "from assets");
    put("a.bin", "from cwd");
    // Once the working directory has its own copy, it wins over assets/. A leading '/' is read
    // relative to the search roots, not to the filesystem root.
    EXPECT_EQ(asText(vt::Platform::readAsset("/a.bin")), "from cwd");
    // The parent here is the scratch directory itself, one level above "work".
    put("../b.bin", "from parent");
    EXPECT_EQ(asText(vt::Platform::readAsset("b.bin")), "from parent");
    put("reference/extracted/c.bin", "from reference");
    EXPECT_EQ(asText(vt::Platform::readAsset("c.bin")), "from reference");
}

TEST_F(ReadAssetTest, MissingEmptyAndAbsolute) {
    // An empty name, a missing file and a zero-length file all give an empty vector, so the result
    // alone cannot tell them apart.
    EXPECT_TRUE(vt::Platform::readAsset("").empty());
    EXPECT_TRUE(vt::Platform::readAsset("nope.bin").empty());
    put("empty.bin", "");
    EXPECT_TRUE(vt::Platform::readAsset("empty.bin").empty());
    // A game given by absolute path is reachable from any working directory.
    put(dir_ + "/elsewhere/game/META-INF/MANIFEST.MF", "MIDlet-Name: X\n");
    EXPECT_EQ(asText(vt::Platform::readAsset(dir_ + "/elsewhere/game/META-INF/MANIFEST.MF")), "MIDlet-Name: X\n");
}

TEST_F(ReadAssetTest, LanguageInterceptsTextAndMapFiles) {
    put("t/a.tdf", "game text");
    put("m/x", "game map");
    // Translations come from both assets/lang/<language> and lang/<language>, as the pt and es
    // lookups below show.
    put("assets/lang/pt/t/a.tdf", "texto");
    put("lang/es/m/x", "mapa");

    setLanguage("pt");
    // The pt copy is chosen even though the game's own t/a.tdf sits in the working directory.
    EXPECT_EQ(asText(vt::Platform::readAsset("/t/a.tdf")), "texto");
    EXPECT_EQ(asText(vt::Platform::readAsset("m/x")), "game map");  // no pt map: game's own

    setLanguage("es");
    // The name carries an assets/ prefix, yet it still resolves to lang/es/m/x.
    EXPECT_EQ(asText(vt::Platform::readAsset("assets/m/x")), "mapa");
    EXPECT_EQ(asText(vt::Platform::readAsset("t/a.tdf")), "game text");

    setLanguage("en");
    put("assets/lang/en/t/a.tdf", "english copy");
    EXPECT_EQ(asText(vt::Platform::readAsset("t/a.tdf")), "game text");  // "en" never intercepts
}

TEST_F(ReadAssetTest, DirectoriesAreNotAssets) {
    put("game/img/a.png", "png");
    put("assets/ui/x.rgba", "ui");
    // Directories give nothing, whether named plainly or with a leading '/'. For readGameAsset,
    // "/" names the game directory itself.
    for (const char* name : {"/", "game", "game/img", "assets/ui", "/assets"})
        EXPECT_TRUE(vt::Platform::readAsset(name).empty()) << name;
    for (const char* name : {"/", "/img", "img/", "\\img"})
        EXPECT_TRUE(vt::Platform::readGameAsset("game", name).empty()) << name;
    EXPECT_EQ(asText(vt::Platform::readGameAsset("game", "/img/a.png")), "png");
}

// findAsset names the very file readAsset reads, by the same search.
TEST_F(ReadAssetTest, FindAssetNamesTheFileReadAssetReads) {
    put("assets/a.bin", "from assets");
    put("../b.bin", "from parent");
    put("t/a.tdf", "game text");
    put("assets/lang/pt/t/a.tdf", "texto");
    put("game/img/a.png", "png");
    setLanguage("pt");
    for (const char* name : {"a.bin", "/a.bin", "b.bin", "t/a.tdf", "/t/a.tdf", "game/img/a.png"}) {
        const std::string path = vt::Platform::findAsset(name);
        ASSERT_FALSE(path.empty()) << name;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading the returned path must give the same bytes, for example the assets/lang/pt copy
        // for "/t/a.tdf".
        EXPECT_EQ(text, asText(vt::Platform::readAsset(name))) << name;
    }
    for (const char* name : {"", "nope.bin", "game", "game/img", "/"})
        EXPECT_EQ(vt::Platform::findAsset(name), "") << name;
}

// The game's names resolve only in its directory, the host's asset
// directories and the language directories, whatever the working directory.
TEST_F(ReadAssetTest, GameNamesStayInsideTheAssetDirectories) {
    put(dir_ + "/secret.txt", "secret");
    put(dir_ + "/game/img/a.png", "png");
    put(dir_ + "/work/a/b/assets/host.bin", "host");
    put(dir_ + "/work/a/b/assets/lang/pt/t/a.tdf", "texto");
    put(dir_ + "/work/a/b/cwd.bin", "cwd");
    // From here the working directory is work/a/b. It holds cwd.bin and its own assets/ tree,
    // while secret.txt lies outside both the game and the working directory.
    ASSERT_EQ(chdir("a/b"), 0);
    const std::string game = dir_ + "/game";

    // Enough "../" that, behind the "../" search root, the name reaches the
    // root directory from here: "../../etc/passwd" three levels deep.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string up;
    // One "../" is added for each '/' in the path past the first. For a working directory of
    // /s/work/a/b, that is four slashes and three "../". The parent root's own "../" then makes
    // four levels, which reach "/".
    for (size_t depth = std::count(cwd, cwd + strlen(cwd), '/'); depth > 1; --depth) up += "../";
    // The refused names cover a doubled or backslash leading separator, absolute scratch paths,
    // climbs out of the game with ".." in either separator, "/img/.." (the game directory itself),
    // and names that exist only in the working directory. The last name's tenth byte is NUL, and
    // cut there it would be img/a.png.
    const std::string refused[] = {
        "//etc/passwd", "\\/etc/passwd", up + "etc/passwd",
        "/" + dir_ + "/secret.txt", "\\" + dir_ + "/secret.txt", "../../secret.txt", "/../../../secret.txt",
        "img/../../secret.txt", "..\\..\\..\\secret.txt", "/img/..", "cwd.bin", "../b/cwd.bin",
        std::string("img/a.png\0x", 11),
    };
    for (const std::string& name : refused) EXPECT_TRUE(vt::Platform::readGameAsset(game, name).empty()) << name;

    EXPECT_EQ(asText(vt::Platform::readGameAsset(game, "/img/a.png")), "png");
    // A leading backslash and a "./" segment are accepted.
    EXPECT_EQ(asText(vt::Platform::readGameAsset(game, "\\img/./a.png")), "png");
    // The host's assets/ and assets/lang/ directories are taken relative to the working directory,
    // here work/a/b.
    EXPECT_EQ(asText(vt::Platform::readGameAsset(game, "host.bin")), "host");
    setLanguage("pt");
    EXPECT_EQ(asText(vt::Platform::readGameAsset(game, "/t/a.tdf")), "texto");
    // Without a game directory the working directory is the game's.
    EXPECT_EQ(asText(vt::Platform::readGameAsset("", "cwd.bin")), "cwd");
    // An absolute name is refused even without a game directory.
    EXPECT_TRUE(vt::Platform::readGameAsset("", "/" + dir_ + "/secret.txt").empty());
}
