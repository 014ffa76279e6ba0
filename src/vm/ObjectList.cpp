// Segments of the object registry and the closing of a sweep's gap.
#include "ObjectList.h"

namespace vt {

void ObjectList::addSegment() {
    segments.push_back(std::unique_ptr<Object*[]>(new Object*[kSegment]));
}

void ObjectList::closeGap() {
    size_t len = gapEnd - gapBegin;
    if (len != 0) {
        for (size_t from = gapEnd, to = gapBegin; from < raw; ++from, ++to) at(to) = at(from);
        raw -= len;
    }
    gapBegin = gapEnd = 0;
    size_t needed = (raw + kSegment - 1) >> kSegmentShift;
    if (segments.size() > needed + 1) segments.resize(needed + 1);
}

}  // namespace vt
