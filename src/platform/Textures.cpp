// The host's own images: the ".rgba" texture loader, the touch-overlay and
// bezel textures, and their release at shutdown.
#include "Platform.h"
#include "PlatformState.h"
#include "RgbaFile.h"

namespace vt {

// Filled slot by slot by loadOverlayTextures and emptied by releaseTextures. Both walk
// kOverlayImages, so a field missing from that table is neither loaded nor released.
OverlayTextures s_overlay;
SDL_Texture* s_texBezelZare = nullptr;
SDL_Texture* s_texBezelSlate = nullptr;
SDL_Texture* s_texFontOsd = nullptr;
// Set after a loading pass even when some images failed to load.
bool s_gamepadTexturesLoaded = false;

namespace {

// The overlay images in loading order.
struct OverlayRow {
    const char* name;
    SDL_Texture* OverlayTextures::*slot;
};

const OverlayRow kOverlayImages[] = {
    {"dpad_base", &OverlayTextures::dpadBase},
    {"dpad_arrow_active", &OverlayTextures::dpadArrowActive},
    {"btn_5", &OverlayTextures::btn5},
    {"btn_1", &OverlayTextures::btn1},
    {"btn_3", &OverlayTextures::btn3},
    {"btn_7", &OverlayTextures::btn7},
    {"btn_9", &OverlayTextures::btn9},
    {"btn_menu", &OverlayTextures::btnMenu},
    {"btn_map", &OverlayTextures::btnMap},
    {"btn_back", &OverlayTextures::btnBack},
    {"btn_rsk_round", &OverlayTextures::btnRskRound},
    {"btn_prev", &OverlayTextures::btnPrev},
    {"btn_next", &OverlayTextures::btnNext},
    {"btn_eye_open", &OverlayTextures::btnEyeOpen},
    {"btn_eye_closed", &OverlayTextures::btnEyeClosed},
    {"btn_glow", &OverlayTextures::btnGlow},
};

// Nulls the slot, so the next loading pass loads that image again instead of keeping a dead
// pointer.
void destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

}  // namespace

// Reads "ui/<name>.rgba" and wraps the parsed pixels in an SDL surface that borrows the buffer, 4
// bytes per pixel. The texture is made while `file` is still alive, and then the surface is freed.
// Returns null when there is no renderer, the file does not parse, or SDL fails.
SDL_Texture* loadRgbaTexture(const char* name) {
    if (!s_renderer) return nullptr;
    std::vector<uint8_t> file = Platform::readAsset(std::string("ui/") + name + ".rgba");
    RgbaView img;
    if (!parseRgba(file, img)) return nullptr;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels), img.width, img.height,
                                                           32, 4 * img.width, SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(s_renderer, surf);
    SDL_FreeSurface(surf);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

// Only empty slots are loaded, so calling this again just retries the images that are missing.
void loadOverlayTextures() {
    for (const OverlayRow& row : kOverlayImages) {
        SDL_Texture*& slot = s_overlay.*row.slot;
        if (!slot) slot = loadRgbaTexture(row.name);
        // One image serves as back button and right soft key.
        if (!slot && row.slot == &OverlayTextures::btnBack) slot = loadRgbaTexture("btn_rsk");
    }
    // The bezel and the OSD font image are loaded in the same pass, and the flag is set after
    // them.
    loadBezelTextures();
    s_gamepadTexturesLoaded = true;
}

// Only the bezel for the current bezel mode is loaded, and only once. The zare bezel falls back to
// the "bezel_vessra" image. Any other mode loads no bezel.
void loadBezelTextures() {
    if (!s_renderer) return;
    if (!s_texFontOsd) s_texFontOsd = loadRgbaTexture("font_osd");
    int mode = Platform::bezelMode();
    if (mode == kBezelZare && !s_texBezelZare) {
        s_texBezelZare = loadRgbaTexture("bezel_zare");
        if (!s_texBezelZare) s_texBezelZare = loadRgbaTexture("bezel_vessra");
    } else if (mode == kBezelSlate && !s_texBezelSlate) {
        s_texBezelSlate = loadRgbaTexture("bezel_slate");
    }
}

// RskRound uses the back button image when its own image is missing. That back image may itself
// come from "btn_rsk".
SDL_Texture* touchTexture(TouchTexture t) {
    switch (t) {
    case TouchTexture::None: return nullptr;
    case TouchTexture::EyeOpen: return s_overlay.btnEyeOpen;
    case TouchTexture::EyeClosed: return s_overlay.btnEyeClosed;
    case TouchTexture::Btn5: return s_overlay.btn5;
    case TouchTexture::Btn1: return s_overlay.btn1;
    case TouchTexture::Btn3: return s_overlay.btn3;
    case TouchTexture::Btn7: return s_overlay.btn7;
    case TouchTexture::Btn9: return s_overlay.btn9;
    case TouchTexture::RskRound: return s_overlay.btnRskRound ? s_overlay.btnRskRound : s_overlay.btnBack;
    case TouchTexture::Menu: return s_overlay.btnMenu;
    case TouchTexture::Map: return s_overlay.btnMap;
    case TouchTexture::Back: return s_overlay.btnBack;
    case TouchTexture::Prev: return s_overlay.btnPrev;
    case TouchTexture::Next: return s_overlay.btnNext;
    }
    return nullptr;
}

// Frees every table slot, the two bezels and the OSD font, and clears the flag, so the next
// loading pass starts from scratch.
void releaseTextures() {
    for (const OverlayRow& row : kOverlayImages) destroy(s_overlay.*row.slot);
    destroy(s_texBezelZare);
    destroy(s_texBezelSlate);
    destroy(s_texFontOsd);
    s_gamepadTexturesLoaded = false;
}

}  // namespace vt
