// Options-menu keys, geometry and host rows.
#include "MenuLogic.h"

#include <algorithm>
#include <initializer_list>

#include "Languages.h"

namespace vt {

namespace {

bool in(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Both "pt" and "pt_br" count as Portuguese in the menu, unlike messageText and languageNotice,
// which test only "pt".
bool portuguese(std::string_view lang) { return lang == "pt" || lang == "pt_br"; }

}  // namespace

// The rules are tried in order, and the first whose k2 set holds k2 or whose k1 set holds k1 wins.
// Example: k1 = 8, k2 = 8 gives Back, because Back's k2 set is checked first; k1 = 8 with an
// unlisted k2 gives Select.
MenuKey classifyMenuKey(int32_t k1, int32_t k2) {
    struct Rule {
        MenuKey key;
        std::initializer_list<int32_t> second;  // values of k2
        std::initializer_list<int32_t> first;   // values of k1
    };
    static const Rule kRules[] = {
        {MenuKey::Back, {-7, 8, 27}, {-7}},
        {MenuKey::Select, {-5, 13, 40, 53, -6}, {8, -6}},
        {MenuKey::Left, {52, -3}, {2, -3}},
        {MenuKey::Right, {54, -4}, {5, -4}},
        {MenuKey::Up, {50, -1}, {-1, 1}},
        {MenuKey::Down, {56, -2}, {-2, 6}},
    };
    for (const Rule& r : kRules)
        if (in(k2, r.second) || in(k1, r.first)) return r.key;
    return MenuKey::Other;
}

int moveMenuRow(int row, MenuKey key) {
    // Adding kMenuRows - 1 instead of subtracting 1 keeps the operand non-negative, so Up from row
    // 0 wraps to the last row. Keys other than Up and Down leave the row unchanged.
    if (key == MenuKey::Up) return (row + kMenuRows - 1) % kMenuRows;
    if (key == MenuKey::Down) return (row + 1) % kMenuRows;
    return row;
}

MenuGeometry menuGeometry(int32_t centreX, int32_t centreY, int32_t screenH, int32_t width, bool centred) {
    MenuGeometry g;
    g.width = width;
    g.left = centreX - width / 2;
    // The box is centred vertically on the screen. The first row sits 31 below its top when
    // centred, else 80 above centreY.
    g.top = (screenH - kMenuHeight) / 2;
    g.firstRowY = centred ? g.top + 31 : centreY - 80;
    return g;
}

// The hit band is at least 200 pixels wide around centreX and grows to cover the box. Rows are
// counted by pitch, and anything outside gives -1. Example: dy = 2 * kMenuRowPitch + 1 gives row
// 2.
int menuRowAt(const MenuGeometry& g, int32_t centreX, int32_t x, int32_t y) {
    const int32_t minX = std::min(g.left, centreX - 100);
    const int32_t maxX = std::max(g.left + g.width, centreX + 100);
    const int32_t dy = y - g.firstRowY;
    if (x < minX || x > maxX || dy < 0 || dy >= kMenuRows * kMenuRowPitch) return -1;
    return dy / kMenuRowPitch;
}

std::string hostRowLabel(int row, std::string_view lang) {
    static const char* const kLabels[5][2] = {
        {"FPS", "FPS"}, {"Tela", "Screen"}, {"Nuvem", "Cloud"}, {"Atualizar", "Update"}, {"Idioma", "Language"},
    };
    if (row < kFirstHostRow || row >= kMenuRows) return {};
    // The table index is row - kFirstHostRow; the column is 0 for Portuguese, else 1.
    return kLabels[row - kFirstHostRow][portuguese(lang) ? 0 : 1];
}

std::string hostRowValue(int row, const HostRowState& s) {
    static const char* const kModes[3] = {"Auto", "Padrao", "Wide"};
    switch (row) {
    // Any fps other than 15 shows "30". An aspectMode outside 0..2 shows "Auto". "Online" and
    // "Acessar" are shown in every language.
    case 7: return s.fps == 15 ? "15" : "30";
    case 8: return kModes[s.aspectMode >= 0 && s.aspectMode < 3 ? s.aspectMode : 0];
    case 9: return s.cloudLinked ? "Online" : "Acessar";
    case 10: return portuguese(s.language) ? "Checar" : "Check";
    case 11: return languageDisplayName(s.language);
    default: return {};
    }
}

}  // namespace vt
