// Reading the latest-release reply and deciding what the check reports.
#include "ReleaseCheck.h"

#include <cstdio>
#include <cstdlib>

namespace vt::updater {

namespace {

// Every check keeps the status texts. The Osd variants go on screen only for manual checks, as
// failed() decides.
const char* const kStatusNoConnection = "Nao foi possivel conectar ao GitHub.";
const char* const kStatusNoRelease = "Nenhum release publico encontrado no GitHub (repositorio privado).";
const char* const kStatusBadRelease = "Falha ao processar dados de release do GitHub.";
const char* const kOsdNoConnection = "Atualizacao: Sem conexao com a internet.";
const char* const kOsdNoRelease =
    "Atualizacao: Nenhum release publico encontrado.\n(Verifique se o repositorio no GitHub esta Publico)";
const char* const kOsdBadRelease = "Atualizacao: Falha ao processar dados de release do GitHub.";

// The quoted value after the ':' that follows position `from`; npos in
// `closeQuote` when there is none.
std::string quotedValueAfter(const std::string& json, size_t from, size_t& closeQuote) {
    // closeQuote is set to npos first, so every early return reports npos.
    closeQuote = std::string::npos;
    size_t colon = json.find(':', from);
    if (colon == std::string::npos) return "";
    size_t open = json.find('"', colon);
    if (open == std::string::npos) return "";
    size_t close = json.find('"', open + 1);
    if (close == std::string::npos) return "";
    closeQuote = close;
    // For example, in {"tag_name": "v1.2"} the value is v1.2, and closeQuote is the index of the
    // quote after the 2.
    return json.substr(open + 1, close - open - 1);
}

struct Version {
    int fields[3] = {0, 0, 0};
    int read = 0;  // how many fields sscanf read
};

Version parseVersion(const std::string& text) {
    Version v;
    const char* s = text.c_str();
    if (*s == 'v' || *s == 'V') ++s;
    int n = std::sscanf(s, "%d.%d.%d", &v.fields[0], &v.fields[1], &v.fields[2]);
    // For example, "v1.10" reads 1 and 10 with read = 2 and the third field 0. "beta" reads
    // nothing. sscanf returns EOF on empty input, and the clamp turns that into 0.
    v.read = n > 0 ? n : 0;
    return v;
}

CheckOutcome failed(const char* status, const char* osd, bool manual) {
    CheckOutcome out;
    out.state = CheckFailed;
    out.status = status;
    // A failure always carries the status text, but it gets an on-screen notice only when the
    // check was manual.
    if (manual) out.osd = osd;
    return out;
}

}  // namespace

std::string extractJsonString(const std::string& json, const std::string& key) {
    // The key is matched with its quotes, so "name" does not match inside "tag_name". The first
    // occurrence anywhere in the text wins, however deeply it is nested.
    size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return "";
    size_t close = 0;
    return quotedValueAfter(json, at, close);
}

std::vector<ReleaseAsset> listAssets(const std::string& json) {
    std::vector<ReleaseAsset> out;
    size_t pos = json.find("\"assets\"");
    // Without an "assets" key the scan starts at the top of the text.
    if (pos == std::string::npos) pos = 0;
    for (;;) {
        size_t nameKey = json.find("\"name\"", pos);
        if (nameKey == std::string::npos) break;
        size_t end = 0;
        std::string name = quotedValueAfter(json, nameKey, end);
        // A name key that has no complete quoted value ends the scan.
        if (end == std::string::npos) break;

        ReleaseAsset a;
        a.name = name;
        // The URL search starts after this name, so the name is paired with the next download URL
        // in the text.
        size_t urlKey = json.find("\"browser_download_url\"", end);
        if (urlKey != std::string::npos) {
            size_t urlEnd = 0;
            a.url = quotedValueAfter(json, urlKey, urlEnd);
        }
        // The size belongs to this asset only when it comes before its URL.
        size_t sizeKey = json.find("\"size\"", end);
        if (sizeKey != std::string::npos && (urlKey == std::string::npos || sizeKey < urlKey)) {
            size_t colon = json.find(':', sizeKey);
            // strtoull skips leading spaces and stops at the first non-digit, so ": 1234," gives
            // 1234.
            if (colon != std::string::npos) a.size = std::strtoull(json.c_str() + colon + 1, nullptr, 10);
        }
        if (!a.name.empty() && !a.url.empty()) out.push_back(a);
        // The scan resumes after this name's closing quote, so every name key is visited once and
        // the scan always moves forward.
        pos = end + 1;
    }
    return out;
}

// For example, with wanted "Game.AppImage" and the assets ["Game.AppImage.zsync",
// "Game.AppImage"], the result is 1. With only the zsync asset it is 0.
int chooseAsset(const std::vector<ReleaseAsset>& assets, const std::string& wanted) {
    for (size_t i = 0; i < assets.size(); ++i) {
        if (assets[i].name == wanted) return static_cast<int>(i);
    }
    for (size_t i = 0; i < assets.size(); ++i) {
        if (assets[i].name.find(wanted) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

bool isNewerVersion(const std::string& tag, const std::string& local) {
    Version remote = parseVersion(tag);
    Version mine = parseVersion(local);
    // An unreadable local version also means not newer. For example, "v1.2" against "1.1.9"
    // compares 1 = 1, then 2 > 1, so it is newer. Equal versions fall through to false.
    if (remote.read == 0 || mine.read == 0) return false;
    for (int i = 0; i < 3; ++i) {
        if (remote.fields[i] != mine.fields[i]) return remote.fields[i] > mine.fields[i];
    }
    return false;
}

CheckOutcome evaluateRelease(long httpStatus, const std::string& body, bool manual, const std::string& localVersion) {
    // A failed transfer counts as no reply, whatever arrived before it broke.
    if (httpStatus == 0 || body.empty()) return failed(kStatusNoConnection, kOsdNoConnection, manual);
    // Tested before the 2xx range, so even a 200 reply whose body carries a not-found message is
    // reported as no release.
    if (httpStatus == 404 || body.find("\"Not Found\"") != std::string::npos ||
        body.find("\"status\":\"404\"") != std::string::npos) {
        return failed(kStatusNoRelease, kOsdNoRelease, manual);
    }
    // Any other error status is a reply the check cannot use, even when it
    // happens to hold release-shaped text.
    if (httpStatus < 200 || httpStatus > 299) return failed(kStatusBadRelease, kOsdBadRelease, manual);

    std::string tag = extractJsonString(body, "tag_name");
    std::vector<ReleaseAsset> assets = listAssets(body);
    int chosen = chooseAsset(assets, kWantedAsset);
    // A reply without a tag, or without a matching asset, counts as unusable even with a 2xx
    // status.
    if (tag.empty() || chosen < 0) return failed(kStatusBadRelease, kOsdBadRelease, manual);

    CheckOutcome out;
    out.haveRelease = true;
    out.release.tagName = tag;
    // The release name and notes come from the first such keys in the text. A missing key leaves
    // its field empty.
    out.release.releaseName = extractJsonString(body, "name");
    out.release.releaseNotes = extractJsonString(body, "body");
    out.release.assetName = assets[chosen].name;
    out.release.downloadUrl = assets[chosen].url;
    out.release.assetSize = assets[chosen].size;

    // An equal, older or unreadable tag reports up to date, and the release record is still
    // returned with haveRelease set.
    if (isNewerVersion(tag, localVersion)) {
        out.state = UpdateAvailable;
        out.status = "Nova versao disponivel: " + tag;
        out.openPrompt = true;
        out.osd = "Nova versao " + tag + " disponivel!";  // also for the silent check
    } else {
        out.state = UpToDate;
        out.status = "Voce ja possui a versao mais recente (" + localVersion + ").";
        if (manual) out.osd = "Jogo atualizado (" + localVersion + ").\nNenhuma versao nova encontrada.";
    }
    return out;
}

}  // namespace vt::updater
