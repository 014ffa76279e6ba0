// Registration of the javax.microedition.media natives: Manager, Player and VolumeControl.
#pragma once

namespace vt {

class VM;

// One register function per Java class, each in its class's file. Player's
// also installs the hook through which a collected player frees its sound.
void registerManager(VM& vm);
void registerPlayer(VM& vm);
void registerVolumeControl(VM& vm);

// The three tables in turn: what the MIDP library registers for media.
inline void registerMedia(VM& vm) {
    registerManager(vm);
    registerPlayer(vm);
    registerVolumeControl(vm);
}

}  // namespace vt
