// libFuzzer target: arbitrary bytes as a text table and as a map file.
//
// Oracle: the text-table reader never returns more entries than the count
// byte declares nor more text than the file holds, and the entries it read
// appear in the file in order behind their length headers; the map reader's
// strings, with one length byte and one separator each, plus the count byte,
// add up to at most the file size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto t = vt::parseTextTable(data, size)) {
        if (size == 0 || t->count != data[0] || t->entries.size() > size_t(t->count)) std::abort();
        size_t pos = 1;
        for (const std::string& e : t->entries) {
            if (pos + 2 + e.size() > size) std::abort();
            if ((size_t(data[pos]) << 8 | data[pos + 1]) != e.size()) std::abort();
            if (memcmp(data + pos + 2, e.data(), e.size()) != 0) std::abort();
            pos += 2 + e.size();
        }
    } else if (size != 0) {
        std::abort();
    }

    if (auto m = vt::findMapStringTable(data, size)) {
        size_t total = 1;
        for (const std::string& s : *m) total += 2 + s.size();
        if (m->empty() || m->size() > 255 || total > size) std::abort();
    }
    return 0;
}
