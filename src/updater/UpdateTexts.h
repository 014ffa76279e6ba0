// The update prompt's texts in the four interface languages.
#pragma once

namespace vt {

enum class UpdateStr : int {
    UpdateTitle = 0,
    ImportantNotice,
    SaveFirst,
    WillRestart,
    UpdateButton,
    CancelButton,
    DownloadingTitle,
    PleaseWait,
    CompleteTitle,
    InstalledOk,
    RestartToApply,
    RestartButton,
    NoticeTitle,
    CouldNotComplete,
    CloseButton,
    NotConfigured,  // on-screen notice of a manual check in a build without a release address
    Count,
};

// The text of `id` in language column `column` (0 Portuguese, 1 English,
// 2 Italian, 3 Spanish; anything else reads as 0).
const char* updateText(UpdateStr id, int column);

}  // namespace vt
