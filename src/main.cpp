// Process entry: boot log, command line, data directory, then the platform,
// the VM and the game's MIDlet, and the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "boot_log.h"
#include "cmdline.h"
#include "platform/Platform.h"
#include "version.h"

namespace {

void printUsage() {
    printf(
        "Usage: vantorre [OPTIONS] [GAME_DIR]\n"
        "\n"
        "Runs the extracted game in GAME_DIR (its class files, resources and\n"
        "META-INF/MANIFEST.MF). Without GAME_DIR the usual locations are searched.\n"
        "\n"
        "  --frames N     stop after N frames (test mode)\n"
        "  --auto-start   press the phone key 5 on fixed frames\n"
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

    std::string dataDir = vt::resolveDataDir(cl.dataDir, hasManifest);
    boot_log("[Init] Usando pasta de dados: %s\n", dataDir.c_str());
    if (!cl.dataDir.empty() && dataDir == cl.dataDir && !hasManifest(dataDir)) {
        boot_log("[Init] AVISO: %s/META-INF/MANIFEST.MF nao encontrado; a pasta de dados pode estar errada.\n",
                 dataDir.c_str());
    }
    if (cl.frameLimit > 0) {
        boot_log("[Init] Modo de teste ativado: encerrar apos %d quadros\n", cl.frameLimit);
    }

    // FIXME: the platform, the VM and the frame loop join here as they are
    // built; until then start-up ends after locating the game.
    boot_log("[Init] ERRO FATAL: VM J2ME ainda nao disponivel nesta compilacao.\n");
    vt::bootLogClose();
    return 1;
}
