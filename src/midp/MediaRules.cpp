// Media player rules as plain values: MIDI detection, effect loops and mixer volume.
#include "MediaRules.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vt {

bool isMidiMedia(std::string_view contentType, const uint8_t* data, size_t size) {
    if (contentType.find("midi") != std::string_view::npos) return true;
    if (contentType.find(".mid") != std::string_view::npos) return true;
    return size >= 4 && data && std::memcmp(data, "MThd", 4) == 0;
}

int effectLoops(int32_t loopCount) { return loopCount == -1 ? -1 : 0; }

int mixerVolumeForLevel(int32_t level) {
    const int64_t volume = int64_t(level) * 128 / 100;  // C++ division truncates toward zero
    return int(std::clamp<int64_t>(volume, INT_MIN, INT_MAX));
}

}  // namespace vt
