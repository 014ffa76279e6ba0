// libcurl's process-wide initialisation, shared by the cloud save and the
// updater: whichever starts first initialises, later calls do nothing.
#pragma once

namespace vt {

// Idempotent and thread-safe; call on the main thread before any worker
// makes a request. False when libcurl could not be initialised (every
// request then fails with status 0).
bool curlGlobalInit();

// Undoes curlGlobalInit once, at process end, after the last request.
void curlGlobalCleanup();

}  // namespace vt
