// Switching the game's texts between languages while it runs: the game's
// text-table objects (class `ch`) are tracked and refilled, the current map's
// string table rebuilt and the hard-coded messages of `rpg/d` rewritten. The
// host's dialogs use the language index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class VM;
class Object;

// The text-table column of the current language: 0 pt, 1 en, 2 it, 3 es
// (0 for anything else).
int32_t getLangIndex();

// "pt", "en", then the subdirectories of assets/lang (or ../assets/lang).
std::vector<std::string> getAvailableLanguages();

// The next / previous language of the list: stored and saved, the game's
// texts reloaded (when a VM is given), and an OSD notice shown. Takes the
// interpreter lock unless the caller owns it.
void prevLanguage(VM* vm);
// (nextLanguage(VM*) is declared with the platform's calls, GameLink.h.)

// Refills every text table and message the host knows of in the current
// language. Takes the lock unless the caller owns it.
void reloadLanguage(VM& vm);

// Remembers a text-table object and the path it was built from.
void registerChInstance(Object* obj, const std::string& path);
// Fills a text-table object from its ".tdf" file (translated copy first).
// Lock held.
void reloadSingleCh(VM& vm, Object* obj, const std::string& path);
// Forgets every text-table object (the VM they belong to is going away).
void forgetChInstances();

// Writes the 13 messages of `rpg/d` in the current language, initialising
// the class first when it is loaded but not yet initialised. Lock held.
void updateHardcodedLanguageStrings(VM& vm);

// Reads a text or map file of the game: the current language's copy when
// there is one, else the game's own file from its data directory.
std::vector<uint8_t> readGameText(VM& vm, const std::string& path);

// Registers ch.<init>:(Ljava/lang/String;)V and points the VM's hook for
// rpg/d's initialisation at updateHardcodedLanguageStrings.
void registerLocalizationNatives(VM& vm);

}  // namespace vt
