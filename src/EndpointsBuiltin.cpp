// Endpoints of the shipped program: Google's and the release repository's
// public addresses, fixed at build time.
#include "Endpoints.h"

#include "EndpointsCommon.h"
#include "GoogleClientTables.h"

namespace vt::endpoints {

std::string oauthDeviceUrl() { return "https://oauth2.googleapis.com/device/code"; }
std::string oauthTokenUrl() { return "https://oauth2.googleapis.com/token"; }
std::string googleApiBase() { return "https://www.googleapis.com"; }
namespace {

// Rebuilds a value kept as an exclusive-or table (GoogleClientTables.h).
std::string unmask(const unsigned char* table, size_t length) {
    std::string out(length, '\0');
    for (size_t i = 0; i < length; i++) out[i] = char(table[i] ^ generated::kGoogleClientKey);
    return out;
}

}  // namespace

std::string googleClientId() {
    return unmask(generated::kGoogleClientIdTable, generated::kGoogleClientIdLength);
}
std::string googleClientSecret() {
    return unmask(generated::kGoogleClientSecretTable, generated::kGoogleClientSecretLength);
}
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
