// The updater's state values, release record and fixed names, shared by the
// controller, its dialog and the pure helpers.
#pragma once

#include <cstdint>
#include <string>

namespace vt {

// Numbers as the options menu and logs know them; 5, 7 and 9 are unused
// (the prompt draws 5 like 2 and 7 like 10).
enum UpdaterState : int {
    Idle = 0,
    Checking = 1,
    UpdateAvailable = 2,
    UpToDate = 3,
    CheckFailed = 4,
    Downloading = 6,
    DownloadFailed = 8,
    Installed = 10,
};

// The latest release as the check read it. Written only by a check that found
// a release with a matching asset, and then completely.
struct UpdateReleaseInfo {
    std::string tagName;
    std::string releaseName;
    std::string releaseNotes;
    std::string assetName;
    std::string downloadUrl;
    uint64_t assetSize = 0;  // 0 when the release gave none
};

namespace updater {

inline constexpr const char* kWantedAsset = "vantorre_zare_linux_x86_64.AppImage";
inline constexpr const char* kUserAgent = "Vantorre-Updater/1.0";

}  // namespace updater
}  // namespace vt
