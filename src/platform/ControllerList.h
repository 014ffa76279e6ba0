// The list of opened game controllers, shared between threads: the main
// thread opens and closes controllers as they are plugged in and out, while
// a game thread's Display.vibrate rumbles every controller in the list.
#pragma once

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace vt {

// Every access holds the list's mutex. A handle leaves the list before its
// owner closes it, and a walk (forEach) runs entirely under the mutex, so no
// thread ever uses a controller that another thread has already closed.
// Callbacks must not call back into the list.
template <typename Handle>
class ControllerList {
public:
    void add(Handle h) {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(h);
    }

    // Removes the first handle that `match` accepts and returns it (the
    // caller closes it); a value-initialised handle when none matches.
    template <typename Match>
    Handle remove(Match match) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(items_.begin(), items_.end(), match);
        if (it == items_.end()) return Handle{};
        Handle h = *it;
        items_.erase(it);
        return h;
    }

    // Empties the list and returns what it held, in opening order.
    std::vector<Handle> takeAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(items_, {});
    }

    template <typename Match>
    bool any(Match match) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::any_of(items_.begin(), items_.end(), match);
    }

    // Calls f on each handle in opening order; f returns true to stop early.
    template <typename F>
    void forEach(F f) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Handle& h : items_) {
            if (f(h)) return;
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handle> items_;
};

}  // namespace vt
