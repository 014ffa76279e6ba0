// Release reply reading, asset choice, version order and check outcomes.
#include <gtest/gtest.h>

#include "ReleaseCheck.h"

using namespace vt;
using namespace vt::updater;

namespace {

// Copy of the library's wanted asset name, so the tests can append suffixes such as ".zsync" with
// std::string operators.
const std::string kWanted = kWantedAsset;

// Builds a release reply with the given tag, the fixed name "Rel", the comma-joined asset objects
// and the body "notes"; Outcomes checks all three text fields.
std::string release(const std::string& tag, const std::string& assets) {
    return R"({"tag_name": ")" + tag + R"(", "name": "Rel", "assets": [)" + assets + R"(], "body": "notes"})";
}

// Builds one asset object with a nested uploader object before the size, and with the size written
// ahead of browser_download_url.
std::string asset(const std::string& name, const std::string& url, const std::string& size = "10") {
    return R"({"name": ")" + name + R"(", "uploader": {"login": "x"}, "size": )" + size +
           R"(, "browser_download_url": ")" + url + R"("})";
}

}  // namespace

// The value is the next double-quoted text after the key. So a numeric value yields the following
// key ("a" gives "b"), and a key with no later quote yields "". An escaped quote ends the value,
// leaving x and a backslash.
TEST(ReleaseCheck, ExtractJsonStringIsAPlainTextSearch) {
    EXPECT_EQ(extractJsonString(R"({"id": "abc", "x": 1})", "id"), "abc");
    EXPECT_EQ(extractJsonString(R"({"id": "abc", "x": 1})", "x"), "");
    EXPECT_EQ(extractJsonString(R"({"id": "abc"})", "missing"), "");
    EXPECT_EQ(extractJsonString(R"({"a": 5, "b": "z"})", "a"), "b");
    EXPECT_EQ(extractJsonString(R"({"a": "x\"y"})", "a"), "x\\");
}

// Each tag is compared with "v1.0.18": a leading v or V is ignored and parts compare as numbers.
// So "1.1" and "2" are newer while "1.0" is not, and tags with no number, such as "latest" or "",
// are not newer.
TEST(ReleaseCheck, VersionOrder) {
    struct Case {
        const char* tag;
        bool newer;
    } cases[] = {
        {"v1.0.19", true}, {"1.1", true},     {"2", true},       {"V1.0.20", true}, {"v1.0.18", false},
        {"V1.0.17", false}, {"1.0", false},   {"latest", false}, {"", false},       {"v0.9.99", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNewerVersion(c.tag, "v1.0.18"), c.newer) << c.tag;
}

TEST(ReleaseCheck, AssetListAndChoice) {
    // A companion ".zsync" listed first never wins over the exact name.
    auto list = listAssets(release("v2", asset(kWanted + ".zsync", "u1", "5") + "," + asset(kWanted, "u2", "77")));
    ASSERT_EQ(list.size(), 2u);
    // Each asset keeps its own bare-number size, so the first entry has 5 rather than the later
    // 77.
    EXPECT_EQ(list[0].size, 5u);
    EXPECT_EQ(list[1].url, "u2");
    EXPECT_EQ(chooseAsset(list, kWanted), 1);

    // Without an exact name, the first name containing it is taken.
    list = listAssets(release("v2", asset("src.zip", "u0") + "," + asset("x-" + kWanted + "-beta", "u1")));
    EXPECT_EQ(chooseAsset(list, kWanted), 1);
    // Listed twice: the first.
    list = listAssets(release("v2", asset(kWanted, "first") + "," + asset(kWanted, "second")));
    EXPECT_EQ(list[chooseAsset(list, kWanted)].url, "first");
    // None matching.
    EXPECT_EQ(chooseAsset(listAssets(release("v2", asset("win.zip", "u"))), kWanted), -1);
    // A size after the URL key belongs to the next asset, not this one.
    list = listAssets(R"({"assets": [{"name": "a", "browser_download_url": "u", "size": 9}]})");
    ASSERT_EQ(list.size(), 1u);
    // Zero is the size when none was read before the URL key, which is why asset() writes the size
    // first.
    EXPECT_EQ(list[0].size, 0u);
}

// Runs evaluateRelease on the HTTP status, body and manual flag against the current "v1.0.18".
// Status 0 stands for no connection, and a silent check leaves the on-screen text empty unless an
// update is found.
TEST(ReleaseCheck, Outcomes) {
    const std::string good = release("v1.0.19", asset(kWanted, "http://h/a", "123"));
    struct Case {
        const char* what;
        long status;
        std::string body;
        bool manual;
        UpdaterState state;
        const char* status_text;
        const char* osd;
        bool prompt;
    } cases[] = {
        {"newer, silent", 200, good, false, UpdateAvailable, "Nova versao disponivel: v1.0.19",
         "Nova versao v1.0.19 disponivel!", true},
        {"equal, manual", 200, release("v1.0.18", asset(kWanted, "u")), true, UpToDate,
         "Voce ja possui a versao mais recente (v1.0.18).",
         "Jogo atualizado (v1.0.18).\nNenhuma versao nova encontrada.", false},
        {"older, silent", 200, release("1.0", asset(kWanted, "u")), false, UpToDate,
         "Voce ja possui a versao mais recente (v1.0.18).", "", false},
        {"no connection, manual", 0, "", true, CheckFailed, "Nao foi possivel conectar ao GitHub.",
         "Atualizacao: Sem conexao com a internet.", false},
        {"no connection, silent", 0, "partial", false, CheckFailed, "Nao foi possivel conectar ao GitHub.", "", false},
        {"not found", 404, R"({"message": "Not Found"})", true, CheckFailed,
         "Nenhum release publico encontrado no GitHub (repositorio privado).",
         "Atualizacao: Nenhum release publico encontrado.\n(Verifique se o repositorio no GitHub esta Publico)",
         false},
        {"error page", 502, "<html>Bad gateway</html>", true, CheckFailed,
         "Falha ao processar dados de release do GitHub.",
         "Atualizacao: Falha ao processar dados de release do GitHub.", false},
        {"error status with release text", 500, good, true, CheckFailed,
         "Falha ao processar dados de release do GitHub.",
         "Atualizacao: Falha ao processar dados de release do GitHub.", false},
        {"no matching asset", 200, release("v9", asset("win.zip", "u")), true, CheckFailed,
         "Falha ao processar dados de release do GitHub.",
         "Atualizacao: Falha ao processar dados de release do GitHub.", false},
    };
    // Only the "newer, silent" case opens the prompt. A 500 reply fails even with a valid release
    // body, and 404 alone gets the private-repository message.
    for (const Case& c : cases) {
        CheckOutcome out = evaluateRelease(c.status, c.body, c.manual, "v1.0.18");
        EXPECT_EQ(out.state, c.state) << c.what;
        EXPECT_EQ(out.status, c.status_text) << c.what;
        EXPECT_EQ(out.osd, c.osd) << c.what;
        EXPECT_EQ(out.openPrompt, c.prompt) << c.what;
    }
    // Repeats the successful case to check each field taken from the reply and the chosen asset,
    // including the size 123 read from the number.
    CheckOutcome out = evaluateRelease(200, good, false, "v1.0.18");
    ASSERT_TRUE(out.haveRelease);
    EXPECT_EQ(out.release.tagName, "v1.0.19");
    EXPECT_EQ(out.release.releaseName, "Rel");
    EXPECT_EQ(out.release.releaseNotes, "notes");
    EXPECT_EQ(out.release.assetName, kWanted);
    EXPECT_EQ(out.release.downloadUrl, "http://h/a");
    EXPECT_EQ(out.release.assetSize, 123u);
}
