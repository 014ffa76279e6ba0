// Applying a downloaded backup. The worker stages each file complete and
// flushed beside its target ("<name>.restore"); the main thread, holding the
// interpreter lock so no game thread writes a store meanwhile, keeps the
// current saves in rms/before-restore (hard links), renames the staged files
// into place, points open record stores at the restored records and reloads
// the game. The main thread's part is metadata only, so the frame stays short.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AtomicFile.h"
#include "CloudInternal.h"
#include "CloudTexts.h"
#include "GameLock.h"
#include "GameReload.h"
#include "Platform.h"
#include "RmsFormat.h"
#include "VM.h"
#include "boot_log.h"

namespace fs = std::filesystem;

namespace vt::cloud {

namespace {

constexpr const char* kStagedSuffix = ".restore";

// Set last by handOverRestore, after the files are staged.
std::atomic<bool> s_pendingVmReload{false};
std::vector<BackupFile>& s_pendingFiles = *new std::vector<BackupFile>;  // guarded by s_cloudMutex

// Copies the current backed-up files into `dir`/before-restore, replacing
// the previous copy as a whole. False when the copy could not be made (the
// restore then does not touch anything).
bool keepCurrentSaves(const std::string& dir) {
    const fs::path keep = fs::path(dir) / "before-restore";
    const fs::path fresh = fs::path(dir) / "before-restore.new";
    std::error_code ec;
    fs::remove_all(fresh, ec);
    if (!fs::create_directories(fresh, ec) && ec) return false;
    for (const char* name : kBackupFiles) {
        const fs::path src = fs::path(dir) / name;
        if (!fs::exists(src, ec)) continue;
        // A second name for the same file: the rename that follows leaves
        // the old contents to this name. Copied where links do not work.
        fs::create_hard_link(src, fresh / name, ec);
        if (ec && !fs::copy_file(src, fresh / name, fs::copy_options::overwrite_existing, ec)) {
            boot_log("[CloudSave] Falha ao copiar '%s' para before-restore: %s\n", name, ec.message().c_str());
            fs::remove_all(fresh, ec);
            return false;
        }
    }
    fs::remove_all(keep, ec);
    if (ec) return false;
    fs::rename(fresh, keep, ec);
    return !ec;
}

// Store objects the game holds open keep their own copy of the records and
// would write it back over the restored file when closed dirty: give them
// the restored records and a clean state. Interpreter lock held.
void refreshOpenStores(VM& vm, const std::vector<BackupFile>& files) {
    for (Object* o : vm.objects) {
        if (o->kind != Kind::RecordStore) continue;
        auto* rs = static_cast<RecordStoreObj*>(o);
        for (const BackupFile& f : files) {
            if (f.name != rs->name + ".rms") continue;
            std::vector<RmsRecord> records(1);
            parseRmsFile(f.bytes.data(), f.bytes.size(), records);
            rs->records = std::move(records);
            rs->dirty = false;
        }
    }
}

// Moves the staged files into place; the number moved.
int moveStagedFiles(const std::string& dir, const std::vector<BackupFile>& files) {
    int moved = 0;
    for (const BackupFile& f : files) {
        const std::string path = dir + "/" + f.name;
        if (std::rename((path + kStagedSuffix).c_str(), path.c_str()) == 0) {
            moved++;
        } else {
            boot_log("[CloudSave] Falha ao gravar '%s'\n", path.c_str());
        }
    }
    // The renames themselves reach the disk with the directory.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return moved;
}

void removeStaged(const std::string& dir, const std::vector<BackupFile>& files) {
    for (const BackupFile& f : files) ::unlink((dir + "/" + f.name + kStagedSuffix).c_str());
}

void finishRestore(VM* vm, std::vector<BackupFile> files) {
    const std::string dir = Platform::getRmsDir(vm);
    if (!keepCurrentSaves(dir)) {
        removeStaged(dir, files);
        publishState(CloudState::Failed, "Nao foi possivel guardar os saves atuais; nada foi restaurado.");
        return;
    }
    const int written = moveStagedFiles(dir, files);
    if (written == 0) {
        publishState(CloudState::Failed, "O arquivo baixado nao continha dados validos.");
        return;
    }
    boot_log("[CloudSave] %d arquivo(s) restaurado(s); saves anteriores em %s/before-restore\n", written,
             dir.c_str());
    publishState(CloudState::Done, "", cloudtext::kRestoreDone);
    Platform::showOsdMessage(text(cloudtext::kOsdRestoreDone));
    if (vm) {
        refreshOpenStores(*vm, files);
        reloadGameAfterRestore(*vm);
    }
}

}  // namespace

bool stageRestoreFiles(const std::vector<BackupFile>& files) {
    const std::string dir = Platform::getRmsDir(nullptr);
    for (const BackupFile& f : files) {
        const std::string staged = dir + "/" + f.name + kStagedSuffix;
        if (!writeFileAtomic(staged, f.bytes.data(), f.bytes.size())) {
            boot_log("[CloudSave] Falha ao preparar '%s'\n", staged.c_str());
            removeStaged(dir, files);
            return false;
        }
    }
    return true;
}

void handOverRestore(std::vector<BackupFile> files) {
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        s_pendingFiles = std::move(files);
    }
    s_pendingVmReload.store(true);
}

void applyPendingRestore(VM* vm) {
    if (!s_pendingVmReload.exchange(false)) return;
    std::vector<BackupFile> files;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        files.swap(s_pendingFiles);
    }
    if (files.empty()) return;
    if (!vm) {
        finishRestore(nullptr, std::move(files));
        return;
    }
    // The game's threads stay out while files and open stores change.
    GameLock lock(*vm);
    finishRestore(vm, std::move(files));
}

}  // namespace vt::cloud
