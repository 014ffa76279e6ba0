// The options menu as plain values: key classification, row movement, the
// menu's geometry and hit test, and the labels and values of the host's rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// The menu's rows: 0..6 are the game's options, 7..11 the host's.
constexpr int kMenuRows = 12;
constexpr int kFirstHostRow = 7;
constexpr int kMenuHeight = 224;
constexpr int kMenuRowPitch = 15;

enum class MenuKey { Back, Select, Left, Right, Up, Down, Other };

// What a key event (the handler's two int arguments, as the game passes
// them) means to the menu. Back is tested first, then select, left, right,
// up and down.
MenuKey classifyMenuKey(int32_t k1, int32_t k2);

// The selected row after Up (wrapping 0 -> 11) or Down (11 -> 0).
int moveMenuRow(int row, MenuKey key);

struct MenuGeometry {
    int32_t left;       // x of the menu's frame
    int32_t width;      // the menu's width
    int32_t top;        // y of the menu's frame
    int32_t firstRowY;  // y of row 0
};

// centreX/centreY: the screen centre the game keeps; screenH: the screen
// height it keeps; width: the menu's width. A centred menu (the full options
// screen) hangs from the top of its frame, the in-game one from the centre.
MenuGeometry menuGeometry(int32_t centreX, int32_t centreY, int32_t screenH, int32_t width, bool centred);

// The row a click at (x, y) hits, or -1: x within the frame or 100 pixels
// either side of the centre, y within the twelve rows.
int menuRowAt(const MenuGeometry& g, int32_t centreX, int32_t x, int32_t y);

// What the host rows show.
struct HostRowState {
    int fps;               // target frame rate
    int aspectMode;        // 0 auto, 1 standard, 2 wide
    bool cloudLinked;      // a cloud account is linked
    std::string language;  // current language code
};

// The label of a host row (7..11): Portuguese for "pt" and "pt_br", else English.
std::string hostRowLabel(int row, std::string_view lang);
// The value a host row shows.
std::string hostRowValue(int row, const HostRowState& s);

}  // namespace vt
