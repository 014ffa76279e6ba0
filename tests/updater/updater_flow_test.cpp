// The updater against the fake release server: checks, downloads, the
// replacement of the program file and the restart, driven through the
// Updater API as the prompt drives it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "FakeRelease.h"
#include "Platform.h"
#include "Updater.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::FakeRelease;

namespace {

const std::string kWanted = updater::kWantedAsset;

std::mutex g_noticeMutex;
std::vector<std::string> g_notices;

void collectNotice(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    g_notices.push_back(text);
}

std::vector<std::string> notices() {
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    return g_notices;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

bool waitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

bool waitState(int state, int ms = 15000) {
    return waitFor([&] { return Updater::getState() == state; }, ms);
}

// Runs a program file and returns what it prints.
std::string runProgram(const fs::path& p) {
    std::string out;
    FILE* f = popen(("'" + p.string() + "' 2>/dev/null").c_str(), "r");
    if (!f) return out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
    pclose(f);
    return out;
}

// A program that says who it is; `pad` makes it larger (a comment line).
std::string script(const std::string& says, size_t pad = 0) {
    return "#!/bin/sh\necho " + says + "\nexit 0\n#" + std::string(pad, 'p') + "\n";
}

class UpdaterFlow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/vt_updater_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "data");
        oldCwd_ = fs::current_path();
        fs::current_path(dir_);
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        unsetenv("APPIMAGE");
        Platform::setExecutablePath("/usr/bin/vantorre");
        {
            std::lock_guard<std::mutex> lock(g_noticeMutex);
            g_notices.clear();
        }
        Updater::setNoticeSink(collectNotice);
        Updater::init();
    }
    void TearDown() override {
        EXPECT_TRUE(Updater::waitForWorkers(30000));
        Updater::dismissPrompt();
        Updater::shutdown();
        fs::current_path(oldCwd_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Starts the fake with `args` (and the payload file when given) and
    // points the updater at it.
    std::unique_ptr<FakeRelease> serve(std::vector<std::string> args, const std::string& payload = "") {
        if (!payload.empty()) {
            writeFile(dir_ / "payload", payload);
            args.push_back("--payload");
            args.push_back((dir_ / "payload").string());
        }
        auto fake = std::make_unique<FakeRelease>(dir_.string(), args);
        EXPECT_TRUE(fake->ok());
        setenv("VT_TEST_RELEASE_URL", fake->url().c_str(), 1);
        return fake;
    }
    // A silent check that must find an update.
    void findUpdate() {
        Updater::checkAsync(false);
        ASSERT_TRUE(waitState(UpdateAvailable));
        ASSERT_TRUE(Updater::isPromptActive());
    }
    // No download or copy leftovers anywhere.
    void expectNoTemporaries() {
        for (const fs::path& d : {dir_, dir_ / "data" / "vantorre_zare"}) {
            if (!fs::exists(d)) continue;
            for (const auto& e : fs::directory_iterator(d)) {
                std::string name = e.path().filename().string();
                EXPECT_EQ(name.find(".download"), std::string::npos) << e.path();
                EXPECT_EQ(name.find(".new"), std::string::npos) << e.path();
            }
        }
    }

    fs::path dir_;
    fs::path oldCwd_;
};

TEST_F(UpdaterFlow, ChecksAgainstTheServer) {
    struct Case {
        std::vector<std::string> args;
        bool manual;
        int state;
        std::string lastNotice;  // "" for none at all
        std::string asset;       // chosen asset name when a release was read
    } cases[] = {
        {{"--tag", "v1.0.19"}, false, UpdateAvailable, "Nova versao v1.0.19 disponivel!", kWanted},
        {{"--tag", "v1.0.18"}, false, UpToDate, "", kWanted},
        {{"--tag", "1.0"}, true, UpToDate, "Jogo atualizado (v1.0.18).\nNenhuma versao nova encontrada.", kWanted},
        {{"--assets", "suffix"}, false, UpdateAvailable, "Nova versao v1.0.19 disponivel!", kWanted + "-x11"},
        {{"--release", "notfound"}, true, CheckFailed,
         "Atualizacao: Nenhum release publico encontrado.\n(Verifique se o repositorio no GitHub esta Publico)", ""},
        {{"--release", "errorpage"}, true, CheckFailed,
         "Atualizacao: Falha ao processar dados de release do GitHub.", ""},
        {{"--assets", "none"}, true, CheckFailed, "Atualizacao: Falha ao processar dados de release do GitHub.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        Updater::init();
        auto fake = serve(c.args);
        { std::lock_guard<std::mutex> lock(g_noticeMutex); g_notices.clear(); }
        Updater::checkAsync(c.manual);
        ASSERT_TRUE(Updater::waitForWorkers(15000));
        EXPECT_EQ(Updater::getState(), c.state);
        EXPECT_EQ(Updater::isPromptActive(), c.state == UpdateAvailable);
        auto got = notices();
        if (c.lastNotice.empty()) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.back(), c.lastNotice);
            // A manual check first says that it started.
            if (c.manual) {
                EXPECT_EQ(got.front(), "Verificando atualizacoes no GitHub...");
            }
        }
        if (!c.asset.empty()) {
            EXPECT_EQ(Updater::getReleaseInfo().assetName, c.asset);
        }
        Updater::dismissPrompt();
    }
}

TEST_F(UpdaterFlow, NoServerAndAssetListedTwice) {
    {
        auto fake = serve({"--assets", "twice"});
        findUpdate();
        std::string url = Updater::getReleaseInfo().downloadUrl;
        EXPECT_EQ(url.substr(url.rfind('/')), "/" + kWanted);  // the first of the two
    }
    // The server is gone: the port refuses.
    Updater::dismissPrompt();
    Updater::checkAsync(true);
    ASSERT_TRUE(Updater::waitForWorkers(15000));
    EXPECT_EQ(Updater::getState(), CheckFailed);
    EXPECT_EQ(Updater::getStatusMessage(), "Nao foi possivel conectar ao GitHub.");
    EXPECT_EQ(notices().back(), "Atualizacao: Sem conexao com a internet.");
}

TEST_F(UpdaterFlow, SecondManualCheckWhileOneRuns) {
    auto fake = serve({"--check-delay", "1", "--tag", "v1.0.18"});
    Updater::checkAsync(true);
    Updater::checkAsync(true);
    auto got = notices();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], "Verificacao de atualizacao ja em andamento...");
    EXPECT_EQ(Updater::getState(), Checking);
    ASSERT_TRUE(waitState(UpToDate));
}

TEST_F(UpdaterFlow, BuildWithoutReleaseAddress) {
    setenv("VT_TEST_RELEASE_URL", "", 1);
    Updater::checkAsync(false);
    EXPECT_TRUE(notices().empty());
    Updater::checkAsync(true);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_NE(notices()[0].find("nao configuradas"), std::string::npos);
    EXPECT_EQ(Updater::getState(), Idle);
    // Only loopback http or https is ever requested.
    setenv("VT_TEST_RELEASE_URL", "http://example.com/latest", 1);
    Updater::checkAsync(false);
    EXPECT_EQ(Updater::getState(), CheckFailed);
}

TEST_F(UpdaterFlow, DownloadReplacesProgramInWorkingDirectory) {
    const std::string payload = script("new", 200000);
    auto fake = serve({}, payload);
    findUpdate();
    EXPECT_TRUE(Updater::handleInput(53));  // confirm: download
    ASSERT_TRUE(waitState(Installed));
    EXPECT_EQ(readFile(dir_ / kWanted), payload);
    struct stat st {};
    ASSERT_EQ(stat((dir_ / kWanted).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(runProgram(dir_ / kWanted), "new\n");
    EXPECT_FLOAT_EQ(Updater::getDownloadProgress(), 1.0f);
    EXPECT_EQ(Updater::getStatusMessage(), "Atualizacao concluida! Reinicie o aplicativo.");
    EXPECT_EQ(notices().back(), "Atualizado! Reinicie o aplicativo.");
    expectNoTemporaries();
    // Confirming again without APPIMAGE asks the program to quit.
    Updater::confirmUpdate();
    EXPECT_TRUE(Platform::shouldQuit());
}

// An error page, a cut transfer or a size that differs from the release's
// never replace the program.
TEST_F(UpdaterFlow, FailedDownloadsLeaveProgramUntouched) {
    const std::vector<std::vector<std::string>> cases = {
        {"--download", "error"}, {"--download", "truncated"}, {"--size", "999999"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1]);
        Updater::init();
        writeFile(dir_ / kWanted, script("old"));
        auto fake = serve(args, script("new", 5000));
        findUpdate();
        Updater::confirmUpdate();
        ASSERT_TRUE(waitState(DownloadFailed));
        EXPECT_EQ(Updater::getStatusMessage(), "Falha no download da atualizacao.");
        EXPECT_EQ(notices().back(), "Falha no download da atualizacao.");
        EXPECT_EQ(readFile(dir_ / kWanted), script("old"));
        expectNoTemporaries();
        Updater::dismissPrompt();
    }
}

// Without a length from the server, the progress stays at 0 with the size the
// release gave, then jumps to 1. Escape hides the prompt meanwhile; the
// download finishes in the background.
TEST_F(UpdaterFlow, LengthlessTransferAndHiddenPrompt) {
    const std::string payload = script("new", 40000);
    auto fake = serve({"--download", "nolength", "--slow-seconds", "1"}, payload);
    findUpdate();
    Updater::confirmUpdate();
    ASSERT_EQ(Updater::getState(), Downloading);
    EXPECT_TRUE(Updater::handleInput(-7));
    EXPECT_FALSE(Updater::isPromptActive());
    EXPECT_FALSE(Updater::handleInput(53));
    // Progress is 0 all along, then 1 once the transfer is complete (which
    // happens just before the state leaves Downloading); nothing between.
    int samples = 0;
    bool complete = false;
    while (Updater::getState() == Downloading) {
        float p = Updater::getDownloadProgress();
        EXPECT_TRUE(p == (complete ? 1.0f : 0.0f) || (!complete && p == 1.0f)) << p;
        complete = complete || p == 1.0f;
        ++samples;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_LT(samples, 1000);
    }
    EXPECT_GT(samples, 5);
    EXPECT_EQ(Updater::getState(), Installed);
    EXPECT_EQ(Updater::getDownloadProgress(), 1.0f);
    EXPECT_FALSE(Updater::isPromptActive());
    Updater::showPrompt();
    EXPECT_EQ(Updater::getState(), Installed);
}

// With APPIMAGE set, the running image is replaced in place and the restart
// executes the new one with its path as the only argument. Runs in a child
// process, which the restart replaces.
TEST_F(UpdaterFlow, AppImageReplacedAndRestarted) {
    const fs::path image = dir_ / "Vantorre.AppImage";
    const fs::path record = dir_ / "record";
    writeFile(image, script("old"));
    fs::permissions(image, fs::perms(0755));
    const std::string payload = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$0\" \"$@\" > '" + record.string() + "'\n";
    auto fake = serve({}, payload);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("APPIMAGE", image.c_str(), 1);
        Updater::checkAsync(false);
        bool ok = waitState(UpdateAvailable);
        if (ok) Updater::confirmUpdate();
        ok = ok && waitState(Installed);
        if (ok) Updater::confirmUpdate();  // does not return when the restart works
        _exit(ok ? 3 : 4);
    }
    int status = 0;
    bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30000);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile(image), payload);
    // argv is exactly {path}: the shell sees $0 = the path and no further
    // arguments ($# = 0).
    EXPECT_EQ(readFile(record), "0\n" + image.string() + "\n");
}

// kill -9 at any moment of a download and installation leaves a program that
// runs: the old one, or the complete new one. Both the rename and the copy
// path (download on another file system) are cut at many points.
TEST_F(UpdaterFlow, KillDuringDownloadOrReplacementLeavesWorkingProgram) {
    const std::string oldProgram = script("old");
    const std::string newProgram = script("new", 6 * 1024 * 1024);
    auto fake = serve({}, newProgram);
    std::string shm;
    {
        std::string tmpl = "/dev/shm/vt_updater_kill_XXXXXX";
        if (mkdtemp(tmpl.data())) shm = tmpl;
    }
    int seenOld = 0, seenNew = 0;
    for (int copyPath = 0; copyPath < 2; ++copyPath) {
        if (copyPath && shm.empty()) break;
        auto reset = [&] {
            writeFile(dir_ / kWanted, oldProgram);
            fs::permissions(dir_ / kWanted, fs::perms(0755));
            std::error_code ec;
            fs::remove_all(dir_ / (kWanted + ".download"), ec);
            if (copyPath) fs::create_directory(dir_ / (kWanted + ".download"));  // forces the storage download
        };
        auto startChild = [&] {
            pid_t pid = fork();
            if (pid == 0) {
                if (copyPath) setenv("XDG_DATA_HOME", shm.c_str(), 1);
                Updater::checkAsync(false);
                if (waitState(UpdateAvailable)) Updater::confirmUpdate();
                waitFor([] { return Updater::getState() == Installed || Updater::getState() == DownloadFailed; },
                        20000);
                _exit(0);
            }
            return pid;
        };
        // An uncut run tells how long the whole update takes here; the kills
        // are spread from its start to past its end.
        reset();
        auto t0 = std::chrono::steady_clock::now();
        pid_t pid = startChild();
        ASSERT_GT(pid, 0);
        waitpid(pid, nullptr, 0);
        const int fullMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
        ASSERT_EQ(readFile(dir_ / kWanted), newProgram);
        // Steps 0..11 cut at 0..110 % of the uncut time; the last one waits
        // well past it, so that a busy machine still lets one run finish.
        for (int step = 0; step <= 12; ++step) {
            const int delayMs = step < 12 ? fullMs * step / 10 : fullMs * 3 + 200;
            SCOPED_TRACE(testing::Message() << "copy path " << copyPath << ", kill after " << delayMs << " of "
                                            << fullMs << " ms");
            reset();
            pid = startChild();
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            std::string now = readFile(dir_ / kWanted);
            ASSERT_TRUE(now == oldProgram || now == newProgram) << "size " << now.size();
            std::string says = runProgram(dir_ / kWanted);
            EXPECT_TRUE(says == "old\n" || says == "new\n") << says;
            (now == oldProgram ? seenOld : seenNew)++;
        }
    }
    if (!shm.empty()) {
        std::error_code ec;
        fs::remove_all(shm, ec);
    }
    // The kills cut both before and after the replacement.
    EXPECT_GT(seenOld, 0);
    EXPECT_GT(seenNew, 0);
}

}  // namespace
