// What the updater's controller (Updater.cpp) shares with its prompt
// (UpdaterPrompt.cpp), and no one else.
#pragma once

#include <cstdint>
#include <string>

namespace vt::updater {

// Everything the prompt draws, copied under the updater's mutex in one go,
// so a frame never sees half of a worker's update.
struct PromptSnapshot {
    int state = 0;
    bool promptActive = false;
    std::string status;
    std::string tagName;
    std::string assetName;
    int64_t downloaded = 0;
    int64_t total = 0;
    float progress = 0;
};

PromptSnapshot takeSnapshot();

// Hides the prompt; an offer or a failed check goes back to Idle.
void dismissPromptState();

// The interface language column of the prompt's texts.
int promptLanguage();

}  // namespace vt::updater
