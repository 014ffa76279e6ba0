// Endpoints of the shipped program: Google's and the release repository's
// public addresses, fixed at build time.
#include "Endpoints.h"

#include "EndpointsCommon.h"

namespace vt::endpoints {

std::string oauthDeviceUrl() { return "https://oauth2.googleapis.com/device/code"; }
std::string oauthTokenUrl() { return "https://oauth2.googleapis.com/token"; }
std::string googleApiBase() { return "https://www.googleapis.com"; }
// FIXME: the client credentials are rebuilt from configure-time tables once
// the cloud save is built; until then this build has no client.
std::string googleClientId() { return ""; }
std::string googleClientSecret() { return ""; }
int loginPollScale() { return 1; }
// VT_RELEASE_REPO is the build's "owner/name" on GitHub (CMake cache
// variable of the same name); empty means no update check.
#ifndef VT_RELEASE_REPO
#define VT_RELEASE_REPO ""
#endif
std::string releaseLatestUrl() {
    const std::string repo = VT_RELEASE_REPO;
    if (repo.empty()) return "";
    return "https://api.github.com/repos/" + repo + "/releases/latest";
}
bool urlAllowed(const std::string& url) { return isHttpsUrl(url); }

}  // namespace vt::endpoints
