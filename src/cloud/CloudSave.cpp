// The cloud-save controller: start-up, the state machine driven by the
// dialog's keys and clicks, and the per-frame hand-over from the workers.
#include "CloudSave.h"

#include "CloudInternal.h"
#include "CloudTexts.h"
#include "CurlGlobal.h"
#include "Endpoints.h"
#include "Http.h"
#include "LangIndex.h"
#include "ModalDraw.h"
#include "Platform.h"
#include "boot_log.h"

namespace vt {

namespace cloud {

// Both objects are allocated once and never destroyed, so a detached worker still running while
// the process exits never locks or writes a destroyed object; every field of s_shared is read or
// written only with s_cloudMutex held.
std::mutex& s_cloudMutex = *new std::mutex;
CloudShared& s_shared = *new CloudShared;
// True while a login runs. startLogin sets it with exchange, and cancelLogin, closeModal during
// the code steps and shutdown clear it.
std::atomic<bool> s_loginActive{false};

// State and status change under one lock, so a reader never sees the new state paired with the
// previous message.
void publishState(CloudState state, const std::string& statusText, int statusId) {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    s_shared.state = state;
    s_shared.statusMessage = statusText;
    s_shared.statusMsgId = statusId;
}

// Linked means a refresh token is held; the access token may still be empty or expired.
bool isLinked() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return !s_shared.refreshToken.empty();
}

// The language column is looked up on every call, so the texts follow a language change without a
// restart.
std::string text(int id) { return cloudtext::text(id, langIndexOf(Platform::currentLanguage())); }

}  // namespace cloud

using namespace cloud;

namespace {

// Main thread only.
bool s_modalActive = false;
// Holds the last non-null VM passed to any entry point. update hands it on, so a restore can still
// be applied on a frame whose caller passed null.
VM* s_activeVm = nullptr;

void remember(VM* vm) {
    if (vm) s_activeVm = vm;
}

CloudState currentState() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return s_shared.state;
}

// Unlike publishState, this leaves the state alone; an empty text with id -1 clears the status
// line.
void setStatus(const std::string& statusText, int statusId) {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    s_shared.statusMessage = statusText;
    s_shared.statusMsgId = statusId;
}

// Done and Failed are shown once: the next open or close settles them.
void settleResult() {
    // Example: a failed upload while linked settles to Connected, and a failed login, which leaves
    // no refresh token, settles to Disconnected.
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    if (s_shared.state == CloudState::Done || s_shared.state == CloudState::Failed)
        s_shared.state = s_shared.refreshToken.empty() ? CloudState::Disconnected : CloudState::Connected;
}

bool clientConfigured() { return !endpoints::googleClientId().empty(); }

// Back, the close box, the cancel button and an outside click.
void back() {
    // Inside the restore warning, back only leaves the warning and keeps the dialog open.
    if (currentState() == CloudState::ConfirmRestore) {
        CloudSave::cancelRestore();
    } else {
        CloudSave::closeModal();
    }
}

}  // namespace

void CloudSave::init() {
    curlGlobalInit();
    {
        // A fresh start (also for a second init in the same process).
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        // The generation is carried over and incremented instead of being reset with the rest, so
        // it never repeats a value from before this init.
        const uint64_t generation = s_shared.linkGeneration + 1;
        s_shared = CloudShared{};
        s_shared.linkGeneration = generation;
    }
    s_modalActive = false;
    s_activeVm = nullptr;
    // Tokens must be loaded before isLinked is asked, so that a saved link starts as Connected and
    // queries the backup at once.
    loadTokensFromFile();
    if (isLinked()) {
        publishState(CloudState::Connected, "");
        startQuery();
    } else {
        publishState(CloudState::Disconnected, "");
    }
}

// Only flags are cleared here; workers that are still running are not waited for.
void CloudSave::shutdown() {
    s_loginActive.store(false);
    s_modalActive = false;
}

int CloudSave::getState() { return int(currentState()); }

std::string CloudSave::getStatusMessage() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return s_shared.statusMessage;
}

int CloudSave::getStatusMessageId() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return s_shared.statusMsgId;
}

DeviceCodeInfo CloudSave::getDeviceCodeInfo() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return s_shared.deviceCode;
}

CloudBackupInfo CloudSave::getCloudBackupInfo() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return s_shared.backup;
}

bool CloudSave::isModalActive() { return s_modalActive; }

bool CloudSave::isLoggedIn() { return isLinked(); }

// Before the first frame, the status is cleared and an earlier Done or Failed is settled. The
// backup is queried only when linked and none is known yet, so reopening the dialog does not
// refetch a known backup.
void CloudSave::openModal(VM* vm) {
    remember(vm);
    setStatus("", -1);
    s_modalActive = true;
    settleResult();
    refreshLocalSummary();
    bool query = false;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        query = !s_shared.refreshToken.empty() && !s_shared.backup.exists;
    }
    if (query) queryCloudBackupAsync();
}

void CloudSave::closeModal() {
    setStatus("", -1);
    s_modalActive = false;
    const CloudState state = currentState();
    // Closing during the device-code steps abandons the login and returns to Disconnected; an
    // upload or restore keeps running after the dialog closes.
    if (state == CloudState::RequestingCode || state == CloudState::AwaitingAuthorization) {
        s_loginActive.store(false);
        publishState(CloudState::Disconnected, "");
    }
    settleResult();
}

void CloudSave::startLogin() {
    if (!clientConfigured()) {
        // Nothing to link with: the dialog says so instead.
        setStatus("", cloudtext::kNoClientConfigured);
        return;
    }
    // exchange makes a second call during a running login return without starting another worker.
    if (s_loginActive.exchange(true)) return;
    // Each login gets a new id, which is handed to its worker.
    const uint64_t id = ++s_loginId;
    publishState(CloudState::RequestingCode, "Solicitando codigo de acesso ao Google...");
    runAsync([id] { loginWorker(id); });
}

void CloudSave::cancelLogin() {
    s_loginActive.store(false);
    publishState(CloudState::Disconnected, "");
}

void CloudSave::logout() {
    {
        // Everything tied to the account is dropped in one locked step, including the folder id
        // and backup record, and the generation moves on. The token file is removed only after the
        // lock is released.
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        s_shared.refreshToken.clear();
        s_shared.accessToken.clear();
        s_shared.tokenExpiryEpoch = 0;
        s_shared.linkGeneration++;
        s_shared.appFolderId.clear();
        s_shared.backup = CloudBackupInfo{};
        s_shared.state = CloudState::Disconnected;
        s_shared.statusMessage = "Conta desconectada.";
        s_shared.statusMsgId = -1;
    }
    removeTokenFile();
    Platform::showOsdMessage("Conta Google Drive desconectada.");
}

void CloudSave::queryCloudBackupAsync() {
    if (isLinked()) startQuery();
}

void CloudSave::uploadBackupAsync() {
    if (!isLinked()) return;
    // The state changes before the worker starts, so the very next frame already shows the upload.
    publishState(CloudState::Uploading, "Empacotando e enviando saves para o Google Drive...");
    runAsync(uploadWorker);
}

void CloudSave::requestRestore() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    // Without a known backup the state stays as it is and only the status id changes, so the
    // dialog shows the no-backup text.
    if (s_shared.backup.exists) {
        s_shared.state = CloudState::ConfirmRestore;
    } else {
        s_shared.statusMessage.clear();
        s_shared.statusMsgId = cloudtext::kNoCloudBackup;
    }
}

void CloudSave::cancelRestore() { publishState(CloudState::Connected, ""); }

// The key and click handlers reach this only from the restore warning; it does not check the link
// itself.
void CloudSave::confirmRestore(VM* vm) {
    remember(vm);
    publishState(CloudState::Restoring, "Baixando save da nuvem e restaurando arquivos...");
    runAsync(restoreWorker);
}

// While the dialog is open, every key is consumed (true), known or not; while it is closed,
// nothing is consumed and the key goes on to the game.
bool CloudSave::handleInput(int key, VM* vm) {
    remember(vm);
    if (!s_modalActive) return false;
    const CloudState state = currentState();
    const bool linked = isLinked();
    switch (key) {
    case -7:
    case -8:
    case 27: back(); break;
    case 53:
    case 13:
    case 32:
        // Example: Enter while Connected and linked starts an upload, the same key in
        // ConfirmRestore confirms the restore, and in Uploading it does nothing.
        if (state == CloudState::Disconnected || state == CloudState::Failed) {
            startLogin();
        } else if ((state == CloudState::Connected || state == CloudState::Done) && linked) {
            uploadBackupAsync();
        } else if (state == CloudState::ConfirmRestore) {
            confirmRestore(vm);
        }
        break;
    case 49:
        // In the restore warning "1" is the confirm button's own key; an
        // upload there would overwrite the backup the player means to restore.
        if (state == CloudState::ConfirmRestore) {
            confirmRestore(vm);
        } else if (linked) {
            uploadBackupAsync();
        } else {
            startLogin();
        }
        break;
    case 50:
        // This only opens the restore warning; the restore itself needs a second, confirming
        // input.
        if (linked) requestRestore();
        break;
    case 51:
        if (linked) logout();
        break;
    default: break;
    }
    return true;
}

void CloudSave::handleClick(int x, int y, VM* vm) {
    remember(vm);
    if (!s_modalActive) return;
    const ModalLayout l = currentModalLayout();
    const CloudState state = currentState();
    // The close box gets a wider hit margin (20) than the buttons (6).
    if (l.closeBox.hit(x, y, 20) || l.cancel.hit(x, y, 6)) {
        back();
        return;
    }
    // An empty dialog rectangle skips the outside test. Outside clicks are ignored during an
    // upload or restore, so its progress stays on screen.
    if (!l.dialog.empty() && !l.dialog.hit(x, y, 0)) {
        if (state != CloudState::Uploading && state != CloudState::Restoring) back();
        return;
    }
    const bool linked = isLinked();
    // The first button starts a login when Disconnected or Failed, confirms inside the restore
    // warning, and otherwise uploads when linked.
    if (l.action1.hit(x, y, 6)) {
        if (state == CloudState::Disconnected || state == CloudState::Failed) {
            startLogin();
        } else if (state == CloudState::ConfirmRestore) {
            confirmRestore(vm);
        } else if (linked) {
            uploadBackupAsync();
        }
    } else if (l.action2.hit(x, y, 6)) {
        if (linked && state != CloudState::ConfirmRestore) requestRestore();
    } else if (l.action3.hit(x, y, 6)) {
        if (linked) logout();
    }
}

void CloudSave::update(VM* vm) {
    remember(vm);
    // Runs every frame: a restore that a worker has handed over is applied here on the main
    // thread, with the last remembered VM.
    applyPendingRestore(s_activeVm);
}

void CloudSave::drawModal(SDL_Renderer* renderer, int width, int height) {
    if (!s_modalActive || !renderer) return;
    // clientConfigured lets the dialog put the no-client text in place of the status line.
    drawCloudModal(renderer, width, height, clientConfigured());
}

}  // namespace vt
