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
// FIXME: built from the configured release repository once the updater is built.
std::string releaseLatestUrl() { return ""; }
bool urlAllowed(const std::string& url) { return isHttpsUrl(url); }

}  // namespace vt::endpoints
