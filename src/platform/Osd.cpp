// OSD notices: the current message, handed over between threads, and its
// box drawn with the bitmap OSD font on top of each frame.
#include <cstdio>
#include <mutex>
#include <string>

#include "OsdLayout.h"
#include "Platform.h"
#include "PlatformState.h"
#include "TextMetrics.h"

namespace vt {

namespace {

// Workers (cloud save, updater) post notices while the main thread draws:
// the message and its expiry change together under this lock.
std::mutex s_osdMutex;
std::string s_osdMessage;
uint32_t s_osdExpireTime = 0;

// Blended: straight into the window surface when presentation writes it
// (the software renderer's own fill is slow), else through the renderer.
void fillRect(const SDL_Rect& r, const Rgba& c, uint8_t fade) {
    const uint8_t alpha = osdScaledAlpha(c.a, fade);
    if (blendFillDirect(r, c.r, c.g, c.b, alpha)) return;
    SDL_SetRenderDrawColor(s_renderer, c.r, c.g, c.b, alpha);
    SDL_RenderFillRect(s_renderer, &r);
}

void outlineRect(const SDL_Rect& r, const Rgba& c, uint8_t fade) {
    SDL_SetRenderDrawColor(s_renderer, c.r, c.g, c.b, osdScaledAlpha(c.a, fade));
    SDL_RenderDrawRect(s_renderer, &r);
}

}  // namespace

void Platform::showOsdMessage(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(s_osdMutex);
        s_osdMessage = text;
        s_osdExpireTime = SDL_GetTicks() + kOsdDurationMs;
    }
    printf("[OSD] %s\n", text.c_str());
}

bool osdShowing() {
    std::lock_guard<std::mutex> lock(s_osdMutex);
    return !s_osdMessage.empty() && static_cast<int32_t>(s_osdExpireTime - SDL_GetTicks()) > 0;
}

Rect drawOsd(int outW, int outH) {
    const uint32_t now = SDL_GetTicks();
    std::string message;
    uint32_t expire = 0;
    {
        std::lock_guard<std::mutex> lock(s_osdMutex);
        expire = s_osdExpireTime;
        // Tick arithmetic that survives the 49-day wrap of SDL_GetTicks.
        if (s_osdMessage.empty() || static_cast<int32_t>(expire - now) <= 0) return {};
        message = s_osdMessage;
    }
    const uint8_t fade = osdFadeAlpha(expire - now);

    int texW = 0, texH = 0;
    if (s_texFontOsd) SDL_QueryTexture(s_texFontOsd, nullptr, nullptr, &texW, &texH);
    const CellSize cell = osdCellSize(texW, texH);
    const OsdBox box = layoutOsdBox(message, outW, outH, cell.w, cell.h);

    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect r{box.box.x, box.box.y, box.box.w, box.box.h};
    fillRect({r.x + box.shadowOffset, r.y + box.shadowOffset, r.w, r.h}, kOsdShadow, fade);
    fillRect(r, kOsdFill, fade);
    outlineRect(r, kOsdOutline, fade);
    if (box.innerOutline) outlineRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kOsdInnerOutline, fade);

    if (s_texFontOsd) {
        SDL_SetTextureAlphaMod(s_texFontOsd, fade);
        for (size_t i = 0; i < box.lines.size(); ++i) {
            const std::string& line = box.lines[i];
            const int x0 = box.lineX(i), y = box.lineY(i);
            for (size_t j = 0; j < line.size(); ++j) {
                int col = 0, row = 0;
                osdGlyphCell(static_cast<unsigned char>(line[j]), col, row);
                SDL_Rect src{col * cell.w, row * cell.h, cell.w, cell.h};
                SDL_Rect dst{x0 + static_cast<int>(j) * box.charW, y, box.charW, box.lineH};
                SDL_RenderCopy(s_renderer, s_texFontOsd, &src, &dst);
            }
        }
    }
    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_NONE);
    // The box and its shadow, offset down and right.
    return {r.x, r.y, r.w + box.shadowOffset, r.h + box.shadowOffset};
}

}  // namespace vt
