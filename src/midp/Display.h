// The one Display and the hand-over points between the MIDP display natives and the frame loop.
#pragma once

namespace vt {

class VM;
class Object;
class DisplayObj;

// The one Display, made by the game's first Display.getDisplay and pinned in
// the VM's roots from then on; null before that. Its `current` is the
// Displayable the frame loop paints and sends keys to. Read and written under
// the interpreter lock.
extern DisplayObj* g_display;

// The Runnable of the last Display.callSerially that the frame loop has not
// taken yet, or null. Kept reachable by a pin in the VM's roots while it is
// pending (takeSerialRunnable removes the pin). Under the interpreter lock.
extern Object* g_serialRunnable;

// How Display.vibrate reaches the controllers: strength 0..1, duration in
// milliseconds. The platform points it at Platform::rumble; null (tests,
// tools) means there is nothing to rumble. The MIDP library is built below
// the platform, so it cannot call the platform directly.
extern void (*g_vibrate)(float strength, int durationMs);

// The display's current Displayable, or null without a display or one.
// Under the interpreter lock.
Object* currentDisplayable();

// Takes the pending serial runnable for the frame loop to run: returns it
// (null when none), clears g_serialRunnable and drops its root pin. Under
// the interpreter lock; nothing is collected in between, and while its
// run() executes the receiver is held by the interpreter stack.
Object* takeSerialRunnable(VM& vm);

// Forgets the display and the pending runnable without touching any VM:
// they belong to one VM, so a program (or test) that destroys it and makes
// another calls this first.
void forgetDisplay();

}  // namespace vt
