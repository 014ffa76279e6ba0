// The SoundFont MIDI synthesiser: plays the game's Standard MIDI files
// through FluidSynth into SDL2_mixer's music hook. One global synthesiser
// playing at most one song; a class of static member functions over
// file-static state.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class MidiSynth {
public:
    // Loads the General MIDI SoundFont once and creates the synthesiser.
    // True when a synthesiser is ready. A failure leaves none, so a later
    // play() tries again. Main thread (platform start-up) or via play().
    static bool init();

    // Starts a song from the bytes of a MIDI file (copied; the caller keeps
    // its buffer), replacing the current one at once with every voice
    // reset. loop: repeats after the first pass (N > 0 plays N + 1 times,
    // 0 once, negative until stopped). False when no synthesiser can be
    // made or the file cannot be parsed; the current song is stopped then.
    static bool play(const uint8_t* data, size_t size, int loop);

    // Stops and forgets the current song and removes the music hook.
    static void stop();

    // Output gain from a 0-100 volume level (see midiGainForLevel). Does
    // nothing when there is no synthesiser.
    static void setVolume(int level);

    static bool isPlaying();

    // Stops, then releases the synthesiser.
    static void shutdown();

    // Replaces the names the SoundFont is looked for under (asset names or
    // absolute paths, in order) for the next init(); an empty list restores
    // the built-in ones. Lets tests run as on a machine without a SoundFont.
    static void setSoundFontNames(std::vector<std::string> names);
};

// The SDL2_mixer music hook: overwrites len bytes of 44.1 kHz (or the
// mixer's rate) signed 16-bit stereo with the song. Runs on SDL's audio
// thread with the audio device locked; tests may call it directly.
void audioCallback(void* userdata, uint8_t* stream, int len);

// Linear output gain for a volume level: 0.85 at level 100 and above,
// proportionally less below, silence for negative levels.
inline float midiGainForLevel(int level) {
    if (level < 0) return 0.0f;
    if (level > 100) return 0.85f;
    return 0.85f * static_cast<float>(level) / 100.0f;
}

// The same gain in decibels (minus infinity for silence): -1.41 dB at 100.
inline double midiGainDb(int level) {
    return 20.0 * std::log10(static_cast<double>(midiGainForLevel(level)));
}

}  // namespace vt
