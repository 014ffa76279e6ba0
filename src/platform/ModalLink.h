// The platform's calls into the cloud-save and updater controllers and their
// dialogs: UpdaterLink.cpp forwards to the updater, and the cloud save's
// CloudLink.cpp to the cloud save.
#pragma once

struct SDL_Renderer;

namespace vt {

class VM;

namespace modal {

// Start-up (last in Platform::init, in this order) and shutdown.
void cloudInit();
void updaterInit();
void updaterCheckAsync(bool reportResult);
void cloudShutdown();
void updaterShutdown();

// Every frame, from pollEvents: the cloud-save state machine.
void cloudUpdate(VM* vm);

// The two dialogs; the updater's prompt has priority.
bool updaterPromptActive();
void updaterHandleInput(int code);
void updaterHandleClick(int x, int y);
void updaterDrawModal(SDL_Renderer* renderer, int outW, int outH);

bool cloudModalActive();
// Whether a cloud account is linked (the options menu labels its row by it).
bool cloudIsLoggedIn();
void cloudOpenModal(VM* vm);
void cloudHandleInput(int code, VM* vm);
void cloudHandleClick(int x, int y, VM* vm);
void cloudDrawModal(SDL_Renderer* renderer, int outW, int outH);

}  // namespace modal
}  // namespace vt
