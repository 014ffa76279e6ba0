// Atomic whole-file writes: a private temporary file, fsync, rename, fsync of the directory.
#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace vt {

void (*g_atomicWriteBeforeRename)(const std::string& tempPath) = nullptr;
int (*g_atomicFsync)(int fd) = nullptr;

namespace {

// A temporary file that no writer holds is left alone while its process may
// still be about to take it; once it is this old it goes even when its
// process id has been reused.
constexpr time_t kStaleAfterSeconds = 60;
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;

int syncFd(int fd) { return g_atomicFsync ? g_atomicFsync(fd) : ::fsync(fd); }

bool fail(std::string* error, const char* what, int err) {
    if (error) *error = std::string(what) + ": " + std::strerror(err);
    return false;
}

std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// Follows symbolic links from `path` to the path they finally name, which
// need not exist yet (a link to a save that was never written). Only links
// of this user or of root are followed: in a directory others can write to
// (the shared /tmp fallback) a link planted by someone else must not send
// the save over one of our files. Such a link is itself replaced.
bool resolveLinks(std::string& path, std::string* error) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || fail(error, "stat", errno);
        if (!S_ISLNK(st.st_mode) || (st.st_uid != ::geteuid() && st.st_uid != 0)) return true;
        char target[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) return fail(error, "readlink", errno);
        if (n == 0 || size_t(n) >= sizeof target) return fail(error, "readlink", ENAMETOOLONG);
        std::string next(target, size_t(n));
        path = next[0] == '/' ? next : join(dirOf(path), next);
    }
    return fail(error, "seguir link", ELOOP);
}

uint32_t randomTag() {
    static std::atomic<uint32_t> s_counter{0};
    uint32_t v = 0;
    if (::getrandom(&v, sizeof v, GRND_NONBLOCK) != ssize_t(sizeof v)) v = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return v ^ (s_counter.fetch_add(1) * 0x9E3779B9u) ^ uint32_t(now) ^ uint32_t(uint64_t(now) >> 32);
}

// Removes the temporary file `name` when its writer is gone. A writer holds
// an exclusive lock on its file from just after creating it until it is
// renamed, so a file nobody holds belongs to a killed writer, unless its
// writer is alive and has not taken the lock yet: hence also the process
// check (a file of our own process may be another thread's) or the age.
void removeIfStale(int dirFd, const char* name, pid_t pid) {
    int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;  // gone already, or another user's
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const bool old = std::time(nullptr) - st.st_mtime > kStaleAfterSeconds;
        const bool dead = pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (old || dead) ::unlinkat(dirFd, name, 0);
    }
    ::close(fd);
}

// Removes the temporary files of killed writers from `dir`, and the
// "<name>.tmp" an earlier version of this writer used for `base` once it is
// old enough that no such writer can still be at work on it.
void removeStaleTemps(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dirFd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        pid_t pid = 0;
        if (parseAtomicTempName(e->d_name, &pid)) removeIfStale(dirFd, e->d_name, pid);
    }
    const std::string legacy = base + ".tmp";
    struct stat st;
    if (::fstatat(dirFd, legacy.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        std::time(nullptr) - st.st_mtime > kStaleAfterSeconds)
        ::unlinkat(dirFd, legacy.c_str(), 0);
    ::closedir(d);
}

bool writeAll(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Creates a new temporary file in `dir` under a name nobody else uses; -1
// with errno set when that fails.
int createTemp(const std::string& dir, mode_t mode, std::string& temp) {
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        temp = join(dir, atomicTempName(::getpid(), randomTag()));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string atomicTempName(pid_t pid, uint32_t tag) {
    char name[40];
    std::snprintf(name, sizeof name, ".vt%ld_%08x.tmp", long(pid), unsigned(tag));
    return name;
}

bool parseAtomicTempName(std::string_view name, pid_t* pid) {
    constexpr std::string_view kPrefix = ".vt", kSuffix = ".tmp";
    if (name.size() < kPrefix.size() + 2 + 8 + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return false;
    std::string_view mid = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const size_t sep = mid.find('_');
    if (sep == std::string_view::npos || sep == 0 || sep > 10 || mid.size() - sep - 1 != 8) return false;
    long long value = 0;
    for (char c : mid.substr(0, sep)) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    for (char c : mid.substr(sep + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    if (value < 1 || value > INT_MAX) return false;
    *pid = pid_t(value);
    return true;
}

bool writeFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    std::string target = path;
    if (!resolveLinks(target, error)) return false;
    const std::string dir = dirOf(target);

    // An existing file keeps its permission bits (its temporary file is
    // private until they are set); a new file gets 0644 less the umask.
    struct stat old;
    const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    removeStaleTemps(dir, baseOf(target));
    std::string temp;
    int fd = createTemp(dir, keepMode ? 0600 : 0644, temp);
    if (fd < 0) return fail(error, "criar arquivo temporário", errno);
    // Held until the rename: tells removeStaleTemps in other writers that
    // this file is in use.
    ::flock(fd, LOCK_EX);

    const char* step = nullptr;
    if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) step = "permissões";
    else if (!writeAll(fd, static_cast<const unsigned char*>(data), size)) step = "gravar";
    else if (syncFd(fd) != 0) step = "fsync";
    if (!step) {
        if (g_atomicWriteBeforeRename) g_atomicWriteBeforeRename(temp);
        if (::rename(temp.c_str(), target.c_str()) != 0) step = "renomear";
    }
    const int err = errno;
    if (step) {
        ::unlink(temp.c_str());
        ::close(fd);
        return fail(error, step, err);
    }
    if (::close(fd) != 0) return fail(error, "fechar", errno);

    // Makes the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(error, "abrir pasta", errno);
    const int synced = syncFd(dirFd);
    const int syncErr = errno;
    ::close(dirFd);
    if (synced != 0) return fail(error, "fsync da pasta", syncErr);
    return true;
}

}  // namespace vt
