// Media player rules as plain values: player states, MIDI detection, effect loops and mixer volume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vt {

// Player states, the MIDP Player constants.
inline constexpr int32_t kPlayerClosed = 0;
inline constexpr int32_t kPlayerUnrealized = 100;
inline constexpr int32_t kPlayerRealized = 200;
inline constexpr int32_t kPlayerPrefetched = 300;
inline constexpr int32_t kPlayerStarted = 400;

// Whether a player's media is music (a Standard MIDI file for the
// synthesiser) rather than a sound effect: the content type names MIDI
// ("midi" or ".mid", case-sensitive), or the bytes start with the "MThd"
// file header. Either alone decides, so a MIDI type over bytes that are not
// MIDI is still music.
bool isMidiMedia(std::string_view contentType, const uint8_t* data, size_t size);

// The loops argument of Mix_PlayChannelTimed for a player's loop count: -1
// repeats until halted, every other count (3 as well as 1) plays once.
int effectLoops(int32_t loopCount);

// The SDL2_mixer volume for a VolumeControl level: level * 128 / 100,
// truncated toward zero and not clamped (the mixer clamps what it gets);
// only the int range bounds it, for levels whose product would overflow.
int mixerVolumeForLevel(int32_t level);

}  // namespace vt
