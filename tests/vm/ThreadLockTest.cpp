// The interpreter lock and monitors with real host threads: hand-over in
// sleepMs, the main thread's context on relock, isGilOwner, and the untimed
// wait giving its monitor up and taking it back with its count.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "VM.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

// A VM whose main thread holds the lock with its context current, as the
// game program runs it.
class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addCoreBuiltins(vm);
        vm.threads.push_back(&mainCtx);
        vm.mainCtx = &mainCtx;
        vm.mainThreadId = SDL_ThreadID();
        vm.nextThreadId = 2;
        vm.gilLock();
    }
    void TearDown() override {
        if (helper.joinable()) helper.join();
        tctx = nullptr;
        if (vm.isGilOwner()) vm.gilUnlock();
    }

    // Hands the lock over (sleepMs(ms)) until `done` holds, at most 5 s.
    template <class Pred>
    bool handOverUntil(Pred done, int64_t ms = 1) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            vm.sleepMs(ms);
        }
        return true;
    }

    VM vm;
    ThreadCtx mainCtx{1};
    std::thread helper;
};

// Every hand-over value, 0 and negative ones included, releases the lock;
// the sleeper gets its context back, and the other thread finds none current.
TEST_F(LockTest, SleepHandsTheLockOverAndRestoresTheContext) {
    for (int64_t ms : {int64_t(0), int64_t(-5), int64_t(1)}) {
        std::atomic<bool> done{false};
        std::atomic<bool> ownerWhileHeld{false};
        ThreadCtx* seen = &mainCtx;
        helper = std::thread([&] {
            vm.gilLock();
            seen = tctx;
            ownerWhileHeld = vm.isGilOwner();
            vm.gilUnlock();
            done = true;
        });
        EXPECT_FALSE(done);
        ASSERT_TRUE(handOverUntil([&] { return done.load(); }, ms)) << ms;
        helper.join();
        EXPECT_EQ(seen, nullptr) << ms;
        EXPECT_TRUE(ownerWhileHeld) << ms;
        EXPECT_EQ(tctx, &mainCtx) << ms;
        EXPECT_TRUE(vm.isGilOwner()) << ms;
    }
}

// gilLock on the main thread makes the main context current whatever was
// current before; on another thread it leaves tctx alone.
TEST_F(LockTest, MainThreadRelockRestoresItsContext) {
    ThreadCtx other(7);
    tctx = &other;
    vm.gilUnlock();
    vm.gilLock();
    EXPECT_EQ(tctx, &mainCtx);

    std::atomic<bool> done{false};
    ThreadCtx* seen = nullptr;
    helper = std::thread([&] {
        vm.gilLock();
        seen = tctx;   // whatever the last holder left: sleepMs cleared it
        tctx = &other;
        vm.gilUnlock();
        done = true;
    });
    ASSERT_TRUE(handOverUntil([&] { return done.load(); }));
    helper.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(tctx, &mainCtx);
}

TEST_F(LockTest, IsGilOwnerOnlyForTheHolder) {
    EXPECT_TRUE(vm.isGilOwner());
    bool otherOwns = true;
    helper = std::thread([&] { otherOwns = vm.isGilOwner(); });
    helper.join();
    EXPECT_FALSE(otherOwns);
    tctx = nullptr;
    vm.gilUnlock();
    EXPECT_FALSE(vm.isGilOwner());
    vm.gilLock();
}

// wait() frees a monitor held twice; the notifier finds it free and the main
// context waiting on it; afterwards the waiter owns it twice again.
TEST_F(LockTest, WaitGivesTheMonitorUpAndTakesItBackWithItsCount) {
    Object* obj = vm.alloc<Object>(vm.objectClass, Kind::StaticOnly);
    vm.monitorEnter(obj);
    vm.monitorEnter(obj);
    uint32_t ownerSeen = 99, countSeen = 99;
    Object* waitingSeen = nullptr;
    helper = std::thread([&] {
        vm.gilLock();
        ownerSeen = obj->monitorOwner;
        countSeen = obj->monitorCount;
        waitingSeen = mainCtx.waitingOn;
        // Someone else holds the monitor when the notify comes: the waiter
        // must wait for it before returning.
        obj->monitorOwner = 5;
        obj->monitorCount = 1;
        vm.monitorNotify(obj, false);
        vm.sleepMs(20);
        vm.monitorExit(obj);
        vm.gilUnlock();
    });
    vm.monitorWait(obj);
    helper.join();
    EXPECT_EQ(ownerSeen, 0u);
    EXPECT_EQ(countSeen, 0u);
    EXPECT_EQ(waitingSeen, obj);
    EXPECT_EQ(obj->monitorOwner, 1u);
    EXPECT_EQ(obj->monitorCount, 2u);
    EXPECT_EQ(mainCtx.waitingOn, nullptr);
    EXPECT_EQ(tctx, &mainCtx);
}

// notify picks the thread that has waited longest on that object; notifyAll
// every one of them; waiters on other objects are left alone.
TEST_F(LockTest, NotifyPicksTheLongestWaiter) {
    Object* obj = vm.alloc<Object>(vm.objectClass, Kind::StaticOnly);
    Object* other = vm.alloc<Object>(vm.objectClass, Kind::StaticOnly);
    ThreadCtx late(2), early(3), elsewhere(4);
    late.waitingOn = obj;
    late.waitTicket = 9;
    early.waitingOn = obj;
    early.waitTicket = 4;
    elsewhere.waitingOn = other;
    elsewhere.waitTicket = 1;
    vm.threads.insert(vm.threads.end(), {&late, &early, &elsewhere});

    vm.monitorNotify(obj, false);
    EXPECT_TRUE(early.notified);
    EXPECT_FALSE(late.notified);
    vm.monitorNotify(obj, false);
    EXPECT_TRUE(late.notified);
    late.notified = early.notified = false;
    vm.monitorNotify(obj, true);
    EXPECT_TRUE(late.notified && early.notified);
    EXPECT_FALSE(elsewhere.notified);
    EXPECT_THROW(vm.monitorNotify(nullptr, false), JavaThrow);
    vm.threads.resize(1);
}

}  // namespace
}  // namespace vt
