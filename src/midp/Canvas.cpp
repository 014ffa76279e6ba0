// javax.microedition.lcdui.Canvas natives: game actions; painting and keys are driven by the frame loop.
#include <array>
#include <cstdint>

#include "MidpLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// Game actions as Canvas defines them.
constexpr int8_t kUp = 1;
constexpr int8_t kLeft = 2;
constexpr int8_t kRight = 5;
constexpr int8_t kDown = 6;
constexpr int8_t kFire = 8;

// The key codes the input layer sends that have a game action: the arrows
// and the select key, and the keypad's 2/4/5/6/8. Every other code has none.
struct GameActionRow {
    int32_t keyCode;
    int8_t action;
};
constexpr GameActionRow kGameActionRows[] = {
    {-1, kUp},   {-2, kDown},  {-3, kLeft},  {-4, kRight}, {-5, kFire},
    {50, kUp},   {52, kLeft},  {53, kFire},  {54, kRight}, {56, kDown},
};

// The rows above as a lookup table indexed by keyCode - kFirstKeyCode.
constexpr int32_t kFirstKeyCode = -5;
constexpr int32_t kLastKeyCode = 56;
constexpr auto kGameActions = [] {
    std::array<int8_t, kLastKeyCode - kFirstKeyCode + 1> table{};
    for (const GameActionRow& row : kGameActionRows) table[row.keyCode - kFirstKeyCode] = row.action;
    return table;
}();
static_assert(kGameActions.size() == 62);

// <init>:()V, setFullScreenMode:(Z)V, repaint:()V, serviceRepaints:()V and
// keyReleased:(I)V -- nothing to do: every Canvas is full-screen, the frame
// loop paints the current one every frame, and keys reach the game's own
// handlers from the input layer.
void Canvas_nothing(VM& vm, Value* args, Value* result) {}

// getGameAction:(I)I -- 0 for a code without a game action.
void Canvas_getGameAction(VM& vm, Value* args, Value* result) {
    const int32_t keyCode = args[1].i;
    const bool known = keyCode >= kFirstKeyCode && keyCode <= kLastKeyCode;
    *result = Value::ofInt(known ? kGameActions[keyCode - kFirstKeyCode] : 0);
}

const NativeRow kCanvasNatives[] = {
    {"javax/microedition/lcdui/Canvas.<init>:()V", Canvas_nothing},
    {"javax/microedition/lcdui/Canvas.setFullScreenMode:(Z)V", Canvas_nothing},
    {"javax/microedition/lcdui/Canvas.repaint:()V", Canvas_nothing},
    {"javax/microedition/lcdui/Canvas.serviceRepaints:()V", Canvas_nothing},
    {"javax/microedition/lcdui/Canvas.getGameAction:(I)I", Canvas_getGameAction},
    {"javax/microedition/lcdui/Canvas.keyReleased:(I)V", Canvas_nothing},
};

}  // namespace

void registerCanvas(VM& vm) { addNatives(vm, kCanvasNatives); }

}  // namespace vt
