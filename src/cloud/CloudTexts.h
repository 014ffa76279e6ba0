// The cloud dialog's texts: one row per id, one column per interface
// language (Portuguese, English, Italian, Spanish).
#pragma once

namespace vt::cloudtext {

enum Id : int {
    kTitle = 0,
    kIntro1 = 1,
    kIntro2 = 2,
    kCloudBoxTitle = 3,
    kLocalBoxTitle = 4,  // format: %s = platform name
    kDatePrefix = 5,
    kNoCloudBackup = 6,
    kNoLocalSave = 7,
    kStatusDisconnected = 8,
    kStatusConnected = 9,
    kDeviceStep1 = 11,
    kDeviceStep2 = 12,
    kDeviceWaiting = 13,
    kUploadDone = 15,
    kRestoreDone = 17,
    kRestoreWarnTitle = 20,
    kRestoreWarn1 = 21,
    kRestoreWarn2 = 22,
    kRestoreWarn3 = 23,
    kBtnConnect = 24,
    kBtnClose = 25,
    kBtnCancel = 26,
    kBtnUpload = 27,
    kBtnRestore = 28,
    kBtnConfirm = 29,
    kBtnDisconnect = 30,
    kLevelLabel = 31,
    kOsdUploadDone = 34,
    kOsdUploadFailed = 35,
    kOsdRestoreDone = 36,
    kOsdDownloadFailed = 37,
    kOsdRestoredInGame = 38,
    kNoClientConfigured = 39,
    kCount = 40,
};

// The text of `id` in language column `column` (0..3); "" for an unknown id.
const char* text(int id, int column);

}  // namespace vt::cloudtext
