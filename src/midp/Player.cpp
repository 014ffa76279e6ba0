// javax.microedition.media.Player natives: realising, starting and stopping WAV effects and MIDI music.
//
// Effects are SDL2_mixer chunks played on the first free channel. Music goes
// to MidiSynth; the SDL2_mixer music object loaded at realize is only the
// fallback for when the synthesiser cannot play the song. With the audio
// device closed the mixer loads nothing, so players stay silent but keep
// their states.
#include <SDL.h>
#include <SDL_mixer.h>

#include "MediaLibrary.h"
#include "MediaRules.h"
#include "MidiSynth.h"
#include "NativeSupport.h"
#include "boot_log.h"

namespace vt {

namespace {

constexpr const char* kVolumeControlImplClass = "javax/microedition/media/VolumeControlImpl";

// The receiver, or null: the player natives ignore a null player.
PlayerObj* self(VM& vm, Value* args) {
    return args[0].ref ? hostObject<PlayerObj>(vm, args[0], Kind::Player) : nullptr;
}

bool audioOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

// Gives the sound handle back to the mixer and forgets it. A music object
// is freed only while the device is open: after the mixer has shut down
// its decoders may be gone, so at exit it is left to the process's end.
void releaseHandle(PlayerObj& player) {
    if (!player.handle) return;
    if (player.isMusic) {
        if (audioOpen()) Mix_FreeMusic(static_cast<Mix_Music*>(player.handle));
    } else {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(player.handle));
    }
    player.handle = nullptr;
}

// Loads the media into a music object or a chunk. The music object reads the
// player's own bytes as it plays (the memory stream is freed with it), so
// they must outlive it: both go with the player.
void loadSound(PlayerObj* p) {
    const size_t size = p->media.size();
    SDL_RWops* rw = SDL_RWFromConstMem(p->media.data(), int(size));
    if (p->isMusic) {
        p->handle = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        boot_log("[Audio] Carregado MIDI %s (%zu bytes, Mix_LoadMUS=%p)\n", p->contentType.c_str(), size,
                 p->handle);
        return;
    }
    p->handle = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!p->handle)
        boot_log("[Audio] Falha ao carregar WAV %s (%zu bytes): %s\n", p->contentType.c_str(), size, SDL_GetError());
}

// realize:()V -- once only: later calls, and a player with no bytes or one
// already loaded, change nothing more than the state.
void Player_realize(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    if (!p || p->state >= kPlayerRealized) return;
    p->state = kPlayerRealized;
    if (p->media.empty() || p->handle) return;
    p->isMusic = isMidiMedia(p->contentType, p->media.data(), p->media.size());
    loadSound(p);
}

// prefetch:()V -- loads nothing: a player never realised stays silent.
void Player_prefetch(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    if (p && p->state < kPlayerPrefetched) p->state = kPlayerPrefetched;
}

// start:()V
void Player_start(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    if (!p) return;
    p->state = kPlayerStarted;
    if (p->isMusic) {
        if (!MidiSynth::play(p->media.data(), p->media.size(), p->loopCount) && p->handle)
            Mix_PlayMusic(static_cast<Mix_Music*>(p->handle), p->loopCount);
    } else if (p->handle) {
        Mix_PlayChannelTimed(-1, static_cast<Mix_Chunk*>(p->handle), effectLoops(p->loopCount), -1);
    }
}

// stop:()V -- an effect player halts every channel, not only what it started.
void Player_stop(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    if (!p) return;
    if (p->isMusic) {
        MidiSynth::stop();
        if (p->handle) Mix_HaltMusic();
    } else if (p->handle) {
        Mix_HaltChannel(-1);
    }
    p->state = kPlayerPrefetched;
}

// close:()V
void Player_close(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    if (!p) return;
    if (p->isMusic) {
        MidiSynth::stop();
    } else if (p->handle) {
        Mix_HaltChannel(-1);
    }
    releaseHandle(*p);
    p->state = kPlayerClosed;
}

// getState:()I
void Player_getState(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    *result = Value::ofInt(p ? p->state : kPlayerClosed);
}

// setLoopCount:(I)V -- taken as given; start interprets it.
void Player_setLoopCount(VM& vm, Value* args, Value* result) {
    if (PlayerObj* p = self(vm, args)) p->loopCount = args[1].i;
}

// addPlayerListener:(Ljavax/microedition/media/PlayerListener;)V -- no
// events are ever sent.
void Player_addPlayerListener(VM& vm, Value* args, Value* result) {}

// getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;
// Only "VolumeControl" exactly (not the qualified class name); a new
// control object on every call.
void Player_getControl(VM& vm, Value* args, Value* result) {
    PlayerObj* p = self(vm, args);
    *result = Value::ofRef(nullptr);
    if (!p || getStr(args[1].ref) != u"VolumeControl") return;
    auto* control = vm.alloc<VolumeControlObj>(vm.mustClass(kVolumeControlImplClass), Kind::VolumeControl);
    control->player = p;
    *result = Value::ofRef(control);
}

const NativeRow kPlayerNatives[] = {
    {"javax/microedition/media/Player.addPlayerListener:(Ljavax/microedition/media/PlayerListener;)V",
     Player_addPlayerListener},
    {"javax/microedition/media/Player.close:()V", Player_close},
    {"javax/microedition/media/Player.getState:()I", Player_getState},
    {"javax/microedition/media/Player.prefetch:()V", Player_prefetch},
    {"javax/microedition/media/Player.realize:()V", Player_realize},
    {"javax/microedition/media/Player.setLoopCount:(I)V", Player_setLoopCount},
    {"javax/microedition/media/Player.start:()V", Player_start},
    {"javax/microedition/media/Player.stop:()V", Player_stop},
    {"javax/microedition/media/Controllable.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;",
     Player_getControl},
    {"javax/microedition/media/PlayerImpl.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;",
     Player_getControl},
};

}  // namespace

void registerPlayer(VM& vm) {
    addNatives(vm, kPlayerNatives);
    PlayerObj::freeHandle = releaseHandle;
}

}  // namespace vt
