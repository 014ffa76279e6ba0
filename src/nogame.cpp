// "No game found": the boot log lines and the message window.
#include "nogame.h"

#include <SDL.h>
#include <unistd.h>

#include <climits>

#include "boot_log.h"

namespace vt {

std::string noGameMessage(const std::vector<std::string>& searched, const std::string& workingDir) {
    std::string text =
        "Nenhum jogo encontrado. / No game found.\n"
        "\n"
        "Nenhuma destas pastas contem META-INF/MANIFEST.MF do jogo extraido\n"
        "(None of these folders holds the extracted game's META-INF/MANIFEST.MF;\n"
        "relative ones are under " + workingDir + "):\n";
    for (const std::string& dir : searched) text += "  " + dir + "\n";
    text +=
        "\n"
        "Indique a pasta do jogo na linha de comando:\n"
        "Pass the game directory on the command line:\n"
        "  vantorre /caminho/do/jogo   (vantorre /path/to/game)\n";
    return text;
}

void reportNoGame(const std::vector<std::string>& searched, bool quiet) {
    char cwd[PATH_MAX];
    std::string workingDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    const std::string text = noGameMessage(searched, workingDir);
    // One "[Init]" line per line of the message.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        boot_log("[Init] %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
    if (quiet) return;
    // Fails quietly where no display exists; the log still has the report.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantorre: Dare", text.c_str(), nullptr);
}

}  // namespace vt
