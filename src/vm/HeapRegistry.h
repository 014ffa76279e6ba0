// The heap registry: every registered object, and membership of addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "ObjectList.h"
#include "ObjectPool.h"
#include "PtrSet.h"

namespace vt {

class Object;

// Every registered object: the pool's blocks in use (the pool knows them,
// page by page) and the objects whose storage is not the pool's (large
// arrays, objects natives make with `new`), kept in `outside` in
// registration order. Walking visits the pool's pages in address order,
// then `outside`; it may run at any time, also while a lazy sweep is under
// way (it then also visits the garbage not swept yet, never a destroyed
// object).
class HeapObjects {
public:
    explicit HeapObjects(const ObjectPool& pool) : pool_(pool) {}
    HeapObjects(const HeapObjects&) = delete;
    HeapObjects& operator=(const HeapObjects&) = delete;

    ObjectList outside;

    size_t size() const { return pool_.blocksInUse() + outside.size(); }
    bool empty() const { return size() == 0; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Object*;
        using difference_type = std::ptrdiff_t;
        using pointer = Object* const*;
        using reference = Object*;

        const_iterator() = default;
        Object* operator*() const {
            if (page_ < pages().size())
                return reinterpret_cast<Object*>(pages()[page_].base + offset_);
            return *out_;
        }
        const_iterator& operator++() {
            if (page_ < pages().size()) {
                offset_ += pages()[page_].blockBytes;
                settle();
            } else {
                ++out_;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const {
            return page_ == o.page_ && offset_ == o.offset_ && out_ == o.out_;
        }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        friend class HeapObjects;
        const_iterator(const HeapObjects* heap, size_t page, ObjectList::const_iterator out)
            : heap_(heap), page_(page), out_(out) {
            settle();
        }
        const std::vector<ObjectPool::Page>& pages() const { return heap_->pool_.pages(); }
        // Moves to the next block in use at or after the position.
        void settle() {
            const auto& list = pages();
            while (page_ < list.size()) {
                const ObjectPool::Page& p = list[page_];
                for (; offset_ < p.carved; offset_ += p.blockBytes)
                    if (*reinterpret_cast<void* const*>(p.base + offset_) != nullptr) return;
                ++page_;
                offset_ = 0;
            }
        }

        const HeapObjects* heap_ = nullptr;
        size_t page_ = 0;
        uint32_t offset_ = 0;
        ObjectList::const_iterator out_;
    };
    const_iterator begin() const { return {this, 0, outside.begin()}; }
    const_iterator end() const { return {this, pool_.pages().size(), outside.end()}; }

private:
    const ObjectPool& pool_;
};

// Whether an arbitrary 64-bit value (a stack slot, say) is the address of a
// registered object: asks the pool, then the set of the objects outside it.
class HeapMembers {
public:
    explicit HeapMembers(const ObjectPool& pool) : pool_(pool) {}
    HeapMembers(const HeapMembers&) = delete;
    HeapMembers& operator=(const HeapMembers&) = delete;

    PtrSet outside;

    bool contains(uint64_t bits) const { return pool_.contains(bits) || outside.contains(bits); }
    bool contains(const Object* p) const { return contains(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    size_t count(const Object* p) const { return contains(p) ? 1 : 0; }
    size_t size() const { return pool_.blocksInUse() + outside.size(); }

private:
    const ObjectPool& pool_;
};

}  // namespace vt
