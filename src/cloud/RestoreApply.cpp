// Applying a downloaded backup on the main thread: the current saves are
// kept in rms/before-restore, each file is replaced atomically, open record
// stores are pointed at the restored records, and the game reloads.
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

// Set last by handOverRestore, after the files are in place under the lock.
std::atomic<bool> s_pendingVmReload{false};
std::vector<BackupFile> s_pendingFiles;  // guarded by s_cloudMutex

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
        if (!fs::copy_file(src, fresh / name, fs::copy_options::overwrite_existing, ec)) {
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

// Replaces the files; the number written.
int writeFiles(const std::string& dir, const std::vector<BackupFile>& files) {
    int written = 0;
    for (const BackupFile& f : files) {
        const std::string path = dir + "/" + f.name;
        if (writeFileAtomic(path, f.bytes.data(), f.bytes.size())) {
            written++;
        } else {
            boot_log("[CloudSave] Falha ao gravar '%s'\n", path.c_str());
        }
    }
    return written;
}

void finishRestore(VM* vm, std::vector<BackupFile> files) {
    const std::string dir = Platform::getRmsDir(vm);
    if (!keepCurrentSaves(dir)) {
        publishState(CloudState::Failed, "Nao foi possivel guardar os saves atuais; nada foi restaurado.");
        return;
    }
    const int written = writeFiles(dir, files);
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
