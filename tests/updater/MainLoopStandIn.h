// What the main loop does with the updater each frame, without a window:
// ask whether the prompt is shown and draw it into a software renderer, at
// 30 frames per second. Used by the thread test and the frame benchmark.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Updater.h"

namespace vt::test {

struct FrameStats {
    double longestMs = 0;  // the longest frame's own work (without the pacing sleep)
    double longestLaterMs = 0;  // the same, leaving out the first frame (font baking)
    double totalMs = 0;
    double longestCallsMs = 0;  // the longest time in the frame's updater calls, drawing left out
    int frames = 0;
};

class MainLoopStandIn {
public:
    MainLoopStandIn(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        w_ = w;
        h_ = h;
    }
    ~MainLoopStandIn() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ != nullptr; }

    // Runs frames until `step` returns false or `maxMs` have passed. `step`
    // runs first in each frame (input, checks); then the frame draws.
    FrameStats run(int maxMs, const std::function<bool(int frame)>& step) {
        using Clock = std::chrono::steady_clock;
        FrameStats stats;
        const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
        while (Clock::now() < end) {
            const auto start = Clock::now();
            bool more = step(stats.frames);
            const bool prompt = Updater::isPromptActive();
            const double calls = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (calls > stats.longestCallsMs) stats.longestCallsMs = calls;
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            if (prompt) Updater::drawModal(renderer_, w_, h_);
            SDL_RenderPresent(renderer_);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (ms > stats.longestMs) stats.longestMs = ms;
            if (stats.frames > 0 && ms > stats.longestLaterMs) stats.longestLaterMs = ms;
            stats.totalMs += ms;
            ++stats.frames;
            if (!more) break;
            std::this_thread::sleep_until(start + std::chrono::microseconds(33333));
        }
        return stats;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
};

}  // namespace vt::test
