// The atomic file writer: private temporary names, modes and links kept,
// every failure reported, temporary files of killed writers removed.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AtomicFile.h"
#include "ScratchDir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool save(const std::string& path, const std::string& text, std::string* error = nullptr) {
    return vt::writeFileAtomic(path, text.data(), text.size(), error);
}

mode_t modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Fails fsync on directories with EIO, passes the rest to the real fsync.
int failDirectorySync(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

int failFileSync(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

class AtomicFileTest : public testing::Test {
protected:
    void TearDown() override {
        vt::g_atomicFsync = nullptr;
        vt::g_atomicWriteBeforeRename = nullptr;
    }
    vt::test::ScratchDir dir_{"atomic_file"};
};

}  // namespace

TEST_F(AtomicFileTest, TempNamesRoundTrip) {
    EXPECT_EQ(vt::atomicTempName(1234, 0xAB), ".vt1234_000000ab.tmp");
    pid_t pid = 0;
    EXPECT_TRUE(vt::parseAtomicTempName(".vt1234_000000ab.tmp", &pid));
    EXPECT_EQ(pid, 1234);
    for (const char* other : {"save0.rms", "save0.rms.tmp", ".vt_000000ab.tmp", ".vt12_00000ab.tmp",
                              ".vt12_000000AB.tmp", ".vt1x_000000ab.tmp", ".vt0_000000ab.tmp", ".vt12_000000ab.tmpx"})
        EXPECT_FALSE(vt::parseAtomicTempName(other, &pid)) << other;
}

// The temporary name does not grow with the file's: names up to the system's
// 255-byte limit save.
TEST_F(AtomicFileTest, LongNamesSave) {
    for (size_t len : {248, 249, 250, 251}) {
        const std::string path = dir_ / (std::string(len, 'n') + ".rms");
        std::string error;
        EXPECT_TRUE(save(path, "x", &error)) << len << ": " << error;
        EXPECT_EQ(readFile(path), "x") << len;
    }
}

TEST_F(AtomicFileTest, LinksAtTheOldTemporaryNameAreNotFollowed) {
    const std::string victim = dir_ / "victim";
    writeFile(victim, "keep");
    const std::string path = dir_ / "save0.rms";
    ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_TRUE(save(path, "new"));
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(readFile(path), "new");
}

TEST_F(AtomicFileTest, ExistingFileKeepsItsMode) {
    for (mode_t mode : {0600, 0640, 0604}) {
        const std::string path = dir_ / "mode";
        writeFile(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(save(path, "new"));
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
    }
    const mode_t mask = umask(022);
    ASSERT_TRUE(save(dir_ / "fresh", "x"));
    umask(mask);
    EXPECT_EQ(modeOf(dir_ / "fresh"), 0644u);
}

// A save that is a link stays a link; the file it names gets the contents,
// through chains and relative links, and also when it does not exist yet.
TEST_F(AtomicFileTest, SymlinkedSaveIsWrittenThrough) {
    mkdir((dir_ / "real").c_str(), 0777);
    writeFile(dir_ / "real/save0.rms", "old");
    ASSERT_EQ(symlink("real/save0.rms", (dir_ / "hop").c_str()), 0);
    ASSERT_EQ(symlink((dir_ / "hop").c_str(), (dir_ / "save0.rms").c_str()), 0);
    ASSERT_TRUE(save(dir_ / "save0.rms", "new"));
    struct stat st;
    ASSERT_EQ(lstat((dir_ / "save0.rms").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(dir_ / "real/save0.rms"), "new");
    EXPECT_EQ(entries(dir_ / "real"), std::vector<std::string>{"save0.rms"});

    ASSERT_EQ(symlink("real/later.rms", (dir_ / "later.rms").c_str()), 0);
    ASSERT_TRUE(save(dir_ / "later.rms", "made"));
    EXPECT_EQ(readFile(dir_ / "real/later.rms"), "made");

    // Another user's link (planted in a shared directory) is not followed:
    // the save replaces the link. Only root can make such a link here.
    if (geteuid() == 0) {
        writeFile(dir_ / "mine", "keep");
        ASSERT_EQ(symlink((dir_ / "mine").c_str(), (dir_ / "planted.rms").c_str()), 0);
        ASSERT_EQ(lchown((dir_ / "planted.rms").c_str(), 4321, 4321), 0);
        ASSERT_TRUE(save(dir_ / "planted.rms", "save"));
        EXPECT_EQ(readFile(dir_ / "mine"), "keep");
        EXPECT_EQ(readFile(dir_ / "planted.rms"), "save");
    }

    ASSERT_EQ(symlink("loop", (dir_ / "loop").c_str()), 0);
    std::string error;
    EXPECT_FALSE(save(dir_ / "loop", "x", &error));
    EXPECT_NE(error.find("seguir link"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, EveryFailureIsReported) {
    const std::string path = dir_ / "save0.rms";
    writeFile(path, "old");
    std::string error;

    vt::g_atomicFsync = failFileSync;
    EXPECT_FALSE(save(path, "new", &error));
    EXPECT_EQ(error, "fsync: Input/output error");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"save0.rms"});  // no temporary file left

    // After the rename: the new contents are in place, but not known to be
    // durable, and the caller hears of it.
    vt::g_atomicFsync = failDirectorySync;
    EXPECT_FALSE(save(path, "new", &error));
    EXPECT_EQ(error, "fsync da pasta: Input/output error");
    vt::g_atomicFsync = nullptr;

    EXPECT_FALSE(save(dir_ / "missing/save0.rms", "x", &error));
    EXPECT_NE(error.find("criar arquivo temporário"), std::string::npos) << error;
    mkdir((dir_ / "dir.rms").c_str(), 0777);
    EXPECT_FALSE(save(dir_ / "dir.rms", "x", &error));
    EXPECT_NE(error.find("renomear"), std::string::npos) << error;
}

// Several writers on one file at once, here threads of one process: every
// save succeeds and the file always holds one of them whole.
TEST_F(AtomicFileTest, ConcurrentWritersNeverShareATemporaryFile) {
    const std::string path = dir_ / "save0.rms";
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            const std::string text(1000 + w, char('a' + w));
            for (int i = 0; i < 50; ++i)
                if (!save(path, text)) ++failures;
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    const std::string left = readFile(path);
    ASSERT_GE(left.size(), 1000u);
    EXPECT_EQ(left, std::string(left.size(), left[0]));
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"save0.rms"});
}

TEST_F(AtomicFileTest, TemporaryFilesOfKilledWritersAreRemoved) {
    const std::string path = dir_ / "save0.rms";
    ASSERT_TRUE(save(path, "v1"));
    // A writer killed between writing its temporary file and the rename.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vt::g_atomicWriteBeforeRename = [](const std::string&) { _exit(7); };
        save(path, "lost");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
    ASSERT_EQ(entries(dir_.path()).size(), 2u);  // the save and the orphan

    // A writer of another live process, holding its file: left alone.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        int fd = open((dir_ / vt::atomicTempName(getpid(), 1)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        flock(fd, LOCK_EX);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const std::string held = vt::atomicTempName(holder, 1);

    // An old "<name>.tmp" of the earlier writer goes; a fresh one stays.
    writeFile(path + ".tmp", "legacy");
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (path + ".tmp").c_str(), times, 0), 0);

    ASSERT_TRUE(save(path, "v2"));
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{held, "save0.rms"}));
    EXPECT_EQ(readFile(path), "v2");

    (void)!write(release[1], &c, 1);
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    writeFile(path + ".tmp", "recent");
    ASSERT_TRUE(save(path, "v3"));
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"save0.rms", "save0.rms.tmp"}));
}
