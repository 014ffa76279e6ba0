// The platform's calls into the self-updater.
#include "ModalLink.h"
#include "Updater.h"

namespace vt::modal {

// Each function forwards its arguments unchanged to the matching Updater static and returns that
// call's result, if it has one.
void updaterInit() { Updater::init(); }
void updaterCheckAsync(bool reportResult) { Updater::checkAsync(reportResult); }
void updaterShutdown() { Updater::shutdown(); }

// The prompt's query, input and drawing calls pass key codes, coordinates and the output size
// through as given, with no conversion here.
bool updaterPromptActive() { return Updater::isPromptActive(); }
void updaterHandleInput(int code) { Updater::handleInput(code); }
void updaterHandleClick(int x, int y) { Updater::handleClick(x, y); }
void updaterDrawModal(SDL_Renderer* renderer, int outW, int outH) { Updater::drawModal(renderer, outW, outH); }

}  // namespace vt::modal
