// Drawing of the cloud dialog with SDL (main thread).
#pragma once

#include "ModalLayout.h"

struct SDL_Renderer;

namespace vt::cloud {

// Draws the dialog over the whole output of `outW` x `outH` pixels.
// `clientConfigured`: this build carries an OAuth client.
void drawCloudModal(SDL_Renderer* renderer, int outW, int outH, bool clientConfigured);

// The layout of what the current state shows at the last drawn output size
// (empty before the first frame): the click targets.
ModalLayout currentModalLayout();

// Rereads the local save summary and date the dialog shows.
void refreshLocalSummary();

}  // namespace vt::cloud
