// The widescreen adaptation: the game's layout fields, off-screen images and
// pending layout state follow the logical screen size, and the game repaints
// at once. All of it runs with the interpreter lock held.
#pragma once

namespace vt {

class VM;

// Rewrites the game's layout fields for g_screenWidth x g_screenHeight,
// resizes its off-screen images and resets its pending layout state. Every
// missing class, field or method is skipped; exceptions of the game's
// methods are swallowed. Lock held.
void updateJavaViewportVariables(VM& vm);

// Paints the current Displayable into the screen image now and uploads it.
// Takes the lock unless the caller owns it.
void forceRepaintImmediate(VM& vm);

// Registers f.getWidth:()I and f.getHeight:()I (answered from the logical
// screen size).
void registerViewportNatives(VM& vm);

}  // namespace vt
