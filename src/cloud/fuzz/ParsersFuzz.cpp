// libFuzzer target: arbitrary bytes through every parser of the cloud save
// that reads what a server or a file supplies -- the JSON extractors, base64
// decoding, the token file, the backup document with its record-store check,
// the slot summary and the Drive time text.
//
// Oracles: base64 decoding of an encoding gives the bytes back; a token file
// that parses reads back the same after being written again; a file the record-store check accepts is
// reproduced exactly by the record-store writer; summaries and texts stay
// within their bounds. A broken promise ends the run with abort().
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BackupDocument.h"
#include "Base64.h"
#include "JsonText.h"
#include "RmsFormat.h"
#include "SaveSummary.h"
#include "TokenFile.h"
#include "UtcTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const char* key : {"id", "access_token", "expires_in", "parents", "error", ""}) {
        std::string v = extractJsonString(text, key);
        if (v.size() > size) std::abort();
        (void)extractJsonInt(text, key, 7);
        (void)extractJsonInt64(text, key, 7);
    }

    std::vector<uint8_t> decoded = base64Decode(text);
    if (decoded.size() > size) std::abort();
    if (base64Decode(base64Encode(decoded)) != decoded) std::abort();

    if (auto tokens = parseTokenFile(text)) {
        if (tokens->refreshToken.empty() || tokens->expiresAt < 0) std::abort();
        auto again = parseTokenFile(formatTokenFile(*tokens));
        if (!again || again->refreshToken != tokens->refreshToken || again->accessToken != tokens->accessToken ||
            again->expiresAt != tokens->expiresAt)
            std::abort();
    }

    for (const BackupFile& f : extractBackupFiles(text)) {
        if (f.bytes.empty() || f.bytes.size() > size) std::abort();
    }
    if (isWellFormedRmsFile(decoded)) {
        std::vector<RmsRecord> records;
        parseRmsFile(decoded.data(), decoded.size(), records);
        if (serializeRmsFile(records) != decoded) std::abort();
    }
    std::span<const uint8_t> raw(data, size);
    if (isWellFormedRmsFile(raw)) {
        std::vector<RmsRecord> records;
        parseRmsFile(data, size, records);
        if (serializeRmsFile(records) != std::vector<uint8_t>(data, data + size)) std::abort();
    }

    for (int slot = 1; slot <= 3; slot++) {
        std::string entry = slotSummaryEntry(raw, slot, slot == 1 ? "pt" : "en");
        if (entry.empty() || entry.size() > 64) std::abort();
    }
    std::string when = driveTimeText(text);
    if (when.size() > 64 && when.size() != size) std::abort();
    return 0;
}
