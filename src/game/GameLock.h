// The interpreter lock and an interpreter context for host code that calls
// into the game from the main thread (hot keys, width changes, clicks).
#pragma once

#include <algorithm>
#include <optional>

#include "VM.h"

namespace vt {

// Holds the interpreter lock for a scope unless the thread already owns it,
// and makes sure an interpreter context is current: the main context (which
// gilLock installs on the main thread), or a temporary one for threads that
// have none (tests and tools). The temporary context is listed among the
// VM's threads while installed so the collector scans its stack.
class GameLock {
public:
    explicit GameLock(VM& vm) : vm_(vm), taken_(!vm.isGilOwner()) {
        if (taken_) vm_.gilLock();
        if (!tctx) {
            temp_.emplace(uint32_t(vm.nextThreadId++));
            vm.threads.push_back(&*temp_);
            tctx = &*temp_;
        }
    }
    ~GameLock() {
        if (temp_) {
            tctx = nullptr;
            auto& threads = vm_.threads;
            threads.erase(std::remove(threads.begin(), threads.end(), &*temp_), threads.end());
        }
        if (taken_) {
            tctx = nullptr;
            vm_.gilUnlock();
        }
    }
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

private:
    VM& vm_;
    bool taken_;
    std::optional<ThreadCtx> temp_;
};

}  // namespace vt
