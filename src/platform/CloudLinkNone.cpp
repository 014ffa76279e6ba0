// The cloud-save dialog's calls while the cloud save is absent from the
// build: nothing starts and the dialog is never active.
// FIXME: replaced by forwarding to CloudSave::* once the controller is built.
#include "ModalLink.h"

namespace vt::modal {

void cloudInit() {}
void cloudShutdown() {}
void cloudUpdate(VM*) {}

bool cloudModalActive() { return false; }
bool cloudIsLoggedIn() { return false; }
void cloudOpenModal(VM*) {}
void cloudHandleInput(int, VM*) {}
void cloudHandleClick(int, int, VM*) {}
void cloudDrawModal(SDL_Renderer*, int, int) {}

}  // namespace vt::modal
