// Interface languages as plain values: the language list order, the next or
// previous language, display names, the OSD notice of a switch, and the
// messages the host writes into the game in each language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// "pt", "en", then the other directory names in listing order ("pt" and
// "en" among them are not repeated).
std::vector<std::string> languageList(const std::vector<std::string>& directoryNames);

// The language `step` (+1 or -1) places from `current` in `list`, wrapping.
// A current code not in the list gives entry 1 going forward and the last
// entry going back. Empty when the list is.
std::string stepLanguage(const std::vector<std::string>& list, const std::string& current, int step);

// "Portugues", "English", "Italiano", ...; unknown codes are shown as they are.
std::string languageDisplayName(std::string_view code);

// "Idioma: Portugues" for "pt", else "Language: " + the display name.
std::string languageNotice(const std::string& code);

// One message of class rpg/d: its field and its text in Portuguese and in
// every other language.
struct HardcodedMessage {
    const char* field;
    const char* pt;
    const char* other;
};
extern const HardcodedMessage kHardcodedMessages[13];

// The text of a message for a language: Portuguese only for exactly "pt".
inline const char* messageText(const HardcodedMessage& m, std::string_view lang) {
    return lang == "pt" ? m.pt : m.other;
}

}  // namespace vt
