// The heap's registry of objects: a list kept in fixed-size segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace vt {

class Object;

// Every registered object, in registration order. Stored in segments of
// kSegment pointers, so the list grows without copying what it holds (a
// vector of a million objects would double into a second buffer, the old
// one still resident, at the heap's fullest moment) and gives segments back
// when a sweep shrinks it.
//
// The collector's lazy sweep compacts the list in place: while one is under
// way, raw positions [gapBegin, gapEnd) hold stale entries (objects already
// destroyed). Walking the list (begin/end, operator[], size) skips them, so
// host code may walk it at any time; the collector works on raw positions.
class ObjectList {
public:
    static constexpr size_t kSegmentShift = 15;
    static constexpr size_t kSegment = size_t(1) << kSegmentShift;   // 256 KiB of pointers

    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // ---- walking: every registered object, stale entries skipped ----
    size_t size() const { return raw - (gapEnd - gapBegin); }
    bool empty() const { return size() == 0; }
    Object* operator[](size_t i) const { return at(i < gapBegin ? i : i + (gapEnd - gapBegin)); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Object*;
        using difference_type = std::ptrdiff_t;
        using pointer = Object* const*;
        using reference = Object* const&;

        const_iterator() = default;
        reference operator*() const { return list->at(pos); }
        const_iterator& operator++() {
            if (++pos == list->gapBegin) pos = list->gapEnd;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return pos == o.pos; }
        bool operator!=(const const_iterator& o) const { return pos != o.pos; }

    private:
        friend class ObjectList;
        const_iterator(const ObjectList* l, size_t p) : list(l), pos(p) {}
        const ObjectList* list = nullptr;
        size_t pos = 0;
    };
    const_iterator begin() const { return {this, gapBegin == 0 ? gapEnd : 0}; }
    const_iterator end() const { return {this, raw}; }

    // ---- registration and the collector's raw positions ----
    void push_back(Object* o) {
        if (raw == segments.size() << kSegmentShift) addSegment();
        at(raw++) = o;
    }
    size_t rawSize() const { return raw; }
    Object*& at(size_t i) { return segments[i >> kSegmentShift][i & (kSegment - 1)]; }
    Object* const& at(size_t i) const { return segments[i >> kSegmentShift][i & (kSegment - 1)]; }
    // Marks raw positions [begin, end) stale (empty range: none).
    void setGap(size_t begin, size_t end) {
        gapBegin = begin;
        gapEnd = end;
    }
    // Removes the stale range, moving the entries behind it down, and gives
    // back the segments no longer needed but one (kept for the next growth).
    void closeGap();
    // Bytes of segments held.
    size_t segmentBytes() const { return segments.size() * kSegment * sizeof(Object*); }

private:
    void addSegment();

    std::vector<std::unique_ptr<Object*[]>> segments;
    size_t raw = 0;                      // raw positions in use
    size_t gapBegin = 0, gapEnd = 0;     // stale raw positions
};

}  // namespace vt
