// "No game found": the boot log lines and the message window.
#include "nogame.h"

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "Platform.h"
#include "boot_log.h"

namespace vt {

namespace {

// Shows the report in a window of its own, drawn with the interface font,
// until the player closes it or presses Escape or Return. False when that
// cannot be done (no font, no window); the caller then tries SDL's box.
bool showWindow(const std::string& text) {
    // An empty read means the interface font was not found. Returning false before any window
    // exists leaves SDL's message box as the caller's fallback.
    if (Platform::readAsset("fonts/ui_font.ttf").empty()) return false;
    SDL_Window* window = SDL_CreateWindow("Vantorre: Dare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540,
                                          SDL_WINDOW_SHOWN);
    if (!window) return false;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    // If the default renderer cannot be created, a software one is tried before giving up.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return false;
    }
    std::vector<std::string> lines;
    // This splits the text on '\n'. A trailing newline adds no empty last line, and a blank line
    // between two newlines is kept, so "a\n\nb\n" gives "a", "", "b".
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Events are polled and the whole text is redrawn about every 50 ms until a close request or
    // Escape or Return arrives.
    for (bool open = true; open;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_RETURN)) {
                open = false;
            }
        }
        SDL_SetRenderDrawColor(renderer, 15, 20, 30, 255);
        SDL_RenderClear(renderer);
        // The first line is a larger title: it is drawn at y 28, and the line after it at 72 (28 +
        // 44). Each later line sits 24 pixels below the one before.
        int y = 28;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool title = i == 0;
            const int size = title ? 28 : 18;
            Platform::drawTextColored(renderer, lines[i], 32, y, size, title ? 240 : 225, title ? 205 : 230,
                                      title ? 110 : 240, 255);
            y += title ? 44 : 24;
        }
        SDL_RenderPresent(renderer);
        SDL_Delay(50);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return true;
}

}  // namespace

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
    // If getcwd fails, for example when the path does not fit in PATH_MAX, "." stands for the
    // working directory.
    std::string workingDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    const std::string text = noGameMessage(searched, workingDir);
    // One "[Init]" line per line of the message.
    size_t start = 0;
    // This uses the same line split as the window. Each line, blank ones included, becomes its own
    // boot-log entry.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        boot_log("[Init] %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
    if (quiet) return;
    // Without video there can be neither a window nor a message box, so the report stays in the
    // log only.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        boot_log("[Init] Janela de aviso indisponivel: %s\n", SDL_GetError());
        return;
    }
    if (!showWindow(text)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantorre: Dare", text.c_str(), nullptr);
    }
    // This matches the successful SDL_InitSubSystem above, and it runs whether the window or the
    // box was shown.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace vt
