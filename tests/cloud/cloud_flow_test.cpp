// The cloud save end to end: the platform's event loop with pushed SDL keys
// drives the dialog, the workers talk to the local fake of Google's services,
// and a small game of fixture classes takes the reload after a restore.
// Set VT_CLOUD_SHOTS to a directory to keep a BMP of every dialog state.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "Base64.h"
#include "BackupDocument.h"
#include "CloudSave.h"
#include "CurlGlobal.h"
#include "FakeGoogle.h"
#include "GameLock.h"
#include "Http.h"
#include "ModalLayout.h"
#include "Platform.h"
#include "PlatformState.h"
#include "SaveSummary.h"
#include "TokenFile.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

constexpr int kDisconnected = 0, kRequesting = 1, kAwaiting = 2, kConnected = 3, kUploading = 5,
              kConfirm = 7, kDone = 8, kFailed = 9;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string str(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
std::vector<uint8_t> vec(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A record-store file of one record.
std::string storeOf(const std::string& record) {
    std::string f = {1, 0, 0, 0, char(record.size()), 0, 0, 0};
    return f + record;
}

// A slot store as the demo writes it (class and level scrambled with the
// slot's key).
std::string slotStore(int slot, uint8_t heroClass, uint8_t level, uint8_t first = 0x11) {
    std::vector<uint8_t> payload(20, first);
    payload[13] = heroClass;
    payload[14] = level;
    const uint32_t v = uint32_t(payload.size()) + 5;
    std::string rec = {char(v >> 8), char(v)};
    for (size_t i = 0; i < payload.size(); i++)
        rec += char(payload[i] ^ kSlotKeys[slot - 1][(i + 1) % size_t(kSlotKeyLengths[slot - 1])]);
    rec.resize(v + 2, '\0');
    return storeOf(rec);
}

class CloudFlow : public ::testing::Test {
protected:
    fs::path oldCwd, dir, rms;
    FakeGoogle fake;

    static void SetUpTestSuite() {
        vm_ = new VM();
        vm_->init(VT_CLOUD_CLASSES);
    }
    static void TearDownTestSuite() {
        delete vm_;
        vm_ = nullptr;
    }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldCwd = fs::current_path();
        dir = fs::temp_directory_path() / ("vt_cloud_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        rms = dir / "data" / "vantorre_zare" / "rms";
        fs::create_directories(rms);
        fs::create_directory_symlink(fs::path(VT_SOURCE_DIR) / "assets", dir / "assets");
        fs::current_path(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ASSERT_TRUE(fake.start(dir.string()));
        const std::string base = fake.base();
        setenv("VT_TEST_OAUTH_DEVICE_URL", (base + "/device/code").c_str(), 1);
        setenv("VT_TEST_OAUTH_TOKEN_URL", (base + "/token").c_str(), 1);
        setenv("VT_TEST_GOOGLE_API_BASE", base.c_str(), 1);
        setenv("VT_TEST_GOOGLE_CLIENT_ID", "test-client.apps.example", 1);
        setenv("VT_TEST_GOOGLE_CLIENT_SECRET", "test-secret", 1);
        setenv("VT_TEST_LOGIN_POLL_SCALE", "50", 1);  // 5 s polls become 100 ms
        resetGame();
    }

    void TearDown() override {
        CloudSave::shutdown();
        waitFor([] { return cloudWorkersRunning() == 0; }, 25000, false);
        if (started_) Platform::shutdown();
        started_ = false;
        fake.stop();
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    fs::path tokenFile() const { return dir / "data" / "vantorre_zare" / "cloud_auth.json"; }

    // Starts the platform (and with it the cloud save); linked with a
    // refresh token whose access token expires `expiresIn` seconds from now.
    void start(bool linked = false, int64_t expiresIn = 3600) {
        if (linked) {
            // The fake hands out access tokens it knows; a refresh makes one.
            writeFile(tokenFile(), formatTokenFile({"refresh-1", "stale", int64_t(time(nullptr)) + expiresIn}));
        }
        ASSERT_TRUE(Platform::init(1));
        started_ = true;
    }

    // One frame of the program: events, the cloud update, presentation.
    void frame() {
        Platform::pollEvents(*vm_);
        Platform::present();
    }

    // Runs frames until `pred` holds; false after `ms` milliseconds.
    bool waitFor(const std::function<bool()>& pred, int ms = 10000, bool frames = true) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (frames && started_) frame();
            if (pred()) return true;
            SDL_Delay(5);
        }
        return pred();
    }

    bool waitState(int state, int ms = 10000) {
        return waitFor([state] { return CloudSave::getState() == state; }, ms);
    }

    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        frame();
    }

    // Opens the dialog with F4 and waits for a started backup query to end.
    void openDialog() {
        key(SDLK_F4);
        ASSERT_TRUE(CloudSave::isModalActive());
        waitFor([] { return cloudWorkersRunning() == 0; });
    }

    void click(const ModalRect& r) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = r.x + r.w / 2;
        e.button.y = r.y + r.h / 2;
        SDL_PushEvent(&e);
        frame();
    }

    // On-screen messages are also printed as "[OSD] text" lines: collect them.
    static void captureOsd() { ::testing::internal::CaptureStdout(); }
    // Once the workers are done (they post their message after the state).
    std::vector<std::string> osdLines() {
        waitFor([] { return cloudWorkersRunning() == 0; });
        std::fflush(stdout);
        std::istringstream in(::testing::internal::GetCapturedStdout());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[OSD] ", 0) == 0 && line.find("Vantorre") == std::string::npos &&
                line.find("F4:") == std::string::npos)
                out.push_back(line.substr(6));
        return out;
    }

    // Keeps the dialog as drawn now when VT_CLOUD_SHOTS names a directory.
    void shot(const std::string& name) {
        const char* out = std::getenv("VT_CLOUD_SHOTS");
        if (!out || !s_renderer) return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(s_renderer, &w, &h);
        SDL_SetRenderDrawColor(s_renderer, 40, 70, 40, 255);
        SDL_RenderClear(s_renderer);
        CloudSave::drawModal(s_renderer, w, h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        SDL_SaveBMP(s, (std::string(out) + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(s);
    }

    // ---- the fixture game ----

    static Value& slot(const char* cls, const char* key) {
        FieldInfo* f = vm_->findField(vm_->mustClass(cls), key);
        EXPECT_TRUE(f && f->isStatic) << cls << "." << key;
        return f->owner->statics[f->slot];
    }

    static int call(const char* cls, const char* key) {
        GameLock lock(*vm_);
        Value result{};
        ClassInfo* c = vm_->mustClass(cls);
        vm_->initClass(c);
        vm_->invoke(vm_->mustMethod(c, key), nullptr, &result);
        return result.i;
    }

    static void resetGame() {
        slot("di", "d:B") = Value::ofInt(0);
        slot("di", "i:B") = Value::ofInt(0);
        slot("di", "mCalls:I") = Value::ofInt(0);
        slot("di", "slot1First:I") = Value::ofInt(-1);
        slot("di", "held:Ljavax/microedition/rms/RecordStore;") = Value::ofRef(nullptr);
        slot("bs", "c:Z") = Value::ofInt(0);
        slot("bs", "transitionTo:I") = Value::ofInt(-1);
        slot("g", "a:Z") = Value::ofInt(0);
        slot("rpg/a", "a:Z") = Value::ofInt(0);
        slot("rpg/e", "clears:I") = Value::ofInt(0);
        slot("n", "refreshes:I") = Value::ofInt(0);
        slot("i", "a:Li;") = Value::ofRef(nullptr);
    }

    // Puts a backup document holding `files` into the fake's Drive.
    void seedBackup(const std::vector<BackupFile>& files, const std::string& modified = "2024-05-01T12:34:56.789Z",
                    const std::string& parents = "[]") {
        const std::string doc = buildBackupDocument({"Linux", "2024-05-01 09:34", "Knight  Lv.7"}, files);
        std::string escaped;
        for (char c : doc) {
            if (c == '"' || c == '\\') escaped += '\\';
            if (c == '\n') {
                escaped += "\\n";
                continue;
            }
            escaped += c;
        }
        fake.control(R"({"files": [{"name": "vantorre_zare_save.json", "modifiedTime": ")" + modified +
                     R"(", "description": "Linux | Knight  Lv.7", "parents": )" + parents + R"(, "content": ")" +
                     escaped + "\"}]}");
    }

    bool started_ = false;
    static VM* vm_;
};

VM* CloudFlow::vm_ = nullptr;

// ---- linking ----

TEST_F(CloudFlow, LinkShowsTheCodeThenConnects) {
    fake.control(R"({"token_script": [{"status": 428, "body": {"error": "authorization_pending"}},
                                      {"status": 400, "body": {"error": "slow_down"}},
                                      {"status": 200, "body": {"access_token": "no-refresh"}},
                                      {"status": 428, "body": {"error": "authorization_pending"}},
                                      {"status": 200, "body": {"access_token": "acc-login",
                                                               "refresh_token": "ref-login"}}]})");
    start();
    openDialog();
    EXPECT_EQ(CloudSave::getState(), kDisconnected);
    shot("1-disconnected");
    key(SDLK_RETURN);
    ASSERT_TRUE(waitState(kAwaiting));
    const DeviceCodeInfo code = CloudSave::getDeviceCodeInfo();
    EXPECT_EQ(code.userCode, "WXYZ-1234");
    EXPECT_EQ(code.verificationUrl, "https://device.example/verify");
    EXPECT_EQ(CloudSave::getStatusMessage(), "Aguardando confirmacao em https://device.example/verify");
    shot("2-awaiting");
    captureOsd();
    ASSERT_TRUE(waitState(kConnected));
    EXPECT_EQ(osdLines(), std::vector<std::string>{"Google Drive conectado!"});
    EXPECT_EQ(CloudSave::getStatusMessage(), "Conectado ao Google Drive com sucesso!");
    EXPECT_TRUE(CloudSave::isLoggedIn());

    // Five polls; a 200 without a refresh token did not end the login, and
    // the gap after slow_down grew by 2 s / 50 = 40 ms over the 100 ms floor.
    auto polls = fake.requests("POST /token");
    ASSERT_EQ(polls.size(), 5u);
    const long before = FakeGoogle::stamp(polls[1]) - FakeGoogle::stamp(polls[0]);
    const long after = FakeGoogle::stamp(polls[2]) - FakeGoogle::stamp(polls[1]);
    EXPECT_GE(before, 95);
    EXPECT_GE(after, 135);

    // Stored privately, in the fixed text, through an atomic replace.
    struct stat st{};
    ASSERT_EQ(stat(tokenFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto saved = parseTokenFile(readFile(tokenFile()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->refreshToken, "ref-login");
    EXPECT_EQ(saved->accessToken, "acc-login");
    EXPECT_NEAR(double(saved->expiresAt), double(time(nullptr) + 3600), 5.0);
    EXPECT_FALSE(fs::exists(tokenFile().string() + ".tmp"));
    // The login started the backup query.
    EXPECT_TRUE(waitFor([&] { return !fake.requests("GET /drive/v3/files?orderBy").empty(); }));
}

TEST_F(CloudFlow, LoginFailures) {
    struct Case {
        const char* name;
        const char* control;
        int state;
        const char* status;
    } cases[] = {
        {"refused device code", R"({"device_status": 500})", kFailed, "Erro ao conectar com Google Cloud (500)"},
        {"denied", R"({"token_script": [{"status": 428, "body": {"error": "authorization_pending"}},
                                         {"status": 403, "body": {"error": "access_denied"}}]})",
         kFailed, "Autorizacao cancelada ou expirada."},
        {"expired", R"({"token_script": [{"status": 400, "body": {"error": "expired_token"}}]})", kFailed,
         "Autorizacao cancelada ou expirada."},
        {"not json", R"({"token_script": [{"status": 500, "body": "oops"}]})", kFailed,
         "Autorizacao cancelada ou expirada."},
        // The deadline passes while the player has not answered.
        {"deadline", R"({"device": {"expires_in": 1, "verification_url": null}})", kDisconnected,
         "Aguardando confirmacao em https://www.google.com/device"},
    };
    start();
    openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.control(c.control);
        key(SDLK_1);
        ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));
        EXPECT_EQ(CloudSave::getState(), c.state);
        EXPECT_EQ(CloudSave::getStatusMessage(), c.status);
        EXPECT_FALSE(CloudSave::isLoggedIn());
        if (c.state == kFailed) shot(std::string("3-failed-") + c.name);
        fake.control(R"({"device_status": 200, "device": {}, "token_script": []})");
    }
    // An unreachable service is status 0.
    setenv("VT_TEST_OAUTH_DEVICE_URL", "http://127.0.0.1:1/device/code", 1);
    key(SDLK_RETURN);
    ASSERT_TRUE(waitState(kFailed));
    EXPECT_EQ(CloudSave::getStatusMessage(), "Erro ao conectar com Google Cloud (0)");
    // A Failed result is shown once: opening the dialog again settles it.
    key(SDLK_ESCAPE);
    key(SDLK_F4);
    EXPECT_EQ(CloudSave::getState(), kDisconnected);
    EXPECT_EQ(CloudSave::getStatusMessage(), "");
}

TEST_F(CloudFlow, CancelAbandonsTheLogin) {
    start();
    openDialog();
    key(SDLK_RETURN);
    ASSERT_TRUE(waitState(kAwaiting));
    key(SDLK_ESCAPE);
    EXPECT_FALSE(CloudSave::isModalActive());
    EXPECT_EQ(CloudSave::getState(), kDisconnected);
    ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }, 3000));
    const size_t polls = fake.requests("POST /token").size();
    SDL_Delay(300);
    EXPECT_EQ(fake.requests("POST /token").size(), polls);  // no more polling
}

TEST_F(CloudFlow, WithoutAClientConnectDoesNothing) {
    setenv("VT_TEST_GOOGLE_CLIENT_ID", "", 1);
    start();
    openDialog();
    key(SDLK_RETURN);
    EXPECT_EQ(CloudSave::getState(), kDisconnected);
    EXPECT_EQ(CloudSave::getStatusMessageId(), 39);
    shot("4-no-client");
    SDL_Delay(100);
    EXPECT_TRUE(fake.requests("POST").empty());
}

// ---- tokens ----

TEST_F(CloudFlow, TokenFileThatIsCutShortLoadsAsNotLinked) {
    writeFile(tokenFile(), "{\n  \"refresh_token\": \"refresh-1\",\n  \"access_to");
    ::testing::internal::CaptureStdout();
    start();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(CloudSave::isLoggedIn());
    EXPECT_EQ(CloudSave::getState(), kDisconnected);
    EXPECT_NE(log.find("[CloudSave] Arquivo de tokens invalido"), std::string::npos);
}

TEST_F(CloudFlow, AccessTokenRenewedOnlyInItsLastMinute) {
    struct Case {
        int64_t expiresIn;
        size_t refreshes;
    } cases[] = {{59, 1}, {61, 0}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        const size_t before = fake.requests("POST /token").size();
        // Times are whole seconds: write the expiry right after a second
        // begins and load it at once, so the check falls in the same second.
        const time_t t0 = time(nullptr);
        while (time(nullptr) == t0) SDL_Delay(1);
        writeFile(tokenFile(), formatTokenFile({"refresh-1", "stale", int64_t(time(nullptr)) + c.expiresIn}));
        CloudSave::init();  // loads the link and queries the backup
        ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));
        EXPECT_EQ(fake.requests("POST /token").size() - before, c.refreshes);
    }
}

TEST_F(CloudFlow, RefreshFailuresKeepTheLink) {
    fake.control(R"({"revoked": ["refresh-1"]})");
    start(true, 0);
    openDialog();
    key(SDLK_1);
    ASSERT_TRUE(waitState(kFailed));
    EXPECT_EQ(CloudSave::getStatusMessage(), "Falha de autenticacao com Google Drive.");
    EXPECT_TRUE(CloudSave::isLoggedIn());
    shot("5-upload-auth-failed");
    key(SDLK_ESCAPE);
    key(SDLK_F4);
    ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));
    EXPECT_EQ(CloudSave::getState(), kConnected);

    // Without expires_in the renewed token counts for an hour.
    fake.control(R"({"revoked": [], "refresh_omit_expires": true})");
    key(SDLK_1);
    ASSERT_TRUE(waitState(kDone));
    auto saved = parseTokenFile(readFile(tokenFile()));
    ASSERT_TRUE(saved);
    EXPECT_NEAR(double(saved->expiresAt), double(time(nullptr) + 3600), 5.0);
}

TEST_F(CloudFlow, LogoutTwice) {
    start(true, 0);
    openDialog();
    ASSERT_EQ(CloudSave::getState(), kConnected);
    captureOsd();
    for (int i = 0; i < 2; i++) {
        // Key 3 unlinks; unlinked it is ignored, so the second time the
        // controller is asked directly.
        if (i == 0) key(SDLK_3);
        else CloudSave::logout();
        EXPECT_EQ(CloudSave::getState(), kDisconnected);
        EXPECT_EQ(CloudSave::getStatusMessage(), "Conta desconectada.");
        EXPECT_FALSE(CloudSave::isLoggedIn());
        EXPECT_FALSE(fs::exists(tokenFile()));
        EXPECT_TRUE(CloudSave::isModalActive());
    }
    EXPECT_FALSE(CloudSave::getCloudBackupInfo().exists);
    EXPECT_EQ(osdLines(), (std::vector<std::string>{"Conta Google Drive desconectada.",
                                                    "Conta Google Drive desconectada."}));
}

// ---- upload and query ----

TEST_F(CloudFlow, UploadCreatesTheFolderAndFileThenUpdatesIt) {
    writeFile(rms / "VTR.slot1.rms", slotStore(1, 0, 3));
    writeFile(rms / "VTR.OPT.rms", storeOf("opt"));
    writeFile(rms / "VTR.item2.rms", "");  // empty: left out
    start(true, 0);
    openDialog();
    EXPECT_FALSE(CloudSave::getCloudBackupInfo().exists);
    shot("6-connected-no-backup");
    fake.control(R"({"delay": 0.3})");
    captureOsd();
    key(SDLK_1);
    EXPECT_EQ(CloudSave::getState(), kUploading);
    shot("7-uploading");
    ASSERT_TRUE(waitState(kDone));
    EXPECT_EQ(osdLines(), std::vector<std::string>{"Backup na nuvem realizado com sucesso!"});
    fake.control(R"({"delay": 0})");
    EXPECT_EQ(CloudSave::getStatusMessageId(), 15);
    shot("8-upload-done");

    std::string files = fake.inspect("files");
    auto folderAt = files.find(" Vantorre - Dare ");
    ASSERT_NE(folderAt, std::string::npos) << files;
    const std::string folderId = files.substr(files.rfind('\n', folderAt) + 1).substr(0, files.find(' ', 0));
    ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));  // the query after the upload
    const CloudBackupInfo info = CloudSave::getCloudBackupInfo();
    EXPECT_EQ(info.description, "Linux | Cavaleiro  Nv.3");  // Portuguese: the default language
    const std::string content = fake.inspect("content?id=" + info.fileId);
    auto restored = extractBackupFiles(content);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(str(restored[0].bytes), slotStore(1, 0, 3));
    EXPECT_EQ(restored[1].name, "VTR.OPT.rms");
    EXPECT_NE(files.find(info.fileId + " vantorre_zare_save.json folder-"), std::string::npos) << files;

    // The second upload replaces the content of the same file.
    writeFile(rms / "VTR.OPT.rms", storeOf("opt2"));
    key(SDLK_RETURN);
    ASSERT_TRUE(waitState(kDone));
    EXPECT_EQ(fake.requests("POST /upload/drive/v3/files").size(), 1u);
    EXPECT_EQ(fake.requests("PATCH /upload/drive/v3/files/" + info.fileId + "?uploadType=media").size(), 1u);
    EXPECT_EQ(fake.requests("POST /drive/v3/files").size(), 1u);  // the folder once
    EXPECT_EQ(str(extractBackupFiles(fake.inspect("content?id=" + info.fileId))[1].bytes), storeOf("opt2"));
}

// Several uploads at once with an expired access token, frames drawn all the
// while: one refresh serves them all, one folder is created, and every
// upload lands on the one backup file.
TEST_F(CloudFlow, OverlappingUploadsShareOneRefresh) {
    writeFile(rms / "VTR.slot1.rms", slotStore(1, 0, 3));
    fake.control(R"({"delay": 0.05})");
    start(true, 0);  // the start-up query needs a refresh too
    key(SDLK_F4);
    for (int i = 0; i < 3; i++) key(SDLK_1);
    ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }, 20000));
    EXPECT_EQ(CloudSave::getState(), kDone);
    EXPECT_EQ(fake.requests("POST /token").size(), 1u);
    EXPECT_EQ(fake.requests("POST /drive/v3/files").size(), 1u);         // one folder
    EXPECT_EQ(fake.requests("POST /upload/drive/v3/files").size(), 1u);  // one backup file, then updates
    EXPECT_EQ(fake.requests("PATCH /upload/drive/v3/files/").size(), 2u);
    EXPECT_TRUE(CloudSave::isLoggedIn());
}

TEST_F(CloudFlow, UploadFailureIsShownOnce) {
    fake.control(R"({"fail": {"POST /upload/drive/v3/files": 503}})");
    start(true, 0);
    openDialog();
    captureOsd();
    key(SDLK_1);
    ASSERT_TRUE(waitState(kFailed));
    EXPECT_EQ(osdLines(), std::vector<std::string>{"Erro ao enviar backup para a nuvem."});
    EXPECT_EQ(CloudSave::getStatusMessage(), "Falha ao enviar backup (503)");
    shot("9-upload-failed");
    key(SDLK_ESCAPE);
    key(SDLK_F4);
    EXPECT_EQ(CloudSave::getState(), kConnected);
    EXPECT_EQ(CloudSave::getStatusMessage(), "");
    EXPECT_EQ(CloudSave::getStatusMessageId(), -1);
}

TEST_F(CloudFlow, QueryPicksTheNewestAndMovesItIntoTheFolder) {
    seedBackup({{"VTR.OPT.rms", {0, 0, 0, 0}}}, "2024-01-01T00:00:00.000Z");
    seedBackup({{"VTR.OPT.rms", {0, 0, 0, 0}}}, "2024-06-01T10:00:00.000Z", R"(["root"])");
    start(true, 0);
    openDialog();
    const CloudBackupInfo info = CloudSave::getCloudBackupInfo();
    ASSERT_TRUE(info.exists);
    EXPECT_EQ(info.description, "Linux | Knight  Lv.7");
    EXPECT_EQ(info.modifiedText.size(), 16u);
    const std::string files = fake.inspect("files");
    EXPECT_NE(files.find(info.fileId + " vantorre_zare_save.json folder-"), std::string::npos) << files;
    EXPECT_EQ(fake.requests("PATCH /drive/v3/files/" + info.fileId + "?addParents=folder-").size(), 1u);
    EXPECT_NE(fake.requests("PATCH /drive/v3/files/")[0].find("&removeParents=root"), std::string::npos);
    shot("10-connected-with-backup");

    // Already in the folder: the next query leaves it.
    CloudSave::queryCloudBackupAsync();
    ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));
    EXPECT_EQ(fake.requests("PATCH").size(), 1u);
}

// ---- restore ----

TEST_F(CloudFlow, RestoreAtTheTitleScreen) {
    writeFile(rms / "VTR.slot1.rms", slotStore(1, 0, 3, 0x22));
    writeFile(rms / "VTR.OPT.rms", storeOf("old-opt"));
    seedBackup({{"VTR.slot1.rms", vec(slotStore(1, 4, 9, 0x33))},
                {"VTR.gamedata1.rms", {1, 0, 0, 0, 2, 0, 0, 0, 'g', 'd'}}});
    start(true, 0);
    {
        GameLock lock(*vm_);
        Object* title = vm_->newObject(vm_->mustClass("i"));
        slot("i", "a:Li;") = Value::ofRef(title);
    }
    slot("di", "i:B") = Value::ofInt(1);
    openDialog();
    ASSERT_TRUE(CloudSave::getCloudBackupInfo().exists);
    key(SDLK_2);
    EXPECT_EQ(CloudSave::getState(), kConfirm);
    shot("11-confirm-restore");
    key(SDLK_ESCAPE);  // back returns to the connected view, dialog open
    EXPECT_EQ(CloudSave::getState(), kConnected);
    EXPECT_TRUE(CloudSave::isModalActive());
    key(SDLK_2);
    captureOsd();
    key(SDLK_RETURN);
    shot("12-restoring");
    ASSERT_TRUE(waitState(kDone));
    EXPECT_EQ(osdLines(), std::vector<std::string>{"Save restaurado da nuvem!"});
    EXPECT_EQ(CloudSave::getStatusMessageId(), 17);
    shot("13-restore-done");

    EXPECT_EQ(readFile(rms / "VTR.slot1.rms"), slotStore(1, 4, 9, 0x33));
    EXPECT_EQ(readFile(rms / "VTR.gamedata1.rms"), std::string("\1\0\0\0\2\0\0\0gd", 10));
    EXPECT_EQ(readFile(rms / "VTR.OPT.rms"), storeOf("old-opt"));  // not in the backup: kept
    // The saves that were replaced wait in before-restore.
    EXPECT_EQ(readFile(rms / "before-restore" / "VTR.slot1.rms"), slotStore(1, 0, 3, 0x22));
    EXPECT_EQ(readFile(rms / "before-restore" / "VTR.OPT.rms"), storeOf("old-opt"));
    EXPECT_FALSE(fs::exists(rms / "before-restore" / "VTR.gamedata1.rms"));
    for (const auto& entry : fs::directory_iterator(rms))  // nothing staged is left over
        EXPECT_EQ(entry.path().string().find(".restore"), std::string::npos) << entry.path();

    // di.m reread the slots; the title screen was refreshed, not left.
    EXPECT_EQ(slot("di", "mCalls:I").i, 1);
    EXPECT_EQ(slot("di", "slot1First:I").i, int(slotStore(1, 4, 9, 0x33)[8]));
    EXPECT_EQ(slot("n", "refreshes:I").i, 1);
    EXPECT_EQ(static_cast<Instance*>(slot("i", "a:Li;").ref)->slots()[0].i, 1);  // title mode 0 -> 1
    EXPECT_EQ(slot("bs", "transitionTo:I").i, -1);
    EXPECT_TRUE(CloudSave::isModalActive());
    for (auto [c, f] : {std::pair{"bs", "c:Z"}, {"g", "a:Z"}, {"rpg/a", "a:Z"}}) EXPECT_EQ(slot(c, f).i, 1) << c;
}

TEST_F(CloudFlow, RestoreDuringPlayReturnsToTheMenuAndBeatsAnOpenStore) {
    writeFile(rms / "VTR.slot1.rms", storeOf("old"));
    seedBackup({{"VTR.slot1.rms", {1, 0, 0, 0, 3, 0, 0, 0, 'n', 'e', 'w'}}});
    start(true, 0);
    call("di", "holdSlotDirty:()V");  // the game holds slot 1 open with a change
    slot("di", "d:B") = Value::ofInt(3);
    openDialog();
    key(SDLK_2);
    captureOsd();
    key(SDLK_1);  // the confirm button's key, not an upload
    ASSERT_TRUE(waitFor([] { return CloudSave::getState() == kConnected || CloudSave::getState() == kFailed; }));
    EXPECT_EQ(osdLines(), (std::vector<std::string>{"Save restaurado da nuvem!",
                                                    "Save restaurado! Retornando ao menu principal..."}));
    EXPECT_FALSE(CloudSave::isModalActive());  // closed for the return to the menu
    EXPECT_EQ(slot("bs", "transitionTo:I").i, 2);
    EXPECT_EQ(slot("rpg/e", "clears:I").i, 1);
    EXPECT_EQ(slot("di", "mCalls:I").i, 1);

    // The open store now reads the restored record and closing it does not
    // write its old change over the restored file.
    EXPECT_EQ(call("di", "heldFirstByte:()I"), 'n');
    call("di", "closeHeld:()V");
    EXPECT_EQ(readFile(rms / "VTR.slot1.rms"), storeOf("new"));
}

TEST_F(CloudFlow, RestoreFailures) {
    writeFile(rms / "VTR.slot1.rms", storeOf("keep"));
    struct Case {
        const char* name;
        std::vector<BackupFile> files;
        const char* fail;
        const char* status;
        std::vector<std::string> osd;
    } cases[] = {
        {"download refused", {{"VTR.slot1.rms", {0, 0, 0, 0}}}, R"({"GET /drive/v3/files/": 500})",
         "Falha ao baixar backup da nuvem (500)", {"Erro ao baixar save da nuvem."}},
        {"no files", {}, "{}", "O arquivo baixado nao continha dados validos.", {}},
        {"not a record store", {{"VTR.OPT.rms", {0, 0, 0, 0}}, {"VTR.slot1.rms", {'j', 'u', 'n', 'k', '!'}}}, "{}",
         "Backup invalido: VTR.slot1.rms esta corrompido. Nada foi restaurado.", {}},
    };
    start(true, 0);
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedBackup(c.files, "2030-01-0" + std::to_string(day++) + "T00:00:00.000Z");  // newest wins
        CloudSave::queryCloudBackupAsync();
        ASSERT_TRUE(waitFor([] { return cloudWorkersRunning() == 0; }));
        fake.control(std::string(R"({"fail": )") + c.fail + "}");
        key(SDLK_F4);
        key(SDLK_2);
        captureOsd();
        key(SDLK_RETURN);
        ASSERT_TRUE(waitState(kFailed)) << fake.inspect("requests") << CloudSave::getState();
        EXPECT_EQ(osdLines(), c.osd);
        EXPECT_EQ(CloudSave::getStatusMessage(), c.status);
        EXPECT_EQ(readFile(rms / "VTR.slot1.rms"), storeOf("keep"));
        EXPECT_FALSE(fs::exists(rms / "VTR.OPT.rms"));
        EXPECT_EQ(slot("di", "mCalls:I").i, 0);
        fake.control(R"({"fail": {}})");
        key(SDLK_ESCAPE);
    }
    // Without a valid token the restore fails before downloading.
    fake.control(R"({"revoked": ["refresh-1"]})");
    CloudSave::logout();
    writeFile(tokenFile(), formatTokenFile({"refresh-1", "", 0}));
    CloudSave::shutdown();
    Platform::shutdown();
    started_ = false;
    start();
    key(SDLK_F4);
    seedBackup({{"VTR.OPT.rms", {0, 0, 0, 0}}});
    CloudSave::confirmRestore(vm_);
    ASSERT_TRUE(waitState(kFailed));
    EXPECT_EQ(CloudSave::getStatusMessage(), "Erro de autenticacao.");
}

TEST_F(CloudFlow, ClicksReachOnlyTheDrawnButtons) {
    start(true, 0);
    openDialog();
    // In the connected view the second button asks for a restore (none
    // known: status id 6) and the dimmed area outside closes the dialog.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_renderer, &w, &h);
    const ModalLayout l = layoutModal(w, h, CloudState::Connected, false);
    click(l.action2);
    EXPECT_EQ(CloudSave::getStatusMessageId(), 6);
    EXPECT_EQ(CloudSave::getState(), kConnected);
    click({2, 2, 1, 1});
    EXPECT_FALSE(CloudSave::isModalActive());
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A server whose certificate no system authority signed is no server: the
// request fails as a whole (status 0), though the server would answer 200.
TEST(CloudHttp, UnverifiedCertificateIsAFailedRequest) {
    const fs::path dir = fs::temp_directory_path() / ("vt_cloud_tls_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string pem = (dir / "self.pem").string();
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + pem +
                            " -out " + pem + ".crt >/dev/null 2>&1 && cat " + pem + ".crt >> " + pem;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    curlGlobalInit();
    {
        FakeGoogle tls;
        ASSERT_TRUE(tls.start(dir.string(), pem));
        std::string url = tls.base();
        url.replace(0, 4, "https");
        HttpResult r = curlHttpRequest("POST", url + "/device/code", {}, "client_id=x&scope=y");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
        // Plain http to a host other than the loopback is refused unsent.
        EXPECT_EQ(curlHttpRequest("GET", "http://example.invalid/", {}, "").status, 0);
    }
    fs::remove_all(dir);
}

// The bundled demo writes its slot records in the layout the summary reads:
// wrap a hero through the demo's own class and read it back.
TEST(DemoSlots, RecordsShowInTheSummary) {
    VM vm;
    vm.init(VT_DEMO_GAME);
    GameLock lock(vm);
    ClassInfo* cls = vm.mustClass("rpg/SlotRecord");
    vm.initClass(cls);
    for (int slot = 0; slot < 3; slot++) {
        Array* hero = vm.newArray('B', 40);
        Value args[4] = {Value::ofInt(slot), Value::ofRef(hero), Value::ofInt(0), Value::ofInt(7 + slot)};
        Value result{};
        vm.invoke(vm.mustMethod(cls, "wrap:(I[BII)[B"), args, &result);
        auto* rec = static_cast<Array*>(result.ref);
        std::vector<uint8_t> file = {1, 0, 0, 0, uint8_t(rec->length), 0, 0, 0};
        file.insert(file.end(), rec->data.ptr, rec->data.ptr + rec->length);
        EXPECT_EQ(slotSummaryEntry(file, slot + 1, "en"), "Knight  Lv." + std::to_string(7 + slot));
        // The demo reads its hero back out of the record.
        hero->data.ptr[3] = 42;
        vm.invoke(vm.mustMethod(cls, "wrap:(I[BII)[B"), args, &result);
        Value back[2] = {Value::ofInt(slot), result};
        Value inner{};
        vm.invoke(vm.mustMethod(cls, "unwrap:(I[B)[B"), back, &inner);
        ASSERT_TRUE(inner.ref);
        auto* got = static_cast<Array*>(inner.ref);
        ASSERT_EQ(got->length, 40);
        EXPECT_EQ(got->data.ptr[3], 42);
    }
}

}  // namespace
}  // namespace vt
