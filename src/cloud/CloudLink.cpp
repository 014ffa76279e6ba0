// The platform's calls into the cloud-save controller.
#include "CloudSave.h"
#include "ModalLink.h"

namespace vt::modal {

// Each of these passes its arguments unchanged to the matching CloudSave member. They add no
// checks of their own, so a null VM pointer reaches CloudSave as it is.
void cloudInit() { CloudSave::init(); }
void cloudShutdown() { CloudSave::shutdown(); }
void cloudUpdate(VM* vm) { CloudSave::update(vm); }

bool cloudModalActive() { return CloudSave::isModalActive(); }
bool cloudIsLoggedIn() { return CloudSave::isLoggedIn(); }
void cloudOpenModal(VM* vm) { CloudSave::openModal(vm); }
void cloudHandleInput(int code, VM* vm) { CloudSave::handleInput(code, vm); }
void cloudHandleClick(int x, int y, VM* vm) { CloudSave::handleClick(x, y, vm); }
void cloudDrawModal(SDL_Renderer* renderer, int outW, int outH) { CloudSave::drawModal(renderer, outW, outH); }

}  // namespace vt::modal
