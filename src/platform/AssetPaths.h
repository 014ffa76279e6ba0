// The asset search order as pure functions: which paths to try, in order,
// for a requested asset name and interface language.
#pragma once

#include <string>
#include <vector>

namespace vt {

// The name with every known location prefix ("romfs:/", "assets/",
// "reference/extracted/", ...) and leading slashes removed, repeatedly.
std::string stripLocationPrefixes(std::string name);

// Whether a stripped name is a text or map file that interface languages
// replace: "t/*.tdf", "m/*" or "en/edf*".
bool isTranslatableAsset(const std::string& stripped);

// Translated files to try, in order, for `name` in language `lang`; empty
// when the language is "en" or the file is not translatable.
std::vector<std::string> translatedAssetCandidates(const std::string& name, const std::string& lang);
// The language copy's name inside an asset directory ("lang/pt/t/ui.tdf"
// for "assets/t/ui.tdf" in "pt"), for searching the program's own assets.
std::string translatedAssetName(const std::string& name, const std::string& lang);

// The plain search for `name`: an absolute name as given first, then the
// name relative to the working directory and under the known asset roots.
// Empty for an empty name.
std::vector<std::string> plainAssetCandidates(const std::string& name);

// Where an installed program keeps its own files: `name` under "assets"
// beside the program and under "../share/vantorre/assets" relative to its
// directory `exeDir`. Tried after the plain search; empty for an absolute
// name, a name with ".." in it, or an unknown directory.
std::vector<std::string> programAssetCandidates(const std::string& name, const std::string& exeDir);

// `name` with all leading '/' and '\' removed.
std::string stripLeadingSlashes(const std::string& name);

// The relative name behind a name the game asks for (a resource, an image or
// a class file): one leading '/' or '\' dropped. Empty when the name may not
// be served because it could leave the asset directories: empty, still
// absolute after that ("//etc/passwd"), holding a ".." component (with '/' or
// '\' as separator) or a NUL byte.
std::string gameRelativeName(const std::string& name);

// Where a name the game asks for is looked up, in order: the game's data
// directory `gameDir` (the working directory when empty), then the host's
// asset directories. Empty when gameRelativeName refuses the name. The
// language directories come before these and are given by
// translatedAssetCandidates for the relative name.
std::vector<std::string> gameAssetCandidates(const std::string& gameDir, const std::string& name);

}  // namespace vt
