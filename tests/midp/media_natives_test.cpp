// Manager, Player and VolumeControl natives through the VM's native table, with the mixer open (dummy driver) and closed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MediaLibrary.h"
#include "MidiSynth.h"
#include "VmTestSupport.h"
#include "sound_midi_builder.h"

using vt::Value;

namespace {

constexpr const char* kCreateFromStream =
    "javax/microedition/media/Manager.createPlayer:(Ljava/io/InputStream;Ljava/lang/String;)Ljavax/microedition/media/Player;";
constexpr const char* kCreateFromLocator =
    "javax/microedition/media/Manager.createPlayer:(Ljava/lang/String;)Ljavax/microedition/media/Player;";
constexpr const char* kRealize = "javax/microedition/media/Player.realize:()V";
constexpr const char* kPrefetch = "javax/microedition/media/Player.prefetch:()V";
constexpr const char* kStart = "javax/microedition/media/Player.start:()V";
constexpr const char* kStop = "javax/microedition/media/Player.stop:()V";
constexpr const char* kClose = "javax/microedition/media/Player.close:()V";
constexpr const char* kGetState = "javax/microedition/media/Player.getState:()I";
constexpr const char* kSetLoopCount = "javax/microedition/media/Player.setLoopCount:(I)V";
constexpr const char* kAddListener =
    "javax/microedition/media/Player.addPlayerListener:(Ljavax/microedition/media/PlayerListener;)V";
constexpr const char* kGetControl =
    "javax/microedition/media/Controllable.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;";
constexpr const char* kGetControlImpl =
    "javax/microedition/media/PlayerImpl.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;";
constexpr const char* kSetLevel = "javax/microedition/media/control/VolumeControl.setLevel:(I)I";
constexpr const char* kSetLevelImpl = "javax/microedition/media/VolumeControlImpl.setLevel:(I)I";

// A 16-bit stereo 44.1 kHz PCM WAV file of `frames` frames of a quiet square wave.
std::vector<uint8_t> wavBytes(uint32_t frames) {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    const uint32_t dataSize = frames * 4;
    tag("RIFF"), put(36 + dataSize, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(44100 * 4, 4), put(4, 2), put(16, 2);
    tag("data"), put(dataSize, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const uint16_t s = (i / 50) % 2 ? 2000 : uint16_t(-2000);
        put(s, 2), put(s, 2);
    }
    return out;
}

// A Standard MIDI file holding one note for about a second.
std::vector<uint8_t> midiBytes() {
    vt::test::TrackBuilder t;
    t.program(0, 0, 0).noteOn(0, 0, 60, 100).noteOff(960, 0, 60).end(0);
    return vt::test::buildSmf(480, {t});
}

class MediaNativesTest : public testing::Test {
protected:
    void SetUp() override {
        using vt::Kind;
        using vt::test::addBuiltin;
        vt::test::addCoreBuiltins(vm_);
        addBuiltin(vm_, "java/io/InputStream", "java/lang/Object");
        addBuiltin(vm_, "java/io/ByteArrayInputStream", "java/io/InputStream", Kind::ByteArrayInput);
        addBuiltin(vm_, "java/io/DataInputStream", "java/io/InputStream", Kind::DataInput);
        addBuiltin(vm_, "javax/microedition/media/Manager", "java/lang/Object", Kind::StaticOnly);
        addBuiltin(vm_, "javax/microedition/media/PlayerImpl", "java/lang/Object", Kind::Player);
        addBuiltin(vm_, "javax/microedition/media/VolumeControlImpl", "java/lang/Object", Kind::VolumeControl);
        vt::registerMedia(vm_);
    }

    Value call(const char* key, std::vector<Value> args) {
        Value result = Value::ofInt(-12345);
        vm_.natives.at(key)(vm_, args.data(), &result);
        return result;
    }
    int32_t state(vt::PlayerObj* p) { return call(kGetState, {Value::ofRef(p)}).i; }

    vt::Bais* bais(const std::vector<uint8_t>& bytes) {
        auto* in = vm_.alloc<vt::Bais>(vm_.classes.at("java/io/ByteArrayInputStream"), vt::Kind::ByteArrayInput);
        in->buf = bytes;
        return in;
    }
    vt::Dis* dis(vt::Object* over) {
        auto* d = vm_.alloc<vt::Dis>(vm_.classes.at("java/io/DataInputStream"), vt::Kind::DataInput);
        d->in = over;
        return d;
    }
    vt::PlayerObj* create(vt::Object* stream, const char* type) {
        Value t = Value::ofRef(type ? vm_.newStrUtf8(type) : nullptr);
        return static_cast<vt::PlayerObj*>(call(kCreateFromStream, {Value::ofRef(stream), t}).ref);
    }
    // A player over these bytes, realised, with the log output of realize.
    vt::PlayerObj* realized(const std::vector<uint8_t>& bytes, const char* type, std::string* log = nullptr) {
        vt::PlayerObj* p = create(bais(bytes), type);
        testing::internal::CaptureStdout();
        call(kRealize, {Value::ofRef(p)});
        std::fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();
        if (log) *log = out;
        return p;
    }
    vt::Object* control(vt::PlayerObj* p, const char* type, const char* key = kGetControl) {
        return call(key, {Value::ofRef(p), Value::ofRef(vm_.newStrUtf8(type))}).ref;
    }

    vt::VM vm_;
};

// ---- audio closed: what vt-exec and a machine without sound run ----------

class MediaWithoutAudioTest : public MediaNativesTest {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0); }
    static void TearDownTestSuite() { vt::MidiSynth::shutdown(); }
};

// The stream's whole buffer is copied, whatever has been read; only a
// ByteArrayInputStream or a DataInputStream directly over one give bytes.
TEST_F(MediaWithoutAudioTest, CreatePlayerCopiesTheWholeStreamBuffer) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    vt::Bais* in = bais(bytes);
    in->pos = 3;
    vt::PlayerObj* p = create(in, "audio/x-wav");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cls->name, "javax/microedition/media/PlayerImpl");
    EXPECT_EQ(p->kind, vt::Kind::Player);
    EXPECT_EQ(p->media, bytes);
    EXPECT_EQ(p->contentType, "audio/x-wav");
    EXPECT_EQ(p->loopCount, 1);
    EXPECT_EQ(state(p), 100);
    in->buf[0] = 9;  // a private copy
    EXPECT_EQ(p->media[0], 1);

    EXPECT_EQ(create(dis(bais(bytes)), "audio/midi")->media, bytes);
    EXPECT_TRUE(create(dis(dis(bais(bytes))), "audio/midi")->media.empty());
    EXPECT_TRUE(create(dis(nullptr), "audio/midi")->media.empty());
    EXPECT_EQ(create(bais(bytes), nullptr)->contentType, "");

    EXPECT_THROW(create(nullptr, "audio/midi"), vt::JavaThrow);
}

// A locator player has no bytes: it realises and starts without a sound.
TEST_F(MediaWithoutAudioTest, LocatorPlayerIsSilent) {
    Value loc = Value::ofRef(vm_.newStrUtf8("file:///theme.mid"));
    auto* p = static_cast<vt::PlayerObj*>(call(kCreateFromLocator, {loc}).ref);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->contentType, "file:///theme.mid");
    EXPECT_TRUE(p->media.empty());
    call(kRealize, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 200);
    EXPECT_FALSE(p->isMusic);
    call(kStart, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 400);
    EXPECT_FALSE(vt::MidiSynth::isPlaying());
}

// Without a device nothing loads, the failure is logged, and the states run
// their course.
TEST_F(MediaWithoutAudioTest, PlayersKeepTheirStatesWithoutSound) {
    std::string log;
    vt::PlayerObj* wav = realized(wavBytes(100), "audio/x-wav", &log);
    EXPECT_EQ(wav->handle, nullptr);
    EXPECT_EQ(log.rfind("[Audio] Falha ao carregar WAV audio/x-wav (444 bytes): ", 0), 0u) << log;
    vt::PlayerObj* midi = realized(midiBytes(), "audio/midi", &log);
    EXPECT_TRUE(midi->isMusic);
    EXPECT_EQ(midi->handle, nullptr);
    EXPECT_EQ(log, "[Audio] Carregado MIDI audio/midi (" + std::to_string(midi->media.size()) +
                       " bytes, Mix_LoadMUS=(nil))\n");

    for (vt::PlayerObj* p : {wav, midi}) {
        call(kSetLoopCount, {Value::ofRef(p), Value::ofInt(-1)});
        call(kStart, {Value::ofRef(p)});
        EXPECT_EQ(state(p), 400);
        EXPECT_EQ(call(kSetLevel, {Value::ofRef(control(p, "VolumeControl")), Value::ofInt(70)}).i, 70);
        EXPECT_EQ(p->volume, 70);
        call(kStop, {Value::ofRef(p)});
        EXPECT_EQ(state(p), 300);
        call(kClose, {Value::ofRef(p)});
        EXPECT_EQ(state(p), 0);
    }
    EXPECT_FALSE(vt::MidiSynth::isPlaying());
}

// A null player is ignored by every player native: no exception, state 0.
TEST_F(MediaWithoutAudioTest, NullPlayerIsIgnored) {
    const Value none = Value::ofRef(nullptr);
    for (const char* key : {kRealize, kPrefetch, kStart, kStop, kClose}) EXPECT_NO_THROW(call(key, {none})) << key;
    EXPECT_NO_THROW(call(kSetLoopCount, {none, Value::ofInt(2)}));
    EXPECT_NO_THROW(call(kAddListener, {none, none}));
    EXPECT_EQ(call(kGetState, {none}).i, 0);
    EXPECT_EQ(call(kGetControl, {none, Value::ofRef(vm_.newStrUtf8("VolumeControl"))}).ref, nullptr);
    EXPECT_EQ(call(kSetLevel, {none, Value::ofInt(40)}).i, 40);
}

// ---- audio open on SDL's dummy driver -------------------------------------

class MediaWithAudioTest : public MediaNativesTest {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
        Mix_AllocateChannels(16);
    }
    static void TearDownTestSuite() {
        vt::MidiSynth::shutdown();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void TearDown() override {
        Mix_HaltChannel(-1);
        Mix_Volume(-1, MIX_MAX_VOLUME);
    }
};

// realize picks music or effect from the content type or the "MThd" header.
TEST_F(MediaWithAudioTest, RealizeDetectsMidi) {
    struct Case {
        const char* type;
        bool midiData;
        bool music;
    };
    const Case cases[] = {
        {"audio/x-wav", false, false},
        {"audio/midi", false, true},   // a MIDI type over WAV bytes is still music
        {"audio/x-wav", true, true},   // so are MIDI bytes under a WAV type
        {"/sounds/theme.mid", true, true},
    };
    for (const Case& c : cases) {
        vt::PlayerObj* p = realized(c.midiData ? midiBytes() : wavBytes(100), c.type);
        EXPECT_EQ(state(p), 200) << c.type;
        EXPECT_EQ(p->isMusic, c.music) << c.type << " " << c.midiData;
        if (!c.music) {
            EXPECT_NE(p->handle, nullptr) << Mix_GetError();
        }
    }
}

// An effect plays on a channel from start to stop; close frees the chunk.
// realize loads only once, and prefetch without realize loads nothing.
TEST_F(MediaWithAudioTest, EffectLifecycle) {
    vt::PlayerObj* p = realized(wavBytes(44100), "audio/x-wav");
    void* chunk = p->handle;
    ASSERT_NE(chunk, nullptr);
    call(kRealize, {Value::ofRef(p)});
    call(kPrefetch, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 300);
    EXPECT_EQ(p->handle, chunk);
    call(kStart, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 400);
    EXPECT_EQ(Mix_Playing(-1), 1);
    call(kStop, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 300);
    EXPECT_EQ(Mix_Playing(-1), 0);
    call(kClose, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 0);
    EXPECT_EQ(p->handle, nullptr);

    vt::PlayerObj* unrealised = create(bais(wavBytes(44100)), "audio/x-wav");
    call(kPrefetch, {Value::ofRef(unrealised)});
    call(kStart, {Value::ofRef(unrealised)});
    EXPECT_EQ(state(unrealised), 400);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Loop count -1 repeats an effect until it is halted; any other count plays
// it once. Stopping one effect player halts every channel.
TEST_F(MediaWithAudioTest, EffectLoopsAndStopHaltsEveryChannel) {
    const std::vector<uint8_t> shortSound = wavBytes(441);  // 10 ms
    vt::PlayerObj* once = realized(shortSound, "audio/x-wav");
    vt::PlayerObj* looping = realized(shortSound, "audio/x-wav");
    call(kSetLoopCount, {Value::ofRef(once), Value::ofInt(3)});
    call(kSetLoopCount, {Value::ofRef(looping), Value::ofInt(-1)});
    call(kStart, {Value::ofRef(once)});
    call(kStart, {Value::ofRef(looping)});
    EXPECT_EQ(Mix_Playing(-1), 2);
    for (int i = 0; i < 300 && Mix_Playing(-1) == 2; ++i) SDL_Delay(10);
    SDL_Delay(200);  // many more passes of the short sound
    EXPECT_EQ(Mix_Playing(-1), 1);

    vt::PlayerObj* other = realized(wavBytes(44100), "audio/x-wav");
    call(kStart, {Value::ofRef(other)});
    EXPECT_EQ(Mix_Playing(-1), 2);
    call(kStop, {Value::ofRef(once)});
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Music goes to the synthesiser (or the mixer's own player when it cannot
// play); stop and close silence it.
TEST_F(MediaWithAudioTest, MusicLifecycle) {
    vt::PlayerObj* p = realized(midiBytes(), "audio/midi");
    ASSERT_TRUE(p->isMusic);
    call(kSetLoopCount, {Value::ofRef(p), Value::ofInt(-1)});
    call(kStart, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 400);
    EXPECT_TRUE(vt::MidiSynth::isPlaying() || Mix_PlayingMusic());
    call(kStop, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 300);
    EXPECT_FALSE(vt::MidiSynth::isPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    call(kStart, {Value::ofRef(p)});
    call(kClose, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 0);
    EXPECT_EQ(p->handle, nullptr);
    EXPECT_FALSE(vt::MidiSynth::isPlaying());

    // A MIDI type over WAV bytes: music the synthesiser cannot parse, so
    // the mixer's own music player (which reads WAV) plays it instead.
    vt::PlayerObj* fallback = realized(wavBytes(44100), "audio/midi");
    ASSERT_TRUE(fallback->isMusic);
    ASSERT_NE(fallback->handle, nullptr) << Mix_GetError();
    call(kStart, {Value::ofRef(fallback)});
    EXPECT_EQ(state(fallback), 400);
    EXPECT_FALSE(vt::MidiSynth::isPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    call(kStop, {Value::ofRef(fallback)});
    EXPECT_FALSE(Mix_PlayingMusic());
    call(kStart, {Value::ofRef(fallback)});
    call(kClose, {Value::ofRef(fallback)});
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(fallback->handle, nullptr);
}

// With no SoundFont under any name the synthesiser cannot start, so the
// player falls back to the mixer's own music object loaded at realize.
TEST_F(MediaWithAudioTest, NoSoundFontFallsBackToTheMixer) {
    vt::MidiSynth::shutdown();
    vt::MidiSynth::setSoundFontNames({"soundfont/none.sf2", "/nonexistent/none.sf2"});
    const std::vector<uint8_t> song = midiBytes();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(vt::MidiSynth::init());
    EXPECT_FALSE(vt::MidiSynth::play(song.data(), song.size(), 0));
    std::fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("AVISO: Banco de instrumentos"), std::string::npos);

    vt::PlayerObj* p = realized(song, "audio/midi");
    ASSERT_TRUE(p->isMusic);
    call(kStart, {Value::ofRef(p)});
    EXPECT_EQ(state(p), 400);
    EXPECT_FALSE(vt::MidiSynth::isPlaying());
    // The mixer's MIDI decoder needs its own instruments, which this machine
    // may lack; when it has loaded the song, it plays it.
    if (p->handle) {
        EXPECT_TRUE(Mix_PlayingMusic());
    }
    call(kStop, {Value::ofRef(p)});
    EXPECT_FALSE(Mix_PlayingMusic());
    call(kClose, {Value::ofRef(p)});

    vt::MidiSynth::setSoundFontNames({});
    EXPECT_TRUE(vt::MidiSynth::init());
}

// getControl answers "VolumeControl" alone, with a new object each time;
// setLevel maps the level to the mixer and returns it unchanged.
TEST_F(MediaWithAudioTest, VolumeControl) {
    vt::PlayerObj* p = realized(wavBytes(100), "audio/x-wav");
    vt::Object* a = control(p, "VolumeControl");
    vt::Object* b = control(p, "VolumeControl", kGetControlImpl);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->cls->name, "javax/microedition/media/VolumeControlImpl");
    EXPECT_EQ(static_cast<vt::VolumeControlObj*>(a)->player, p);
    EXPECT_EQ(control(p, "javax.microedition.media.control.VolumeControl"), nullptr);
    EXPECT_EQ(control(p, "volumecontrol"), nullptr);

    struct Case {
        int32_t level;
        int mixer;
    };
    for (const Case& c : {Case{50, 64}, Case{100, 128}, Case{150, 128}, Case{0, 0}, Case{1, 1}}) {
        EXPECT_EQ(call(kSetLevel, {Value::ofRef(a), Value::ofInt(c.level)}).i, c.level);
        EXPECT_EQ(Mix_Volume(-1, -1), c.mixer) << c.level;
        EXPECT_EQ(p->volume, c.level);
    }
    EXPECT_EQ(call(kSetLevelImpl, {Value::ofRef(b), Value::ofInt(50)}).i, 50);
    EXPECT_EQ(Mix_Volume(-1, -1), 64);

    // A music player leaves the channels alone.
    vt::PlayerObj* music = realized(midiBytes(), "audio/midi");
    EXPECT_EQ(call(kSetLevel, {Value::ofRef(control(music, "VolumeControl")), Value::ofInt(20)}).i, 20);
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
    if (music->handle) {
        EXPECT_EQ(Mix_VolumeMusic(-1), 25);
    }

    auto* orphan = vm_.alloc<vt::VolumeControlObj>(a->cls, vt::Kind::VolumeControl);
    EXPECT_EQ(call(kSetLevel, {Value::ofRef(orphan), Value::ofInt(10)}).i, 10);
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
}

// A collected player gives its chunk back, which silences it; a control
// keeps its player alive.
TEST_F(MediaWithAudioTest, CollectedPlayerFreesItsSound) {
    vt::PlayerObj* kept = realized(wavBytes(44100), "audio/x-wav");
    vt::Object* volume = control(kept, "VolumeControl");
    vm_.roots.push_back(volume);
    vt::PlayerObj* dropped = realized(wavBytes(44100), "audio/x-wav");
    call(kSetLoopCount, {Value::ofRef(dropped), Value::ofInt(-1)});
    call(kStart, {Value::ofRef(dropped)});
    ASSERT_EQ(Mix_Playing(-1), 1);
    vm_.gc();
    EXPECT_FALSE(vm_.liveSet.contains(reinterpret_cast<uint64_t>(dropped)));
    EXPECT_TRUE(vm_.liveSet.contains(reinterpret_cast<uint64_t>(kept)));
    EXPECT_EQ(Mix_Playing(-1), 0);
    call(kStart, {Value::ofRef(kept)});
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
