// Google account link: the OAuth 2.0 device-flow login worker, the token
// file, the access-token refresh and the unlinking.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

#include "AtomicFile.h"
#include "CloudInternal.h"
#include "Endpoints.h"
#include "Http.h"
#include "JsonText.h"
#include "Platform.h"
#include "TokenFile.h"
#include "boot_log.h"

namespace vt::cloud {

std::atomic<uint64_t> s_loginId{0};

namespace {

constexpr const char* kFormHeader = "Content-Type: application/x-www-form-urlencoded";
constexpr const char* kDriveFileScope = "https://www.googleapis.com/auth/drive.file";
constexpr const char* kDefaultVerificationUrl = "https://www.google.com/device";

// Serialises token-file writes and removal, so a refresh finishing after a
// logout cannot bring the file back (writers snapshot the tokens with this
// held; logout clears them before taking it).
std::mutex s_tokenFileMutex;
// One access-token refresh at a time: the second worker then finds the
// fresh token instead of asking again.
std::mutex s_refreshMutex;

using Clock = std::chrono::steady_clock;

// The login `loginId` is still the one the player wants.
bool loginCurrent(uint64_t loginId) { return s_loginActive.load() && s_loginId.load() == loginId; }

// Sleeps `ms`, waking early when the login is cancelled or replaced. False
// when it was.
bool sleepWhileCurrent(int64_t ms, uint64_t loginId) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        if (!loginCurrent(loginId)) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(50)));
    }
    return loginCurrent(loginId);
}

// Ends login `loginId` with a state and status text, unless a newer login
// took its place.
void endLogin(uint64_t loginId, CloudState state, const std::string* statusText) {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    if (s_loginId.load() != loginId) return;
    s_shared.state = state;
    if (statusText) {
        s_shared.statusMessage = *statusText;
        s_shared.statusMsgId = -1;
    }
    s_loginActive.store(false);
}

// The file is created 0600 before the atomic writer fills it, so the tokens
// are never readable by others, not even for an instant.
bool writePrivateFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    bool ok = writeFileAtomic(path, text.data(), text.size());
    if (ok) ::chmod(path.c_str(), 0600);
    ::unlink(temp.c_str());  // present only when the writer did not use it
    return ok;
}

}  // namespace

std::string getAuthFilePath() { return Platform::getStorageDir() + "/cloud_auth.json"; }

void loadTokensFromFile() {
    const std::string path = getAuthFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<TokenSet> tokens = parseTokenFile(text);
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    if (!tokens) {
        boot_log("[CloudSave] Arquivo de tokens invalido ou incompleto (%s): conta nao vinculada.\n", path.c_str());
        s_shared.refreshToken.clear();
        s_shared.accessToken.clear();
        s_shared.tokenExpiryEpoch = 0;
        return;
    }
    s_shared.refreshToken = tokens->refreshToken;
    s_shared.accessToken = tokens->accessToken;
    s_shared.tokenExpiryEpoch = tokens->expiresAt;
    s_shared.linkGeneration++;
}

bool saveTokensToFile() {
    std::lock_guard<std::mutex> fileLock(s_tokenFileMutex);
    TokenSet tokens;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        tokens = {s_shared.refreshToken, s_shared.accessToken, s_shared.tokenExpiryEpoch};
    }
    if (tokens.refreshToken.empty()) return false;  // unlinked meanwhile
    bool ok = writePrivateFile(getAuthFilePath(), formatTokenFile(tokens));
    if (!ok) boot_log("[CloudSave] Falha ao gravar %s\n", getAuthFilePath().c_str());
    return ok;
}

void removeTokenFile() {
    std::lock_guard<std::mutex> fileLock(s_tokenFileMutex);
    ::unlink(getAuthFilePath().c_str());
}

std::string ensureValidAccessToken() {
    std::lock_guard<std::mutex> serial(s_refreshMutex);
    std::string refresh;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (s_shared.refreshToken.empty()) return "";
        if (!s_shared.accessToken.empty() && int64_t(time(nullptr)) + 60 < s_shared.tokenExpiryEpoch)
            return s_shared.accessToken;
        refresh = s_shared.refreshToken;
        generation = s_shared.linkGeneration;
    }
    const std::string body = "client_id=" + urlEncode(endpoints::googleClientId()) +
                             "&client_secret=" + urlEncode(endpoints::googleClientSecret()) +
                             "&refresh_token=" + urlEncode(refresh) + "&grant_type=refresh_token";
    HttpResult r = curlHttpRequest("POST", endpoints::oauthTokenUrl(), {kFormHeader}, body);
    const std::string access = r.status == 200 ? extractJsonString(r.body, "access_token") : "";
    if (access.empty()) {
        boot_log("[CloudSave] Falha ao renovar o token de acesso (%d)\n", r.status);
        return "";
    }
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (s_shared.linkGeneration != generation) return "";  // unlinked or relinked meanwhile
        s_shared.accessToken = access;
        s_shared.tokenExpiryEpoch = int64_t(time(nullptr)) + extractJsonInt(r.body, "expires_in", 3600);
    }
    saveTokensToFile();
    return access;
}

void loginWorker(uint64_t loginId) {
    const std::string clientId = endpoints::googleClientId();
    const std::string deviceBody = "client_id=" + urlEncode(clientId) + "&scope=" + urlEncode(kDriveFileScope);
    HttpResult r = curlHttpRequest("POST", endpoints::oauthDeviceUrl(), {kFormHeader}, deviceBody);
    if (r.status != 200) {
        const std::string msg = "Erro ao conectar com Google Cloud (" + std::to_string(r.status) + ")";
        endLogin(loginId, CloudState::Failed, &msg);
        return;
    }

    DeviceCodeInfo info;
    info.deviceCode = extractJsonString(r.body, "device_code");
    info.userCode = extractJsonString(r.body, "user_code");
    info.verificationUrl = extractJsonString(r.body, "verification_url");
    info.interval = extractJsonInt(r.body, "interval", 5);
    info.expiresIn = extractJsonInt(r.body, "expires_in", 1800);
    if (info.verificationUrl.empty()) info.verificationUrl = kDefaultVerificationUrl;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (s_loginId.load() != loginId || !s_loginActive.load()) return;
        s_shared.deviceCode = info;
        s_shared.state = CloudState::AwaitingAuthorization;
        s_shared.statusMessage = "Aguardando confirmacao em " + info.verificationUrl;
        s_shared.statusMsgId = -1;
    }

    // The test program divides the interval and its floor to keep tests short.
    const int64_t scale = endpoints::loginPollScale();
    int64_t intervalMs = int64_t(std::max(info.interval, 5)) * 1000 / scale;
    const auto deadline = Clock::now() + std::chrono::seconds(std::max(info.expiresIn, 0));
    const std::string pollBody = "client_id=" + urlEncode(clientId) +
                                 "&client_secret=" + urlEncode(endpoints::googleClientSecret()) +
                                 "&device_code=" + urlEncode(info.deviceCode) +
                                 "&grant_type=urn:ietf:params:oauth:grant-type:device_code";

    while (loginCurrent(loginId) && Clock::now() < deadline) {
        if (!sleepWhileCurrent(intervalMs, loginId)) break;
        HttpResult p = curlHttpRequest("POST", endpoints::oauthTokenUrl(), {kFormHeader}, pollBody);
        if (p.status == 200) {
            const std::string access = extractJsonString(p.body, "access_token");
            const std::string refresh = extractJsonString(p.body, "refresh_token");
            if (access.empty() || refresh.empty()) continue;  // not a complete grant: keep polling
            // The player granted access: the link is made even when this login
            // was cancelled or replaced meanwhile.
            {
                std::lock_guard<std::mutex> lock(s_cloudMutex);
                s_shared.refreshToken = refresh;
                s_shared.accessToken = access;
                s_shared.tokenExpiryEpoch = int64_t(time(nullptr)) + extractJsonInt(p.body, "expires_in", 3600);
                s_shared.linkGeneration++;
                s_shared.appFolderId.clear();
                s_shared.state = CloudState::Connected;
                s_shared.statusMessage = "Conectado ao Google Drive com sucesso!";
                s_shared.statusMsgId = -1;
                s_loginActive.store(false);
            }
            saveTokensToFile();
            Platform::showOsdMessage("Google Drive conectado!");
            startQuery();
            return;
        }
        const std::string error = extractJsonString(p.body, "error");
        if (error == "authorization_pending") continue;
        if (error == "slow_down") {
            intervalMs += 2000 / scale;
            continue;
        }
        const std::string msg = "Autorizacao cancelada ou expirada.";
        endLogin(loginId, CloudState::Failed, &msg);
        return;
    }
    // Cancelled, replaced or out of time. A replaced login leaves the state
    // to its successor.
    endLogin(loginId, CloudState::Disconnected, nullptr);
}

}  // namespace vt::cloud
