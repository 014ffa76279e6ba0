// Updater controller: state published under s_updaterMutex, the check and
// download workers, installation and restart.
#include "Updater.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "CurlGlobal.h"
#include "Endpoints.h"
#include "FileReplace.h"
#include "game/LangIndex.h"
#include "Platform.h"
#include "ReleaseCheck.h"
#include "UpdateTexts.h"
#include "UpdaterNet.h"
#include "UpdaterShared.h"
#include "boot_log.h"
#include "version.h"

namespace vt {

namespace {

using namespace updater;

// Guards the state, the status text, the prompt flag and the release record.
// Workers hold it only for assignments, never across a transfer or a file
// copy, so the main thread's per-frame copy never waits long.
std::mutex s_updaterMutex;
// The single state value shown to the options menu and the prompt. The main thread moves it into
// Checking or Downloading, and each worker writes its final value. init resets it to Idle.
UpdaterState s_state = Idle;
std::string s_statusMessage;
bool s_promptActive = false;
// Replaced only when a check reports a release. startDownload reads the URL, asset name and size
// from it under the lock and copies them into the worker's request.
UpdateReleaseInfo s_releaseInfo;

// The progress counters live outside the mutex, so takeSnapshot reads them after releasing the
// lock. A frame can therefore pair them with a slightly older state.
std::atomic<int64_t> s_totalBytes{0};
std::atomic<int64_t> s_downloadedBytes{0};
std::atomic<float> s_downloadProgress{0.0f};

// Running workers; shutdown leaves libcurl alone while any is left.
std::atomic<int> s_workers{0};
// Atomic so that setNoticeSink on the main thread and notice() on a worker never race over the
// pointer.
std::atomic<Updater::NoticeFn> s_noticeSink{nullptr};

// A total limit for the whole check transfer, redirects included.
constexpr long kCheckTimeoutSeconds = 6;
// 1 << 30 is 1073741824 bytes. A body longer than this makes downloadToFile fail the transfer.
constexpr uint64_t kMaxDownloadBytes = 1ull << 30;
constexpr int kWorkerStack = 1024 * 1024;

const char* const kStatusChecking = "Verificando atualizacoes no GitHub...";
const char* const kCheckRunning = "Verificacao de atualizacao ja em andamento...";
const char* const kDownloadFailed = "Falha no download da atualizacao.";

// Empty text is dropped, so an outcome with no on-screen text stays silent.
void notice(const std::string& text) {
    if (text.empty()) return;
    Updater::NoticeFn fn = s_noticeSink.load();
    if (fn) fn(text);
    else Platform::showOsdMessage(text);
}

// Starts a detached worker named `name` with a 1 MiB stack (the default
// stack when that fails). False when no thread could be made.
bool startWorker(SDL_ThreadFunction fn, const char* name, void* arg) {
    // The count goes up before the thread exists, so the worker's decrement at its end can never
    // come first. waitForWorkers and shutdown never see zero while a worker is alive.
    s_workers.fetch_add(1);
    SDL_Thread* t = SDL_CreateThreadWithStackSize(fn, name, kWorkerStack, arg);
    if (!t) t = SDL_CreateThread(fn, name, arg);
    if (!t) {
        s_workers.fetch_sub(1);
        return false;
    }
    // Detached threads are never joined; s_workers is the only record that one is still running.
    SDL_DetachThread(t);
    return true;
}

// ---- check ----

struct CheckRequest {
    bool manual;
    std::string url;
};

int runCheckUpdateThread(void* arg) {
    // The heap request belongs to the worker once the thread starts. It is copied and freed first,
    // so no exit path leaks it.
    CheckRequest req = *static_cast<CheckRequest*>(arg);
    delete static_cast<CheckRequest*>(arg);

    // On a failed transfer httpGet returns status 0 and an empty body, and evaluateRelease decides
    // what that means.
    HttpReply reply = httpGet(req.url, kCheckTimeoutSeconds);
    CheckOutcome out = evaluateRelease(reply.status, reply.body, req.manual, kVersion);
    {
        // Every field of the outcome is published in one locked step, so takeSnapshot never sees a
        // new state with an old status or release.
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        s_state = out.state;
        s_statusMessage = out.status;
        if (out.haveRelease) s_releaseInfo = out.release;
        // This only opens the prompt, never closes it. A prompt the user dismissed stays hidden
        // unless the outcome asks for it.
        if (out.openPrompt) s_promptActive = true;
    }
    boot_log("[Updater] %s (HTTP %ld)\n", out.status.c_str(), reply.status);
    notice(out.osd);
    // The decrement is last, after the notice, so waitForWorkers returns only once this worker has
    // finished all its work.
    s_workers.fetch_sub(1);
    return 0;
}

// ---- download ----

struct DownloadRequest {
    std::string url;
    std::string assetName;
    uint64_t assetSize;
};

// Opens the download's temporary file: beside the target when its directory
// takes it, else in the storage directory (the install then copies).
FILE* openDownloadFile(const std::string& target, const std::string& assetName, std::string& path) {
    // `path` is an out-parameter. The caller needs whichever path was opened, to unlink it on
    // failure or hand it to the install.
    path = downloadPathBeside(target);
    if (FILE* f = std::fopen(path.c_str(), "wb")) return f;
    path = Platform::getStorageDir() + "/" + assetName + ".download";
    return std::fopen(path.c_str(), "wb");
}

// Publishes the final state under the lock, then logs and notifies outside it. Callers must not
// hold s_updaterMutex, because the std::mutex is not recursive.
void finishDownload(UpdaterState state, const char* status, const char* osd) {
    {
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        s_state = state;
        s_statusMessage = status;
    }
    boot_log("[Updater] %s\n", status);
    notice(osd);
}

int runDownloadThread(void* arg) {
    DownloadRequest req = *static_cast<DownloadRequest*>(arg);
    delete static_cast<DownloadRequest*>(arg);

    // APPIMAGE may be unset, in which case getenv gives null. decideTarget receives it together
    // with the executable path and the wanted asset name.
    const std::string target = decideTarget(std::getenv("APPIMAGE"), Platform::getExecutablePath(), kWantedAsset);
    std::string temp;
    FILE* file = openDownloadFile(target, req.assetName, temp);
    bool ok = false;
    if (file) {
        // onProgress calls this only when the server has announced a positive total, so the
        // division never divides by zero. For example, 50 MiB received of 200 MiB gives 0.25.
        DownloadReply reply = downloadToFile(req.url, file, kMaxDownloadBytes, [](int64_t total, int64_t now) {
            s_totalBytes.store(total);
            s_downloadedBytes.store(now);
            s_downloadProgress.store(static_cast<float>(now) / static_cast<float>(total));
        });
        // Both results are taken before combining them, so fclose always runs even when the flush
        // failed.
        bool flushed = std::fflush(file) == 0;
        bool closed = std::fclose(file) == 0;
        // Only a complete 200 reply of the announced size is a program.
        ok = reply.transferOk && reply.status == 200 && flushed && closed && reply.bytes > 0 &&
             (req.assetSize == 0 || reply.bytes == req.assetSize);
        boot_log("[Updater] Download: HTTP %ld, %llu bytes (esperado %llu)\n", reply.status,
                 static_cast<unsigned long long>(reply.bytes), static_cast<unsigned long long>(req.assetSize));
        // A partial or rejected file is removed here, before the failure is published.
        if (!ok) ::unlink(temp.c_str());
    }
    if (!ok) {
        finishDownload(DownloadFailed, kDownloadFailed, kDownloadFailed);
    } else {
        // Forced to full because the callback never runs without a server length. The state stays
        // Downloading while installDownloaded runs, so the prompt shows a full bar during
        // installation.
        s_downloadProgress.store(1.0f);
        {
            std::lock_guard<std::mutex> lock(s_updaterMutex);
            s_statusMessage = "Download concluido! Aplicando...";
        }
        if (installDownloaded(temp, target)) {
            boot_log("[Updater] Programa substituido: %s\n", target.c_str());
            finishDownload(Installed, "Atualizacao concluida! Reinicie o aplicativo.",
                           "Atualizado! Reinicie o aplicativo.");
        } else {
            finishDownload(DownloadFailed, "Falha ao gravar arquivo de atualizacao.", "Falha ao gravar atualizacao.");
        }
    }
    // Reached on every path, success or failure, after the final state is published.
    s_workers.fetch_sub(1);
    return 0;
}

// Replaces the process with the new AppImage, its path the only argument.
// Returns only when that is impossible.
void restartIntoAppImage() {
    const char* image = std::getenv("APPIMAGE");
    if (image && *image) {
        boot_log("[Updater] Reiniciando: %s\n", image);
        // The new image gets its own path as its only argument; the current process's arguments
        // are not passed on.
        char* const argv[] = {const_cast<char*>(image), nullptr};
        ::execv(image, argv);
        // execv returns only when it failed.
        boot_log("[Updater] Falha ao reiniciar %s; encerrando.\n", image);
    }
    // Reached when APPIMAGE is unset or empty, or when the exec failed.
    Platform::requestQuit();
}

}  // namespace

namespace updater {

// The strings are copied under the lock. The atomics are loaded after it is released, as they need
// no lock.
PromptSnapshot takeSnapshot() {
    PromptSnapshot snap;
    {
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        snap.state = s_state;
        snap.promptActive = s_promptActive;
        snap.status = s_statusMessage;
        snap.tagName = s_releaseInfo.tagName;
        snap.assetName = s_releaseInfo.assetName;
    }
    snap.downloaded = s_downloadedBytes.load();
    snap.total = s_totalBytes.load();
    snap.progress = s_downloadProgress.load();
    return snap;
}

int promptLanguage() { return langIndexOf(Platform::currentLanguage()); }

}  // namespace updater

void Updater::init() {
    // A libcurl failure is only logged; the prompt and the state are reset regardless.
    if (!curlGlobalInit()) boot_log("[Updater] libcurl indisponivel; atualizacoes desativadas.\n");
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    s_promptActive = false;
    s_state = Idle;
}

// libcurl is left alone while a check or download is still inside a
// transfer; the process exit then reclaims it.
void Updater::shutdown() {
    // With a worker still inside a transfer, cleanup is skipped rather than pulled from under it.
    if (s_workers.load() == 0) curlGlobalCleanup();
}

std::string Updater::getLocalVersion() { return kVersion; }

int Updater::getState() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    return s_state;
}

std::string Updater::getStatusMessage() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    return s_statusMessage;
}

UpdateReleaseInfo Updater::getReleaseInfo() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    return s_releaseInfo;
}

float Updater::getDownloadProgress() { return s_downloadProgress.load(); }

void Updater::checkAsync(bool manual) {
    // An empty address means the build has no release to ask about.
    const std::string url = endpoints::releaseLatestUrl();
    if (url.empty()) {
        // This build names no release repository: nothing to ask.
        if (manual) notice(updateText(UpdateStr::NotConfigured, promptLanguage()));
        return;
    }
    bool busy = false;
    {
        // Test and set in one step, so two checks can never run at once.
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        // Downloading counts as busy too, so a check can never replace the release record while
        // its asset is being fetched.
        busy = s_state == Checking || s_state == Downloading;
        if (!busy) {
            s_state = Checking;
            s_statusMessage = kStatusChecking;
        }
    }
    if (busy) {
        if (manual) notice(kCheckRunning);
        return;
    }
    // Announced only after the claim succeeded, so a refused second check never shows "checking".
    if (manual) notice(kStatusChecking);
    // The state is already Checking here. Leaving it there would make every later check look busy,
    // so a refusal must move it to CheckFailed.
    if (!endpoints::urlAllowed(url)) {
        boot_log("[Updater] Endereco de release recusado: %s\n", url.c_str());
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        s_state = CheckFailed;
        return;
    }
    auto* req = new CheckRequest{manual, url};
    // A worker that cannot start must also release the Checking claim, for the same reason.
    if (!startWorker(runCheckUpdateThread, "VT_CheckUpdate", req)) {
        delete req;
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        s_state = CheckFailed;
    }
}

void Updater::startDownload() {
    DownloadRequest* req = nullptr;
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        // Returns silently with no release URL or while busy, leaving the state untouched.
        if (s_releaseInfo.downloadUrl.empty() || s_state == Checking || s_state == Downloading) return;
        if (!endpoints::urlAllowed(s_releaseInfo.downloadUrl)) {
            refused = true;
        } else {
            s_state = Downloading;
            s_statusMessage = "Baixando atualizacao: " + s_releaseInfo.assetName;
            // The counters are reset before the worker starts. The total is seeded with the
            // announced size, which the prompt shows until the server reports its own length.
            s_downloadProgress.store(0.0f);
            s_downloadedBytes.store(0);
            s_totalBytes.store(static_cast<int64_t>(s_releaseInfo.assetSize));
            // The worker gets copies and never reads s_releaseInfo, which a later check may
            // overwrite.
            req = new DownloadRequest{s_releaseInfo.downloadUrl, s_releaseInfo.assetName, s_releaseInfo.assetSize};
        }
    }
    // Handled after the lock is released, because finishDownload takes s_updaterMutex itself.
    if (refused) {
        boot_log("[Updater] Endereco de download recusado.\n");
        finishDownload(DownloadFailed, kDownloadFailed, kDownloadFailed);
        return;
    }
    if (!startWorker(runDownloadThread, "VT_Download", req)) {
        delete req;
        std::lock_guard<std::mutex> lock(s_updaterMutex);
        s_state = DownloadFailed;
    }
}

void Updater::confirmUpdate() {
    // getState releases the lock before startDownload runs, so startDownload checks the state
    // again under the lock.
    int state = getState();
    if (state == UpdateAvailable) startDownload();
    else if (state == Installed) restartIntoAppImage();
}

bool Updater::isPromptActive() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    return s_promptActive;
}

void Updater::showPrompt() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    s_promptActive = true;
}

void Updater::setNoticeSink(NoticeFn fn) { s_noticeSink.store(fn); }

// Polls every 5 ms, so the wait is rounded up to a multiple of 5. With a timeout of 12 ms it
// checks at 0, 5, 10 and 15 ms and gives up at 15. With 0 ms it returns at once: true if no worker
// is running, false otherwise.
bool Updater::waitForWorkers(uint32_t timeoutMs) {
    for (uint32_t waited = 0; s_workers.load() > 0; waited += 5) {
        if (waited >= timeoutMs) return false;
        SDL_Delay(5);
    }
    return true;
}

namespace updater {

void dismissPromptState() {
    std::lock_guard<std::mutex> lock(s_updaterMutex);
    s_promptActive = false;
    // Installed, DownloadFailed, Downloading and UpToDate are kept, so reopening the prompt shows
    // them again.
    if (s_state == UpdateAvailable || s_state == CheckFailed) s_state = Idle;
}

}  // namespace updater
}  // namespace vt
