// State shared by the cloud-save controller and its workers. Every field of
// CloudShared is read and written only with s_cloudMutex held; the main
// thread copies what it draws. No network request and no interpreter lock
// is ever taken while s_cloudMutex is held.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "BackupDocument.h"
#include "CloudSave.h"
#include "ModalLayout.h"

namespace vt {

class VM;

namespace cloud {

struct CloudShared {
    CloudState state = CloudState::Disconnected;
    std::string statusMessage;
    int statusMsgId = -1;
    DeviceCodeInfo deviceCode;
    CloudBackupInfo backup;
    std::string refreshToken;
    std::string accessToken;
    int64_t tokenExpiryEpoch = 0;
    // Bumped whenever the link changes (login or logout), so a refresh that
    // started under an old link does not store its result into a new one.
    uint64_t linkGeneration = 0;
    std::string appFolderId;
};

// Both live for the whole process and are never destroyed: detached workers
// may still be finishing a request while the program exits.
extern std::mutex& s_cloudMutex;
extern CloudShared& s_shared;
// True while a login worker may continue.
extern std::atomic<bool> s_loginActive;

// Status text and state together, under the lock.
void publishState(CloudState state, const std::string& statusText, int statusId = -1);
bool isLinked();

// Account link (AccountLink.cpp).
void loadTokensFromFile();
bool saveTokensToFile();
void removeTokenFile();
std::string getAuthFilePath();
// Renews the access token when less than 60 s of it remain. The token to
// use, or empty when there is none (not linked, or the refresh failed).
std::string ensureValidAccessToken();
void loginWorker(uint64_t loginId);
extern std::atomic<uint64_t> s_loginId;

// Drive transfers (DriveOps.cpp).
void queryWorker();
// Starts the query worker unless one is still running (two at once would
// both create the folder or both move the file).
void startQuery();
void uploadWorker();
void restoreWorker();

// A checked download is staged by the worker and handed to the main thread,
// which moves the files into place and reloads the game under the
// interpreter lock, so no game thread can write an open store between the
// two (RestoreApply.cpp).
// Worker: writes each file complete beside its target; false (nothing
// staged) on any failure.
bool stageRestoreFiles(const std::vector<BackupFile>& files);
void handOverRestore(std::vector<BackupFile> files);
// Main thread, from update(): applies a handed-over restore, if any.
void applyPendingRestore(VM* vm);

// Local saves (LocalSaves.cpp).
std::string getLocalSavesSummary();
std::string getLocalSavesDate();

// The dialog's text in the current language.
std::string text(int id);

}  // namespace cloud
}  // namespace vt
