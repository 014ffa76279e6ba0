// The release check as pure functions: reading GitHub's latest-release reply
// by plain text search, choosing the program's asset, comparing versions, and
// turning a reply into the state, texts and record the check publishes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UpdaterTypes.h"

namespace vt::updater {

// The text between the quotes of the first string value of `key` anywhere in
// `json` (no unescaping; "" when missing). Same search as the cloud save's.
std::string extractJsonString(const std::string& json, const std::string& key);

struct ReleaseAsset {
    std::string name;
    std::string url;
    uint64_t size = 0;
};

// Every (name, browser_download_url, size) found from the first "assets" key
// on, in order; entries without a name or a URL are left out.
std::vector<ReleaseAsset> listAssets(const std::string& json);

// Index of the asset to install: the first whose name equals `wanted`, else
// the first whose name contains it; -1 when none does. An exact name wins so
// that a companion file such as "<wanted>.zsync" listed first is never taken
// for the program.
int chooseAsset(const std::vector<ReleaseAsset>& assets, const std::string& wanted);

// Whether `tag` ("v1.2.3", "1.1", "2") is a later version than `local`.
// One leading v/V is skipped; missing fields count as 0; a tag of which no
// field can be read is never newer.
bool isNewerVersion(const std::string& tag, const std::string& local);

// What a finished check publishes.
struct CheckOutcome {
    UpdaterState state = CheckFailed;
    std::string status;       // the updater's status text
    std::string osd;          // on-screen notice; empty for none
    bool openPrompt = false;  // a newer release: show the prompt
    bool haveRelease = false; // `release` is complete and replaces the stored one
    UpdateReleaseInfo release;
};

// The result of a check from the reply's HTTP status (0 when the transfer
// failed) and body. `manual` checks announce every result on screen; the
// silent start-up check only announces a new version.
CheckOutcome evaluateRelease(long httpStatus, const std::string& body, bool manual, const std::string& localVersion);

}  // namespace vt::updater
