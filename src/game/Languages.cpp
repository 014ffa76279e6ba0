// Interface language list, display names and the host's messages.
#include "Languages.h"

#include <algorithm>

namespace vt {

// "pt" and "en" always come first, even when no directory exists; the other names follow in
// listing order, and only "pt" and "en" are filtered, so any other repeated name stays repeated.
// Example: {"it", "en", "es"} gives pt, en, it, es.
std::vector<std::string> languageList(const std::vector<std::string>& directoryNames) {
    std::vector<std::string> out = {"pt", "en"};
    for (const std::string& d : directoryNames)
        if (d != "pt" && d != "en") out.push_back(d);
    return out;
}

std::string stepLanguage(const std::vector<std::string>& list, const std::string& current, int step) {
    if (list.empty()) return {};
    const int n = int(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // An unknown code moving forward lands on index 1 % n: the second entry, or the only one in a
    // one-entry list. Moving back lands on the last entry.
    if (it == list.end()) return step > 0 ? list[size_t(1 % n)] : list.back();
    int i = int(it - list.begin());
    // The second modulo keeps a negative step in range. Example: i = 0, step = -1, n = 4 gives (-1
    // % 4) = -1, then (-1 + 4) % 4 = 3, the last entry.
    return list[size_t(((i + step) % n + n) % n)];
}

std::string languageDisplayName(std::string_view code) {
    struct Name {
        const char* code;
        const char* name;
    };
    // A linear search in which the first match wins; "pt_br" shares the Portuguese name.
    static const Name kNames[] = {
        {"pt", "Portugues"}, {"pt_br", "Portugues"}, {"en", "English"},  {"es", "Espanol"}, {"it", "Italiano"},
        {"de", "Deutsch"},   {"fr", "Francais"},     {"ja", "Japanese"}, {"ko", "Korean"},
    };
    for (const Name& n : kNames)
        if (code == n.code) return n.name;
    return std::string(code);
}

std::string languageNotice(const std::string& code) {
    // Only exactly "pt" gets the Portuguese prefix, so "pt_br" shows "Language: Portugues".
    return (code == "pt" ? "Idioma: " : "Language: ") + languageDisplayName(code);
}

// Each text is stored byte for byte as the named field's byte array, so the ';' inside some
// entries reaches the game unchanged.
const HardcodedMessage kHardcodedMessages[13] = {
    {"C", "Pressione qualquer tecla para continuar", "Press Any Key To Continue"},
    {"u", "Tem certeza de que deseja sair?", "Are you sure you want to quit?"},
    {"B", "Voce nao tem ouro suficiente.;", "You do not have enough gold.;"},
    {"D", "Deseja continuar? ;O jogo sera encerrado.", "Do you want to continue? ;Your game will exit."},
    {"s", "Ouro", "Gold"},
    {"k", "mais", "more"},
    {"l", "Sim", "yes"},
    {"m", "Nao", "No"},
    {"v", "Sua classe atual nao permite equipar este item.",
     "Your current class does not allow you to equip with this equipment."},
    {"w", "Esta combinacao nao requer elementos.", "This combination does not require any elements."},
    {"x", "Selecione o livro de combinacao.", "Please select the combination book."},
    {"y", "Inicie ou carregue um jogo antes de comprar.", "Please start or load a game before purchasing this item."},
    {"A", "Voce atingiu o nivel maximo.", "You has reached the highest level, can no longer raise"},
};

}  // namespace vt
