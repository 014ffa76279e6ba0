// libFuzzer target: arbitrary bytes as a ".rms" record-store file through the reader.
//
// Oracle: the reader never takes more record bytes than the file holds plus
// the zero padding of one short record (kRmsPadLimit), and no more records
// than it has 4-byte length fields; what it reads, written
// back and read again, gives the same records; and reading after records
// already present only appends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RmsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<vt::RmsRecord> records;
    vt::parseRmsFile(data, size, records);

    size_t bytes = 0;
    for (const vt::RmsRecord& r : records) bytes += r.size();
    if (bytes > size + vt::kRmsPadLimit) std::abort();
    if (size < 4 ? !records.empty() : records.size() > (size - 4) / 4) std::abort();

    std::vector<uint8_t> file = vt::serializeRmsFile(records);
    if (file.size() != 4 + 4 * records.size() + bytes) std::abort();
    std::vector<vt::RmsRecord> again;
    vt::parseRmsFile(file.data(), file.size(), again);
    if (again != records) std::abort();

    std::vector<vt::RmsRecord> appended{vt::RmsRecord{1, 2, 3}};
    vt::parseRmsFile(data, size, appended);
    if (appended.size() != records.size() + 1 || appended[0] != vt::RmsRecord{1, 2, 3}) std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (appended[i + 1] != records[i]) std::abort();
    return 0;
}
