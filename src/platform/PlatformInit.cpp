// Platform start-up and shutdown: SDL, audio, window, renderer, the screen
// texture, controllers present at start, and the quit flag.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "DisplayLayout.h"
#include "HostTiming.h"
#include "RgbaFile.h"
#include "MidiSynth.h"
#include "ModalLink.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"
#include "SettingsStore.h"

namespace vt {

SDL_threadID s_mainThreadId = 0;
SDL_Window* s_window = nullptr;
SDL_Renderer* s_renderer = nullptr;
SDL_Texture* s_screenTexture = nullptr;
ControllerList<SDL_GameController*> s_controllers;
uint64_t s_frameStartCounter = 0;
bool s_quit = false;

namespace {

bool s_audioOpen = false;

const char* const kWindowTitle = "Vantorre: Dare (Native Recomp)";
const char* const kStartupBanner =
    "Vantorre: Dare\n[F4: Nuvem | F5: Moldura | F6: FPS | F7: 16:9 | F9: Atualizar | F11: Tela Cheia]";

// Tells the settings writer about the window, whose size is saved while windowed.
WindowState probeWindow() {
    WindowState w;
    if (!s_window) return w;
    w.exists = true;
    w.fullscreen = (SDL_GetWindowFlags(s_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_GetWindowSize(s_window, &w.w, &w.h);
    return w;
}

bool initSdl() {
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) return true;
    fprintf(stderr, "Aviso: Falha ao inicializar SDL completo: %s. Tentando apenas video e eventos...\n",
            SDL_GetError());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    fprintf(stderr, "Erro ao inicializar SDL video: %s\n", SDL_GetError());
    return false;
}

void initAudio() {
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0) {
        fprintf(stderr, "Aviso: Mixer audio não inicializou: %s\n", SDL_GetError());
        return;
    }
    s_audioOpen = true;
    Mix_AllocateChannels(16);
    MidiSynth::init();
}

// The icon is optional: a missing or malformed file leaves the default one.
void setWindowIcon() {
    std::vector<uint8_t> file = Platform::readAsset("ui/app_icon.rgba");
    RgbaView img;
    if (file.size() <= 7 || !parseRgba(file, img)) return;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels), img.width, img.height,
                                                           32, 4 * img.width, SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return;
    SDL_SetWindowIcon(s_window, surf);
    SDL_FreeSurface(surf);
}

// First that works: any accelerated driver with vsync, OpenGL, accelerated
// without vsync, software.
SDL_Renderer* createRenderer() {
    const Uint32 vsync = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (SDL_Renderer* r = SDL_CreateRenderer(s_window, -1, vsync)) return r;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Renderer* r = SDL_CreateRenderer(s_window, -1, vsync)) return r;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (SDL_Renderer* r = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_ACCELERATED)) return r;
    return SDL_CreateRenderer(s_window, -1, SDL_RENDERER_SOFTWARE);
}

void destroyTexture(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

}  // namespace

bool onMainThread() { return s_mainThreadId == 0 || SDL_ThreadID() == s_mainThreadId; }

bool Platform::init(int) {
    s_mainThreadId = SDL_ThreadID();
    s_quit = false;
    if (!initSdl()) return false;
    initAudio();
    loadSettings();

    Settings st = currentSettings();
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    InitialWindow win = initialWindowSize(st.savedWinW, st.savedWinH, st.aspectMode, usable.w, usable.h);
    if (win.forgetSaved) {
        st.savedWinW = 0;
        st.savedWinH = 0;
        resetSettings(st);
    }
    s_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win.w, win.h,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!s_window) {
        fprintf(stderr, "Erro ao criar janela: %s\n", SDL_GetError());
        return false;
    }
    g_settingsWindowProbe = probeWindow;
    setWindowIcon();

    // Nearest-neighbour scaling; touches and mouse clicks are handled apart,
    // so neither is synthesised from the other.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    s_renderer = createRenderer();
    if (!s_renderer) {
        fprintf(stderr, "Erro ao criar renderizador: %s\n", SDL_GetError());
        return false;
    }

    int winW = 0, winH = 0;
    SDL_GetWindowSize(s_window, &winW, &winH);
    g_screenWidth = determineTargetWidth(st.aspectMode, true, winW, winH);
    g_screenHeight = kScreenHeight;
    s_screenTexture = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        g_screenWidth, g_screenHeight);
    if (!s_screenTexture) {
        fprintf(stderr, "Erro ao criar textura de tela: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(s_screenTexture, SDL_BLENDMODE_NONE);

    SDL_RaiseWindow(s_window);
    const char* audio = SDL_GetCurrentAudioDriver();
    printf("[SDL] Driver de Video: %s, Audio: %s\n", SDL_GetCurrentVideoDriver(), audio ? audio : "(null)");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(s_renderer, &info) == 0) {
        printf("[SDL] Renderer: %s (flags: 0x%X)\n", info.name, info.flags);
    }

    openControllersAtStart();

    loadSettings();
    if (Platform::isFullscreen()) SDL_SetWindowFullscreen(s_window, SDL_WINDOW_FULLSCREEN_DESKTOP);

    s_frameStartCounter = SDL_GetPerformanceCounter();
    showOsdMessage(kStartupBanner);

    modal::cloudInit();
    modal::updaterInit();
    modal::updaterCheckAsync(false);
    return true;
}

namespace {

// Everything shutdown releases before the audio device.
void releaseAllButAudio() {
    // Workers and audio stop first, while SDL still exists.
    modal::cloudShutdown();
    modal::updaterShutdown();
    MidiSynth::shutdown();

    closeControllers();
    releaseTextures();
    releaseUiFont();

    destroyTexture(s_screenTexture);
    resetPresentation();
    reportHostTiming();
    if (s_renderer) SDL_DestroyRenderer(s_renderer);
    s_renderer = nullptr;
    g_settingsWindowProbe = nullptr;
    s_lastVm = nullptr;
    if (s_window) SDL_DestroyWindow(s_window);
    s_window = nullptr;
}

// Stops every open SDL audio device calling its callback: from then on it
// plays silence and nothing of ours or the mixer's is touched.
void pauseAudioDevices() {
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) SDL_PauseAudioDevice(id, 1);
    }
}

}  // namespace

void Platform::shutdown() {
    releaseAllButAudio();
    if (s_audioOpen) Mix_CloseAudio();
    s_audioOpen = false;
    SDL_Quit();
}

// Closing the audio device makes SDL play out its buffers first (twice the
// 2048-frame buffer, 93 ms, after the one playing), which at the end of the
// process would only hold up the exit after the window is gone. The device
// is silenced instead, every other subsystem closed as shutdown does, and
// the process's end releases the rest.
void Platform::shutdownForExit() {
    releaseAllButAudio();
    if (s_audioOpen) {
        Mix_HaltChannel(-1);
        pauseAudioDevices();
    }
    s_audioOpen = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_SENSOR |
                      SDL_INIT_VIDEO);
}

void Platform::cleanupRomfs() {}

std::string Platform::getExecutablePath() { return executablePath(); }

void Platform::requestQuit() { s_quit = true; }

bool Platform::shouldQuit() { return s_quit; }

}  // namespace vt
