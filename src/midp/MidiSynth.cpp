// MidiSynth: FluidSynth voices driven by our own MIDI file sequencer, rendered
// inside SDL2_mixer's music hook.
//
// Sequencing is ours (Smf.h, SmfSequencer.h) rather than FluidSynth's MIDI
// player: play() must report an unreadable file at once (the player parses
// later, on the synthesis thread), a new song must replace the old one
// under the audio lock (the player in sample-timer mode only stops inside a
// later render call, so it cannot be stopped and freed while we hold the
// lock), and events are placed on exact frames instead of the player's
// whole milliseconds.
//
// Timing: FluidSynth renders in blocks of 64 frames and starts a voice at
// the block after the call, so an event applied at frame F sounds from the
// first block boundary at or after F (at most 63 frames, 1.4 ms, later).
// Resets are exact: before a song starts, stops or loops, the rest of the
// block FluidSynth has already rendered is thrown away, so the reset takes
// effect on the very next output frame.
#include "MidiSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Platform.h"
#include "Smf.h"
#include "SmfSequencer.h"
#include "boot_log.h"

namespace vt {

namespace {

// Where the SoundFont is looked for, in order, through the asset search; the
// last is where Debian's timgm6mb-soundfont package installs it.
const char* const kSoundFontNames[] = {
    "soundfont/TimGM6mb.sf2",
    "assets/soundfont/TimGM6mb.sf2",
    "reference/extracted/soundfont/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// FluidSynth opens SoundFonts by name through its loaders' file callbacks;
// ours serve this one name from the file the asset search found, mapped
// into memory (s_sfData) and copied from the page cache straight into
// FluidSynth's buffers: its 6 MB are never read into a buffer of our own.
const char* const kAssetSoundFontName = "vt-asset:TimGM6mb.sf2";

constexpr int kDefaultSampleRate = 44100;
constexpr int kScratchFrames = 512;

std::vector<std::string> s_sfNames;  // replaces kSoundFontNames when not empty
// The SoundFont file's mapping, only while FluidSynth loads it: it keeps the
// samples in memory of its own and never reads the file again.
const uint8_t* s_sfData = nullptr;
size_t s_sfSize = 0;
fluid_settings_t* s_settings = nullptr;
fluid_synth_t* s_synth = nullptr;  // none until init succeeds
int s_sampleRate = kDefaultSampleRate;
int s_blockSize = 64;  // FluidSynth's internal render block, in frames
// Frames handed out of the current FluidSynth block; written only under the
// audio lock or on the audio thread.
int s_blockPhase = 0;
SmfSequencer s_sequencer;  // the song; guarded by the audio lock
std::atomic<bool> s_isPlaying{false};
// A negative or zero level is silence. FluidSynth keeps a minimum gain, and
// a voice slot it reuses fades in from its last level, so silence is made
// here: the voices still run, the output is zero.
std::atomic<bool> s_muted{false};
std::vector<float> s_scratch;  // interleaved float frames from FluidSynth

// ---- SoundFont from the asset search ---------------------------------------

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void* memoryOpen(const char* name) {
    if (std::strcmp(name, kAssetSoundFontName) != 0 || !s_sfData) return nullptr;
    return new MemoryFile{s_sfData, s_sfSize, 0};
}

int memoryRead(void* buf, fluid_long_long_t count, void* handle) {
    auto* f = static_cast<MemoryFile*>(handle);
    if (count < 0 || static_cast<uint64_t>(count) > f->size - f->pos) return FLUID_FAILED;
    std::memcpy(buf, f->data + f->pos, static_cast<size_t>(count));
    f->pos += static_cast<size_t>(count);
    return FLUID_OK;
}

int memorySeek(void* handle, fluid_long_long_t offset, int origin) {
    auto* f = static_cast<MemoryFile*>(handle);
    long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<long long>(f->pos)
                                          : origin == SEEK_END ? static_cast<long long>(f->size)
                                                               : -1;
    if (base < 0) return FLUID_FAILED;
    long long target = base + offset;
    if (target < 0 || static_cast<unsigned long long>(target) > f->size) return FLUID_FAILED;
    f->pos = static_cast<size_t>(target);
    return FLUID_OK;
}

fluid_long_long_t memoryTell(void* handle) { return static_cast<MemoryFile*>(handle)->pos; }

int memoryClose(void* handle) {
    delete static_cast<MemoryFile*>(handle);
    return FLUID_OK;
}

// ---- Locking ---------------------------------------------------------------

// Holds the lock of every open SDL audio device. SDL2_mixer opens its device
// with SDL_OpenAudioDevice and does not export its own lock, so the legacy
// SDL_LockAudio (device 1 only) would not keep its callback out; locking
// each open device (SDL2 keeps ids 1 to 16) covers the mixer's, whichever
// id it got. With no device open there is no audio thread to keep out.
class AudioLock {
public:
    AudioLock() {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
        std::string error = SDL_GetError();  // probing closed ids sets an error
        for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) continue;
            SDL_LockAudioDevice(id);
            locked_[count_++] = id;
        }
        SDL_SetError("%s", error.c_str());
    }
    ~AudioLock() {
        while (count_ > 0) SDL_UnlockAudioDevice(locked_[--count_]);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID locked_[16] = {};
    int count_ = 0;
};

// ---- Rendering (audio thread, or under the audio lock) ---------------------

int16_t toS16(float v) {
    return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void renderFrames(int16_t* out, uint32_t frames) {
    while (frames > 0) {
        int n = static_cast<int>(std::min<uint32_t>(frames, kScratchFrames));
        float* buf = s_scratch.data();
        fluid_synth_write_float(s_synth, n, buf, 0, 2, buf, 1, 2);
        if (s_muted)
            std::fill(out, out + 2 * n, int16_t(0));
        else
            for (int i = 0; i < 2 * n; ++i) out[i] = toS16(buf[i]);
        out += 2 * n;
        frames -= n;
        s_blockPhase = (s_blockPhase + n) % s_blockSize;
    }
}

// Throws away what FluidSynth has rendered ahead in its current block, so
// that the next output frame comes from a block rendered after whatever is
// changed now. Only for resets: done before an event it would make the
// sounding voices skip those frames.
void discardRenderedAhead() {
    int ahead = (s_blockSize - s_blockPhase) % s_blockSize;
    if (ahead > 0) fluid_synth_write_float(s_synth, ahead, s_scratch.data(), 0, 2, s_scratch.data(), 1, 2);
    s_blockPhase = 0;
}

// Returns every channel to its power-on state and silences every voice.
// FluidSynth's system reset leaves sounding voices playing (and revives
// voices cut just before it), so they are cut after it.
void resetVoices() {
    discardRenderedAhead();
    fluid_synth_system_reset(s_synth);
    fluid_synth_all_sounds_off(s_synth, -1);
}

void applyEvent(const SmfEvent& e) {
    int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(s_synth, channel, e.data1);
        break;
    case 0x90:  // velocity 0 is a note-off
        if (e.data2 == 0)
            fluid_synth_noteoff(s_synth, channel, e.data1);
        else
            fluid_synth_noteon(s_synth, channel, e.data1, e.data2);
        break;
    case 0xB0:
        fluid_synth_cc(s_synth, channel, e.data1, e.data2);
        break;
    case 0xC0:  // channel 9 (MIDI channel 10) is FluidSynth's drum channel
        fluid_synth_program_change(s_synth, channel, e.data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(s_synth, channel, e.data1 | (e.data2 << 7));
        break;
    default:  // key and channel pressure are not played
        break;
    }
}

// ---- Set-up ----------------------------------------------------------------

void fluidLog(int level, const char* message, void*) { boot_log("[MidiSynth] FluidSynth: %s\n", message); }

// The rate and format the mixer's device was opened with; 44.1 kHz stereo
// when the mixer is not open (tests that drive the hook themselves). False
// for a format the hook cannot fill.
bool mixerRate(int& rate) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) {
        rate = kDefaultSampleRate;
        return true;
    }
    if (channels != 2 || format != AUDIO_S16SYS || freq <= 0) {
        boot_log("[MidiSynth] ERRO: formato de áudio não suportado (%d Hz, formato 0x%X, %d canais).\n", freq,
                 unsigned(format), channels);
        return false;
    }
    rate = freq;
    return true;
}

void destroySynth() {
    if (s_synth) delete_fluid_synth(s_synth);  // also frees the loader it owns
    if (s_settings) delete_fluid_settings(s_settings);
    s_synth = nullptr;
    s_settings = nullptr;
}

// Maps a SoundFont file found by the asset search, read-only, for the
// length of the load (an installed SoundFont is not rewritten while a
// program starts); false for none, a file that does not open or map, or an
// empty one (the next name is tried then).
bool mapSoundFont(const std::string& path, const uint8_t*& data, size_t& size) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);  // the mapping stays valid without the descriptor
    if (map == MAP_FAILED) return false;
    data = static_cast<const uint8_t*>(map);
    size = static_cast<size_t>(st.st_size);
    return true;
}

// Creates the synthesiser over the mapped SoundFont s_sfData. No reverb or
// chorus: the music is rendered dry, voice by voice.
bool createSynth(int rate) {
    fluid_set_log_function(FLUID_PANIC, fluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, fluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, fluidLog, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    s_settings = new_fluid_settings();
    if (!s_settings) return false;
    fluid_settings_setnum(s_settings, "synth.sample-rate", rate);
    fluid_settings_setnum(s_settings, "synth.gain", midiGainForLevel(100));
    fluid_settings_setint(s_settings, "synth.reverb.active", 0);
    fluid_settings_setint(s_settings, "synth.chorus.active", 0);
    fluid_settings_setint(s_settings, "synth.lock-memory", 0);
    // All samples are read while the SoundFont loads, so the file's bytes
    // can go once it has.
    fluid_settings_setint(s_settings, "synth.dynamic-sample-loading", 0);
    // Note-offs take effect when the file says, however short the note.
    fluid_settings_setint(s_settings, "synth.min-note-length", 0);
    s_synth = new_fluid_synth(s_settings);
    if (!s_synth) return false;

    fluid_sfloader_t* loader = new_fluid_defsfloader(s_settings);
    if (!loader) return false;
    fluid_sfloader_set_callbacks(loader, memoryOpen, memoryRead, memorySeek, memoryTell, memoryClose);
    fluid_synth_add_sfloader(s_synth, loader);
    if (fluid_synth_sfload(s_synth, kAssetSoundFontName, 1) == FLUID_FAILED) return false;

    s_sampleRate = rate;
    s_muted = false;
    s_blockSize = std::max(1, fluid_synth_get_internal_bufsize(s_synth));
    s_blockPhase = 0;
    s_scratch.assign(2 * std::max(kScratchFrames, s_blockSize), 0.0f);
    return true;
}

}  // namespace

bool MidiSynth::init() {
    if (s_synth) return true;
    boot_log("[MidiSynth] Carregando banco SoundFont TimGM6mb.sf2...\n");
    std::vector<std::string> names = s_sfNames;
    if (names.empty()) names.assign(std::begin(kSoundFontNames), std::end(kSoundFontNames));
    const uint8_t* data = nullptr;
    size_t sfSize = 0;
    for (const std::string& name : names) {
        if (mapSoundFont(Platform::findAsset(name), data, sfSize)) break;
    }
    if (!data) {
        boot_log("[MidiSynth] AVISO: Banco de instrumentos soundfont/TimGM6mb.sf2 não encontrado.\n");
        return false;
    }
    int rate = kDefaultSampleRate;
    if (!mixerRate(rate)) {
        ::munmap(const_cast<uint8_t*>(data), sfSize);
        return false;
    }

    s_sfData = data;
    s_sfSize = sfSize;
    const bool ok = createSynth(rate);
    // FluidSynth holds the samples now and never reads the file again.
    ::munmap(const_cast<uint8_t*>(s_sfData), s_sfSize);
    s_sfData = nullptr;
    s_sfSize = 0;
    if (!ok) {
        destroySynth();
        boot_log("[MidiSynth] ERRO: Falha ao inicializar FluidSynth a partir da memória.\n");
        return false;
    }
    boot_log("[MidiSynth] Sintetizador MIDI inicializado com sucesso! (%zu bytes SF2)\n", sfSize);
    return true;
}

bool MidiSynth::play(const uint8_t* data, size_t size, int loop) {
    if (!s_synth && !init()) return false;
    std::optional<SmfSong> song = parseSmf(data, size, s_sampleRate);
    if (!song) {
        stop();
        boot_log("[MidiSynth] ERRO: Falha ao parsear arquivo MIDI (%zu bytes)\n", size);
        return false;
    }
    {
        AudioLock lock;
        resetVoices();
        s_sequencer.start(std::move(*song), loop);
        s_isPlaying = true;
        Mix_HookMusic(audioCallback, nullptr);
    }
    boot_log("[MidiSynth] Música MIDI iniciada com sucesso (%zu bytes, loop=%d)\n", size, loop);
    return true;
}

void MidiSynth::stop() {
    AudioLock lock;
    Mix_HookMusic(nullptr, nullptr);
    if (s_synth) resetVoices();
    s_sequencer.clear();
    s_isPlaying = false;
}

void MidiSynth::setVolume(int level) {
    if (!s_synth) return;
    float gain = midiGainForLevel(level);
    fluid_synth_set_gain(s_synth, gain);
    s_muted = gain <= 0.0f;
}

bool MidiSynth::isPlaying() { return s_isPlaying; }

void MidiSynth::setSoundFontNames(std::vector<std::string> names) { s_sfNames = std::move(names); }

void MidiSynth::shutdown() {
    stop();
    {
        AudioLock lock;
        destroySynth();
    }
    s_scratch.clear();
}

void audioCallback(void*, uint8_t* stream, int len) {
    if (!stream || len <= 0) return;
    if (!s_synth || !s_isPlaying) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    uint32_t frames = static_cast<uint32_t>(len) / 4;
    std::memset(stream + 4 * size_t(frames), 0, static_cast<size_t>(len) % 4);
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    while (frames > 0) {
        SmfStep step = s_sequencer.next(frames);
        switch (step.kind) {
        case SmfStep::Render:
            renderFrames(out, step.frames);
            out += 2 * size_t(step.frames);
            frames -= step.frames;
            break;
        case SmfStep::Apply:
            applyEvent(step.event);
            break;
        case SmfStep::Rewind:
            resetVoices();
            break;
        case SmfStep::End:
            std::memset(out, 0, 4 * size_t(frames));
            s_isPlaying = false;
            Mix_HookMusic(nullptr, nullptr);
            return;
        }
    }
}

}  // namespace vt
