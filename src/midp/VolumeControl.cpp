// javax.microedition.media.control.VolumeControl natives: one level for the mixer and the synthesiser.
#include <SDL_mixer.h>

#include "MediaLibrary.h"
#include "MediaRules.h"
#include "MidiSynth.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// setLevel:(I)I -- the level is stored and applied unclamped; it is
// returned as given. An effect player sets every channel's volume; a music
// player the synthesiser's gain and, when it has the fallback music object,
// the mixer's music volume.
void VolumeControl_setLevel(VM& vm, Value* args, Value* result) {
    const int32_t level = args[1].i;
    *result = Value::ofInt(level);
    if (!args[0].ref) return;
    PlayerObj* p = hostObject<VolumeControlObj>(vm, args[0], Kind::VolumeControl)->player;
    if (!p) return;
    p->volume = level;
    const int volume = mixerVolumeForLevel(level);
    if (!p->isMusic) {
        Mix_Volume(-1, volume);
        return;
    }
    if (p->handle) Mix_VolumeMusic(volume);
    MidiSynth::setVolume(level);
}

const NativeRow kVolumeControlNatives[] = {
    {"javax/microedition/media/control/VolumeControl.setLevel:(I)I", VolumeControl_setLevel},
    {"javax/microedition/media/VolumeControlImpl.setLevel:(I)I", VolumeControl_setLevel},
};

}  // namespace

void registerVolumeControl(VM& vm) { addNatives(vm, kVolumeControlNatives); }

}  // namespace vt
