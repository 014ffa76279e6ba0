// The local save summary and date, read from the record-store directory.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "CloudInternal.h"
#include "CloudTexts.h"
#include "Platform.h"
#include "SaveSummary.h"
#include "UtcTime.h"

namespace vt::cloud {

namespace {

// A slot file is a few hundred bytes; anything beyond this is not one and
// is not read (the entry then falls back to "Slot <n>").
constexpr std::streamoff kMaxSlotFileBytes = 1 << 20;

std::string rmsPath(const char* name) { return Platform::getRmsDir(nullptr) + "/" + name; }

}  // namespace

std::string getLocalSavesSummary() {
    const std::string lang = Platform::currentLanguage();
    std::string summary;
    bool any = false;
    for (int n = 1; n <= 3; n++) {
        const std::string name = "VTR.slot" + std::to_string(n) + ".rms";
        std::ifstream in(rmsPath(name.c_str()), std::ios::binary | std::ios::ate);
        if (!in) continue;
        // Reads at most what the file holds, whatever its records claim.
        const std::streamoff size = in.tellg();
        std::vector<uint8_t> bytes;
        if (size > 0 && size <= kMaxSlotFileBytes) {
            bytes.resize(size_t(size));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), size);
            bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
        }
        if (any) summary += ", ";
        summary += slotSummaryEntry(bytes, n, lang);
        any = true;
    }
    return any ? summary : text(cloudtext::kNoLocalSave);
}

std::string getLocalSavesDate() {
    static const char* const kDated[] = {"VTR.slot1.rms",     "VTR.slot2.rms",     "VTR.slot3.rms",
                                         "VTR.gamedata1.rms", "VTR.gamedata2.rms", "VTR.gamedata3.rms"};
    int64_t newest = -1;
    for (const char* name : kDated) {
        struct stat st{};
        if (::stat(rmsPath(name).c_str(), &st) == 0 && int64_t(st.st_mtime) > newest) newest = st.st_mtime;
    }
    return newest < 0 ? "" : localTimeText(newest);
}

}  // namespace vt::cloud
