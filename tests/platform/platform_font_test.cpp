// The TrueType interface font through the platform: found as
// "fonts/ui_font.ttf", baked once, drawn and measured. A binary of its own:
// the font is tried once per process.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "Platform.h"
#include "PlatformState.h"

namespace fs = std::filesystem;
using vt::Platform;

// The test needs the Inter font installed and links it as fonts/ui_font.ttf inside a temporary
// directory that becomes the working directory and data home before init.
TEST(PlatformFont, InterIsBakedDrawnAndMeasured) {
    const fs::path inter = "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf";
    ASSERT_TRUE(fs::exists(inter)) << "fonts-inter is not installed";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("vt_font_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "fonts");
    fs::create_symlink(inter, dir / "fonts" / "ui_font.ttf");
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    fs::current_path(dir);

    ASSERT_TRUE(Platform::init(1));
    // A space at 24 px must measure 7, and "Ação" at 40 px must fall between 60 and 140.
    EXPECT_EQ(Platform::getTextWidth(" ", 24, 0), 7);
    const int w = Platform::getTextWidth("A\xC3\xA7\xC3\xA3o", 40, 0);  // "Ação"
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 140);

    SDL_SetRenderDrawColor(vt::s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(vt::s_renderer);
    Platform::drawTextColored(nullptr, "A\xC3\xA7\xC3\xA3o", 100, 100, 40, 255, 0, 0, 255);
    std::vector<uint32_t> px(200 * 60);
    // The read area starts 10 px left of and 5 px above the drawing origin so the glyphs fall
    // inside it.
    SDL_Rect area{90, 95, 200, 60};
    SDL_RenderReadPixels(vt::s_renderer, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
    int red = 0, other = 0;
    for (uint32_t p : px) {
        // Black pixels are skipped; a pixel with red and no green counts as red, and any other
        // coloured pixel counts as other.
        if ((p & 0xFFFFFF) == 0) continue;
        ((p & 0x00FF00) == 0 && (p & 0xFF0000) != 0) ? ++red : ++other;
    }
    EXPECT_GT(red, 200);  // glyphs in the requested colour
    EXPECT_EQ(other, 0);

    Platform::shutdown();
    fs::current_path(old);
    fs::remove_all(dir);
}
