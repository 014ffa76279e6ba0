// Process entry: boot log, command line, data directory, then the platform,
// the VM and the game's MIDlet, and the frame loop.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "boot_log.h"
#include "cmdline.h"
#include "game/GameContract.h"
#include "midp/Display.h"
#include "midp/Screen.h"
#include "nogame.h"
#include "platform/Platform.h"
#include "screenshot.h"
#include "version.h"
#include "vm/VM.h"

namespace {

using vt::VM;

void printUsage() {
    printf(
        "Usage: vantorre [OPTIONS] [GAME_DIR]\n"
        "\n"
        "Runs the extracted game in GAME_DIR (its class files, resources and\n"
        "META-INF/MANIFEST.MF). Without GAME_DIR the usual locations are searched.\n"
        "\n"
        "  --frames N     stop after N frames (test mode)\n"
        "  --auto-start   press the phone key 5 on fixed frames\n"
        "  --screenshots  save screenshot_frame_N.bmp files (always with --frames)\n"
        "  --help         show this text\n"
        "  --version      show the version\n");
}

void logBanner() {
    const std::string rule(50, '=');
    boot_log("%s\n", rule.c_str());
    boot_log(" Vantorre: Dare — Native Recomp\n");
    boot_log(" Telas: 240x320 (original) e 16:9 widescreen (568x320)\n");
    boot_log(" Versao %s\n", vt::kVersion);
    boot_log("%s\n", rule.c_str());
}

bool hasManifest(const std::string& dir) {
    return !vt::Platform::readAsset(dir + "/META-INF/MANIFEST.MF").empty();
}

// The auto-start schedule: phone key 5 on frames 45 and 85, then every
// sixth frame from 126 to 216, enough to get past title screens.
bool isAutoStartFrame(int frame) {
    return frame == 45 || frame == 85 || (frame >= 125 && frame <= 220 && frame % 6 == 0);
}

// Clears the on-screen pad image the game draws over its own frame (static
// `a` of class `f`): the desktop has its own touch overlay.
void removeVirtualPad(VM& vm) {
    vt::ClassInfo* cls = vm.findClass(vt::game::kPadClass);
    if (!cls) return;
    for (const vt::FieldInfo& f : cls->fields) {
        if (!f.isStatic || f.name != vt::game::kPadField || f.desc != vt::game::kPadFieldDesc) continue;
        if (f.slot < 0 || static_cast<size_t>(f.slot) >= cls->statics.size()) continue;
        cls->statics[f.slot] = vt::Value::ofRef(nullptr);
        boot_log("[Init] Touch Virtual Pad (vpad.png) desativado para renderizacao limpa.\n");
    }
}

// Runs the MIDlet's constructor and startApp under the interpreter lock.
// Returns false (after logging) when Java code throws.
bool startMidlet(VM& vm, vt::ThreadCtx& mainCtx) {
    vm.gilLock();
    vt::tctx = &mainCtx;
    bool ok = false;
    try {
        // Loading and static initialisation run Java code, so they too run
        // under the lock: a thread started by a static initialiser must not
        // run beside it.
        boot_log("[Init] Carregando MIDlet principal %s...\n", vt::game::kMainClass);
        vt::ClassInfo* cls = vm.mustClass(vt::game::kMainClass);
        vt::Object* midlet = vm.newObject(cls);
        vm.roots.push_back(midlet);

        boot_log("[Init] Chamando construtor <init>()...\n");
        vt::Value self = vt::Value::ofRef(midlet);
        vm.invoke(vm.mustMethod(cls, vt::game::kMidletInit), &self, nullptr);
        boot_log("[Init] <init>() concluído com sucesso.\n");

        boot_log("[Init] Chamando startApp()...\n");
        vm.invokeVirtual(midlet, vt::game::kMidletStartApp, nullptr, 0, nullptr);
        boot_log("[Init] startApp() finalizou com sucesso!\n");

        removeVirtualPad(vm);
        vt::Platform::updateViewport(vm);
        ok = true;
    } catch (const vt::JavaThrow& t) {
        boot_log("[Init] Exceção Java durante inicialização: %s\n", vt::describeThrowable(vm, t.ex).c_str());
    } catch (const std::exception& e) {
        boot_log("[Init] std::exception durante inicialização: %s\n", e.what());
    } catch (...) {
        boot_log("[Init] Exceção desconhecida durante inicialização!\n");
    }
    vt::tctx = nullptr;
    vm.gilUnlock();
    return ok;
}

// Calls a key handler of the current displayable; Java errors are logged.
void autoStartKey(VM& vm, vt::Object* displayable) {
    try {
        vt::Value key = vt::Value::ofInt(53);
        vm.invokeVirtual(displayable, vt::game::kKeyPressed, &key, 1, nullptr);
        vm.invokeVirtual(displayable, vt::game::kKeyReleased, &key, 1, nullptr);
    } catch (const vt::JavaThrow& t) {
        boot_log("[AutoTest] Excecao: %s\n", vt::describeThrowable(vm, t.ex).c_str());
    }
}

// One frame of Java work under the lock: the pending serial call, the
// auto-start keys, and the paint of the current displayable.
void runFrameJava(VM& vm, vt::ThreadCtx& mainCtx, int frame, bool autoStart) {
    vm.gilLock();
    vt::tctx = &mainCtx;

    if (vt::Object* runnable = vt::takeSerialRunnable(vm)) {
        try {
            vm.invokeVirtual(runnable, vt::game::kRunnableRun, nullptr, 0, nullptr);
        } catch (const vt::JavaThrow& t) {
            boot_log("[serialRunnable] Exceção: %s\n", vt::describeThrowable(vm, t.ex).c_str());
        }
    }

    if (autoStart && isAutoStartFrame(frame)) {
        if (vt::Object* d = vt::currentDisplayable()) autoStartKey(vm, d);
    }

    if (vt::Object* d = vt::currentDisplayable()) {
        vt::resetClip(vt::g_screenGraphics);
        vt::g_screenGraphics->tx = 0;
        vt::g_screenGraphics->ty = 0;
        try {
            vt::Value g = vt::Value::ofRef(vt::g_screenGraphics);
            vm.invokeVirtual(d, vt::game::kPaint, &g, 1, nullptr);
        } catch (const vt::JavaThrow& t) {
            boot_log("[paint] Exceção: %s\n", vt::describeThrowable(vm, t.ex).c_str());
        }
    }

    vt::tctx = nullptr;
    vm.gilUnlock();
}

void saveScreenshot(int frame) {
    std::string name = vt::screenshotName(frame);
    if (!vt::writeScreenshot(name, vt::g_screenBuffer, vt::g_screenWidth, vt::g_screenHeight)) return;
    vt::Object* d = vt::currentDisplayable();
    printf("[Frame %d] Salvo screenshot %s (current Canvas: %s)\n", frame, name.c_str(),
           d && d->cls ? d->cls->name.c_str() : "none");
}

// Ends the process after an orderly platform shutdown. When game threads may
// still be running, the VM is left standing with the lock held, so that no
// thread wakes up into a destroyed VM; the process exit reclaims it, and the
// silenced audio device.
int finish(std::unique_ptr<VM> vm, int status) {
    bool gameThreads = vm->hostThreads > 0;
    if (gameThreads) vm->gilLock();
    vt::Platform::shutdownForExit();
    vt::bootLogClose();
    if (gameThreads) (void)vm.release();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);

    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    vt::CommandLine cl = vt::parseCommandLine(args);
    if (cl.help) {
        printUsage();
        return 0;
    }
    if (cl.version) {
        printf("%s\n", vt::kVersion);
        return 0;
    }

    if (argc > 0 && argv[0]) vt::Platform::setExecutablePath(argv[0]);
    vt::bootLogOpen();
    logBanner();

    const std::string exeDir = vt::executableDir(argc > 0 ? argv[0] : nullptr);
    std::string dataDir = vt::resolveDataDir(cl.dataDir, hasManifest, exeDir);
    boot_log("[Init] Usando pasta de dados: %s\n", dataDir.c_str());
    if (vt::dataDirIsSearched(cl.dataDir) && !hasManifest(dataDir)) {
        vt::reportNoGame(vt::dataDirSearchList(exeDir), cl.frameLimit > 0);
        vt::bootLogClose();
        return 1;
    }
    if (!cl.dataDir.empty() && dataDir == cl.dataDir && !hasManifest(dataDir)) {
        boot_log("[Init] AVISO: %s/META-INF/MANIFEST.MF nao encontrado; a pasta de dados pode estar errada.\n",
                 dataDir.c_str());
    }
    if (cl.frameLimit > 0) {
        boot_log("[Init] Modo de teste ativado: encerrar apos %d quadros\n", cl.frameLimit);
    }

    boot_log("[Init] Inicializando plataforma SDL2...\n");
    if (!vt::Platform::init(1)) {
        boot_log("[Init] ERRO FATAL: Falha ao inicializar plataforma SDL2.\n");
        vt::bootLogClose();
        return 1;
    }
    boot_log("[Init] Plataforma SDL2 inicializada!\n");

    auto vm = std::make_unique<VM>();
    boot_log("[Init] Inicializando VM J2ME...\n");
    vm->init(dataDir);
    boot_log("[Init] VM J2ME inicializada!\n");

    vt::ThreadCtx mainCtx(static_cast<uint32_t>(vm->nextThreadId++));
    vt::tctx = &mainCtx;
    vm->threads.push_back(&mainCtx);
    vm->mainCtx = &mainCtx;
    vm->mainThreadId = SDL_ThreadID();

    vt::ClassInfo* graphicsClass = vm->findClass("javax/microedition/lcdui/Graphics");
    vt::g_screenGraphics = vm->alloc<vt::GraphicsObj>(graphicsClass, vt::Kind::Graphics);
    vt::resetClip(vt::g_screenGraphics);
    vm->roots.push_back(vt::g_screenGraphics);
    vt::tctx = nullptr;

    if (!startMidlet(*vm, mainCtx)) return finish(std::move(vm), 1);

    boot_log("[Game] Loop principal iniciado. Bom jogo!\n");
    int frame = 0;
    const bool screenshots = vt::screenshotsWanted(cl);
    while (vt::Platform::pollEvents(*vm)) {
        runFrameJava(*vm, mainCtx, frame, cl.autoStart);
        vt::Platform::present();
        ++frame;
        if (screenshots && vt::isScreenshotFrame(frame)) saveScreenshot(frame);
        if (cl.frameLimit > 0 && frame >= cl.frameLimit) {
            boot_log("[Test] Limite de %d frames atingido. Concluindo execucao...\n", cl.frameLimit);
            break;
        }
        vt::Platform::framePacerWait();
    }

    boot_log("[Game] Encerrando graciosamente...\n");
    return finish(std::move(vm), 0);
}
