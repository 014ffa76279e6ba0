// Asset search order: translated files first, then the plain search.
#include "AssetPaths.h"

namespace vt {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

const char* const kLocationPrefixes[] = {
    "romfs:/",      "reference/extracted/", "../reference/extracted/", "extracted/",
    "../extracted/", "assets/",             "../assets/",
};

const char* const kTranslationRoots[] = {"assets/lang/", "../assets/lang/", "lang/"};

const char* const kPlainRoots[] = {"assets/", "../assets/", "reference/extracted/",
                                   "../reference/extracted/", "../"};

// The host's asset directories, searched for the game's files after its own
// data directory. Unlike the plain search, neither the working directory nor
// its parent: the game must not reach what happens to lie around them.
const char* const kGameRoots[] = {"assets/", "../assets/", "reference/extracted/",
                                  "../reference/extracted/"};

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool hasDotDotComponent(const std::string& s) {
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && !isSeparator(s[i])) continue;
        if (i - start == 2 && s[start] == '.' && s[start + 1] == '.') return true;
        start = i + 1;
    }
    return false;
}

}  // namespace

std::string stripLeadingSlashes(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] == '/' || name[i] == '\\')) ++i;
    return name.substr(i);
}

std::string stripLocationPrefixes(std::string name) {
    name = stripLeadingSlashes(name);
    bool changed = true;
    while (changed) {
        changed = false;
        for (const char* prefix : kLocationPrefixes) {
            if (startsWith(name, prefix)) {
                name = stripLeadingSlashes(name.substr(std::string(prefix).size()));
                changed = true;
                break;
            }
        }
    }
    return name;
}

bool isTranslatableAsset(const std::string& s) {
    return (startsWith(s, "t/") && endsWith(s, ".tdf") && s.size() > 3) || startsWith(s, "m/") ||
           startsWith(s, "en/edf");
}

std::vector<std::string> translatedAssetCandidates(const std::string& name, const std::string& lang) {
    std::vector<std::string> out;
    if (name.empty() || lang == "en") return out;
    std::string copy = stripLocationPrefixes(name);
    if (!isTranslatableAsset(copy)) return out;
    for (const char* root : kTranslationRoots) out.push_back(root + lang + "/" + copy);
    return out;
}

std::string translatedAssetName(const std::string& name, const std::string& lang) {
    return "lang/" + lang + "/" + stripLocationPrefixes(name);
}

std::vector<std::string> plainAssetCandidates(const std::string& name) {
    std::vector<std::string> out;
    if (name.empty()) return out;
    // An absolute path names one file; it is tried before the relative search
    // so that a game directory given as /home/me/game is found.
    if (name[0] == '/') out.push_back(name);
    std::string rel = stripLeadingSlashes(name);
    if (rel.empty()) return out;
    out.push_back(rel);
    if (startsWith(rel, "./")) out.push_back(rel.substr(2));
    for (const char* root : kPlainRoots) out.push_back(root + rel);
    return out;
}

std::string gameRelativeName(const std::string& name) {
    std::string rel = !name.empty() && isSeparator(name[0]) ? name.substr(1) : name;
    if (rel.empty() || isSeparator(rel[0]) || hasDotDotComponent(rel) || rel.find('\0') != std::string::npos)
        return {};
    return rel;
}

std::vector<std::string> gameAssetCandidates(const std::string& gameDir, const std::string& name) {
    std::vector<std::string> out;
    const std::string rel = gameRelativeName(name);
    if (rel.empty()) return out;
    out.push_back(gameDir.empty() ? rel : gameDir + "/" + rel);
    for (const char* root : kGameRoots) {
        std::string path = root + rel;
        if (path != out.front()) out.push_back(std::move(path));
    }
    return out;
}

std::vector<std::string> programAssetCandidates(const std::string& name, const std::string& exeDir) {
    std::vector<std::string> out;
    if (name.empty() || name[0] == '/' || exeDir.empty()) return out;
    std::string rel = stripLeadingSlashes(name);
    // A name that climbs out ("../assets/x") means a place relative to the
    // working directory, never one inside the program's own tree.
    if (rel.rfind("../", 0) == 0 || rel.find("/../") != std::string::npos) return out;
    out.push_back(exeDir + "/assets/" + rel);
    out.push_back(exeDir + "/../share/vantorre/assets/" + rel);
    return out;
}

}  // namespace vt
