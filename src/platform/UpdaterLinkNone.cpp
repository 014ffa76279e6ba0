// The updater's calls while the updater is absent from the build: nothing
// starts and the prompt is never active.
// FIXME: replaced by forwarding to Updater::* once the updater is built.
#include "ModalLink.h"

namespace vt::modal {

void updaterInit() {}
void updaterCheckAsync(bool) {}
void updaterShutdown() {}

bool updaterPromptActive() { return false; }
void updaterHandleInput(int) {}
void updaterHandleClick(int, int) {}
void updaterDrawModal(SDL_Renderer*, int, int) {}

}  // namespace vt::modal
