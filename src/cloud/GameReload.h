// Making the running game reread its saves after a restore.
#pragma once

namespace vt {

class VM;

namespace cloud {

// Calls the game's slot reload and returns it to a consistent screen: the
// title menu when a match was in progress, a refreshed title screen
// otherwise. Interpreter lock held by the caller; Java exceptions are logged.
void reloadGameAfterRestore(VM& vm);

}  // namespace cloud
}  // namespace vt
