// The shared controller list: hot-plug on one thread while another rumbles
// every controller (run under ThreadSanitizer by scripts/tsan-threads).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ControllerList.h"

namespace {

// Stands in for an opened SDL controller: closing it frees it, and a rumble
// writes into it, so a rumble of a closed controller is a use after free.
struct FakeController {
    int id = 0;
    int rumbles = 0;
};

using List = vt::ControllerList<FakeController*>;

}  // namespace

TEST(ControllerList, RemoveTakeAllAndEarlyStop) {
    List list;
    FakeController a{1}, b{2}, c{3};
    list.add(&a);
    list.add(&b);
    list.add(&c);
    EXPECT_EQ(list.remove([](FakeController* h) { return h->id == 2; }), &b);
    EXPECT_EQ(list.remove([](FakeController* h) { return h->id == 2; }), nullptr);
    EXPECT_TRUE(list.any([](FakeController* h) { return h->id == 3; }));
    std::vector<int> seen;
    list.forEach([&](FakeController* h) {
        seen.push_back(h->id);
        return true;  // the first one decides
    });
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(list.takeAll(), (std::vector<FakeController*>{&a, &c}));
    EXPECT_FALSE(list.any([](FakeController*) { return true; }));
}

TEST(ControllerList, RumbleFromAGameThreadDuringHotPlug) {
    // The main thread plugs controllers in and out (closing each as it goes)
    // while a game thread keeps rumbling whatever the list holds.
    List list;
    std::atomic<bool> done{false};
    std::atomic<long> rumbled{0};
    std::thread game([&] {
        while (!done.load()) {
            list.forEach([&](FakeController* c) {
                ++c->rumbles;
                ++rumbled;
                return false;
            });
        }
    });
    // Keep plugging until the game thread has rumbled plenty.
    for (int i = 0; i < 3000 || rumbled.load() < 500; ++i) {
        list.add(new FakeController{i});
        if (i % 3 == 2) {
            delete list.remove([](FakeController*) { return true; });
            delete list.remove([i](FakeController* c) { return c->id == i; });
        }
    }
    for (FakeController* c : list.takeAll()) delete c;
    done = true;
    game.join();
}
