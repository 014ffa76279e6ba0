// The dialogs' calls while the cloud save and the updater are absent from the
// build: nothing starts and no dialog is ever active.
// FIXME: replaced by forwarding to CloudSave::* and Updater::* once those
// controllers are built.
#include "ModalLink.h"

namespace vt::modal {

void cloudInit() {}
void updaterInit() {}
void updaterCheckAsync(bool) {}
void cloudShutdown() {}
void updaterShutdown() {}
void cloudUpdate(VM*) {}

bool updaterPromptActive() { return false; }
void updaterHandleInput(int) {}
void updaterHandleClick(int, int) {}
void updaterDrawModal(SDL_Renderer*, int, int) {}

bool cloudModalActive() { return false; }
void cloudOpenModal(VM*) {}
void cloudHandleInput(int, VM*) {}
void cloudHandleClick(int, int, VM*) {}
void cloudDrawModal(SDL_Renderer*, int, int) {}

}  // namespace vt::modal
