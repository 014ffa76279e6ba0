// Drive transfers on worker threads: the application folder, the backup
// query, the upload and the download of a restore. Results are published
// under s_cloudMutex; requests are made with it released.
#include <fstream>
#include <iterator>

#include "BackupDocument.h"
#include "CloudInternal.h"
#include "CloudTexts.h"
#include "Endpoints.h"
#include "Http.h"
#include "JsonText.h"
#include "Platform.h"
#include "UtcTime.h"
#include "boot_log.h"

namespace vt::cloud {

namespace {

// The folder is found by an exact name match, so searching and creating must use this same string.
constexpr const char* kFolderName = "Vantorre - Dare";
constexpr const char* kBackupName = "vantorre_zare_save.json";
constexpr const char* kJsonHeader = "Content-Type: application/json; charset=UTF-8";
// The multipart body relies on this marker never appearing inside the backup document.
constexpr const char* kBoundary = "VT_CLOUD_BOUNDARY_1289";
// Written into the backup metadata and the file description as the source platform.
constexpr const char* kPlatformName = "Linux";

// One folder search-or-create at a time: two workers starting together
// would otherwise both miss the folder and create two. Workers only.
std::mutex s_folderMutex;
std::mutex s_uploadMutex;  // workers only

// The query runs on one worker at a time; a request while it runs makes it
// run once more afterwards, so the newest state is always fetched.
std::mutex s_queryMutex;
bool s_queryRunning = false;
bool s_queryAgain = false;

// Both URLs are built from endpoints::googleApiBase on every call.
std::string filesUrl() { return endpoints::googleApiBase() + "/drive/v3/files"; }
std::string uploadUrl() { return endpoints::googleApiBase() + "/upload/drive/v3/files"; }
std::string bearer(const std::string& token) { return "Authorization: Bearer " + token; }

// The folder id, found or created; "" when neither worked (the backup then
// lives in the Drive root).
std::string getOrCreateAppFolder(const std::string& token) {
    // A worker that waited on s_folderMutex finds the first worker's cached id and makes no
    // request. Any failed search, whatever its status, falls through to an attempt to create the
    // folder.
    std::lock_guard<std::mutex> serial(s_folderMutex);
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (!s_shared.appFolderId.empty()) return s_shared.appFolderId;
    }
    const std::string query = std::string("name='") + kFolderName +
                              "' and mimeType='application/vnd.google-apps.folder' and trashed=false";
    const std::string search = filesUrl() + "?fields=" + urlEncode("files(id,name)") + "&q=" + urlEncode(query);
    HttpResult r = curlHttpRequest("GET", search, {bearer(token)}, "");
    std::string id = r.status == 200 ? extractJsonString(r.body, "id") : "";
    if (id.empty()) {
        const std::string body =
            std::string("{\"name\": \"") + kFolderName + "\", \"mimeType\": \"application/vnd.google-apps.folder\"}";
        r = curlHttpRequest("POST", filesUrl(), {bearer(token), kJsonHeader}, body);
        id = r.status == 200 ? extractJsonString(r.body, "id") : "";
        // A failure is not cached, so the next worker tries the search and the creation again.
        if (id.empty()) return "";
        boot_log("[CloudSave] Pasta criada no Google Drive: '%s' (id=%s)\n", kFolderName, id.c_str());
    }
    // The id is cached only on success, while s_folderMutex is still held, so no other worker can
    // start a second search in between.
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    s_shared.appFolderId = id;
    return id;
}

// The first quoted value inside the brackets after the first "parents".
std::string firstParent(const std::string& json) {
    // Example: for `"parents": ["abc"]` it returns abc. For `"parents": []` the first quote after
    // '[' lies past ']', so it returns "". Only the first "parents" in the whole body is read.
    size_t key = json.find("\"parents\"");
    if (key == std::string::npos) return "";
    size_t open = json.find('[', key);
    if (open == std::string::npos) return "";
    size_t close = json.find(']', open);
    if (close == std::string::npos) return "";
    size_t q1 = json.find('"', open);
    if (q1 == std::string::npos || q1 > close) return "";
    size_t q2 = json.find('"', q1 + 1);
    if (q2 == std::string::npos || q2 > close) return "";
    return json.substr(q1 + 1, q2 - q1 - 1);
}

// A missing or unreadable file and an empty file both give an empty vector, and uploadWorker
// leaves both out of the backup.
std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string rmsDir() { return Platform::getRmsDir(nullptr); }

// Example: ("a","b") and ("a/","b") both give "a/b"; an empty dir gives just "b".
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Failures go to the dialog through the shared state, with a free-text message and the previous
// status id kept.
void fail(const std::string& statusText) { publishState(CloudState::Failed, statusText); }

}  // namespace

// Calls made while a query runs are coalesced: three calls during one run set s_queryAgain once,
// which gives exactly one more pass.
void startQuery() {
    {
        std::lock_guard<std::mutex> lock(s_queryMutex);
        if (s_queryRunning) {
            s_queryAgain = true;
            return;
        }
        s_queryRunning = true;
    }
    runAsync([] {
        for (;;) {
            // The exception is swallowed so that s_queryRunning is always cleared; otherwise every
            // later startQuery would only set s_queryAgain and no query would run again.
            try {
                queryWorker();
            } catch (...) {
            }
            // The flag is checked and cleared under the same mutex startQuery uses. A request
            // arriving as the loop ends therefore either sets s_queryAgain before the check or
            // finds s_queryRunning false and starts a new worker.
            std::lock_guard<std::mutex> lock(s_queryMutex);
            if (!s_queryAgain) {
                s_queryRunning = false;
                return;
            }
            s_queryAgain = false;
        }
    });
}

void queryWorker() {
    // Query failures are silent: without a token, or on a non-200 answer, the previous backup
    // record and state are kept.
    const std::string token = ensureValidAccessToken();
    if (token.empty()) return;
    const std::string folder = getOrCreateAppFolder(token);
    // Newest first, so when several files share the backup name, the first id and parents in the
    // body belong to the most recent one.
    const std::string url = filesUrl() + "?orderBy=modifiedTime%20desc&fields=" +
                            urlEncode("files(id,name,modifiedTime,size,description,parents)") + "&q=" +
                            urlEncode(std::string("name='") + kBackupName + "' and trashed=false");
    HttpResult r = curlHttpRequest("GET", url, {bearer(token)}, "");
    if (r.status != 200) return;

    const std::string id = extractJsonString(r.body, "id");
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (id.empty()) {
            s_shared.backup.exists = false;
            s_shared.backup.fileId.clear();
            return;
        }
        s_shared.backup.exists = true;
        s_shared.backup.fileId = id;
        s_shared.backup.modifiedText = driveTimeText(extractJsonString(r.body, "modifiedTime"));
        s_shared.backup.description = extractJsonString(r.body, "description");
        s_shared.backup.size = extractJsonInt64(r.body, "size", 0);
    }
    // Move a backup found elsewhere (an older version kept it in the root)
    // into the folder. The request runs with the lock released: the main
    // thread draws with that lock and must never wait on the network.
    if (folder.empty()) return;
    const std::string parent = firstParent(r.body);
    // A file already in the folder needs no move.
    if (parent == folder) return;
    std::string move = filesUrl() + "/" + urlEncode(id) + "?addParents=" + urlEncode(folder);
    // removeParents is added only when the file has a parent, so a file without one is only added
    // to the folder.
    if (!parent.empty()) move += "&removeParents=" + urlEncode(parent);
    HttpResult m = curlHttpRequest("PATCH", move, {bearer(token)}, "");
    if (m.status == 200)
        boot_log("[CloudSave] Arquivo '%s' migrado com sucesso para a pasta '%s'!\n", kBackupName, kFolderName);
}

void uploadWorker() {
    // Uploads run one after the other: a second one then updates the file
    // the first created instead of creating another.
    std::lock_guard<std::mutex> serial(s_uploadMutex);
    const std::string token = ensureValidAccessToken();
    if (token.empty()) {
        fail("Falha de autenticacao com Google Drive.");
        return;
    }
    const std::string folder = getOrCreateAppFolder(token);
    BackupMeta meta{kPlatformName, localTimeText(int64_t(time(nullptr))), getLocalSavesSummary()};
    std::vector<BackupFile> files;
    const std::string dir = rmsDir();
    for (const char* name : kBackupFiles) {
        std::vector<uint8_t> bytes = readWholeFile(joinPath(dir, name));
        if (!bytes.empty()) files.push_back({name, std::move(bytes)});
    }
    const std::string document = buildBackupDocument(meta, files);
    const std::string description = std::string(kPlatformName) + " | " + meta.summary;

    // A known file id means the file is updated in place: first its content, then its description.
    // With no id, one multipart request creates the file with its metadata and content together.
    std::string fileId;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        if (s_shared.backup.exists) fileId = s_shared.backup.fileId;
    }
    HttpResult r;
    if (!fileId.empty()) {
        const std::string media = uploadUrl() + "/" + urlEncode(fileId) + "?uploadType=media";
        r = curlHttpRequest("PATCH", media, {bearer(token), kJsonHeader}, document);
        std::string meta2 = filesUrl() + "/" + urlEncode(fileId);
        if (!folder.empty()) meta2 += "?addParents=" + urlEncode(folder);
        // The status of this metadata update is not checked; success is judged only from the
        // content upload in r.
        curlHttpRequest("PATCH", meta2, {bearer(token), kJsonHeader},
                        "{\"description\": \"" + jsonEscape(description) + "\"}");
    } else {
        // The multipart body has two parts, the metadata JSON and then the document, each opened
        // by the boundary, and it is closed by the boundary followed by "--".
        std::string body = std::string("--") + kBoundary + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n";
        body += std::string("{\"name\": \"") + kBackupName + "\", \"description\": \"" + jsonEscape(description);
        body += folder.empty() ? "\"}" : "\", \"parents\": [\"" + jsonEscape(folder) + "\"]}";
        body += std::string("\r\n--") + kBoundary + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n";
        body += document + "\r\n--" + kBoundary + "--\r\n";
        r = curlHttpRequest("POST", uploadUrl() + "?uploadType=multipart",
                            {bearer(token), std::string("Content-Type: multipart/related; boundary=") + kBoundary},
                            body);
    }

    // The HTTP status goes into the message; status 0 means no response arrived.
    if (r.status != 200) {
        fail("Falha ao enviar backup (" + std::to_string(r.status) + ")");
        Platform::showOsdMessage(text(cloudtext::kOsdUploadFailed));
        return;
    }
    const std::string id = extractJsonString(r.body, "id");
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        // A 200 answer without an id keeps the file id already known.
        if (!id.empty()) {
            s_shared.backup.fileId = id;
            s_shared.backup.exists = true;
        }
        s_shared.statusMessage.clear();
        s_shared.statusMsgId = cloudtext::kUploadDone;
        s_shared.state = CloudState::Done;
    }
    Platform::showOsdMessage(text(cloudtext::kOsdUploadDone));
    // The query runs again so the dialog shows the new modification time and size.
    if (isLinked()) startQuery();
}

void restoreWorker() {
    const std::string token = ensureValidAccessToken();
    if (token.empty()) {
        fail("Erro de autenticacao.");
        return;
    }
    std::string fileId;
    {
        std::lock_guard<std::mutex> lock(s_cloudMutex);
        // The file id is the one recorded by the last query or upload.
        fileId = s_shared.backup.fileId;
    }
    HttpResult r = curlHttpRequest("GET", filesUrl() + "/" + urlEncode(fileId) + "?alt=media", {bearer(token)}, "");
    // An empty body counts as a failure even with status 200.
    if (r.status != 200 || r.body.empty()) {
        fail("Falha ao baixar backup da nuvem (" + std::to_string(r.status) + ")");
        Platform::showOsdMessage(text(cloudtext::kOsdDownloadFailed));
        return;
    }
    std::vector<BackupFile> files = extractBackupFiles(r.body);
    if (files.empty()) {
        fail("O arquivo baixado nao continha dados validos.");
        return;
    }
    // A file that is not a record store would break the game's saves: the
    // whole backup is refused before anything on disk is touched.
    for (const BackupFile& f : files) {
        if (!isWellFormedRmsFile(f.bytes)) {
            boot_log("[CloudSave] Backup recusado: '%s' nao e um record store valido.\n", f.name.c_str());
            fail("Backup invalido: " + f.name + " esta corrompido. Nada foi restaurado.");
            return;
        }
    }
    // Files are staged before anything is handed over, and a staging failure ends the restore
    // here.
    if (!stageRestoreFiles(files)) {
        fail("Nao foi possivel gravar os saves restaurados; nada foi alterado.");
        return;
    }
    // The files are handed to handOverRestore; the main thread's update calls applyPendingRestore
    // every frame with the active VM.
    handOverRestore(std::move(files));
}

}  // namespace vt::cloud
