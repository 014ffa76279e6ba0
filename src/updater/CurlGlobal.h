// libcurl's process-wide set-up, shared by every feature that makes requests.
#pragma once

namespace vt::updater {

// Idempotent: the first call initialises libcurl (all features), later calls
// only count. Returns whether libcurl is usable.
bool curlGlobalAcquire();
// Undoes one acquire; the last one cleans libcurl up, unless `busy` says a
// worker may still be inside a transfer (then the process exit reclaims it).
void curlGlobalRelease(bool busy);

}  // namespace vt::updater
