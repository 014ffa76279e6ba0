// Nesting on the host stack: natives calling back into Java stop with the
// VM's stack-overflow error while the thread's host stack still has room,
// however small that stack is.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "HostStack.h"
#include "InterpSession.h"

namespace vt {
namespace {

// Runs `body` on a host thread whose stack is `bytes` long.
void onHostStack(size_t bytes, const std::function<void()>& body) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        SDL_TLSCleanup();   // what SDL keeps for a thread it did not start
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(HostStack, MeasuresTheCurrentThread) {
    size_t left = 0;
    onHostStack(512 * 1024, [&] { left = hostStackLeft(); });
    EXPECT_GT(left, 400u * 1024);
    EXPECT_LT(left, 512u * 1024);
}

// A toString that appends itself through StringBuffer.append(Object), and
// 3,000 static initialisers each starting the next: on a quarter of a game
// thread's stack both end in the Java error (a host overflow kills the test),
// and the next one does the same (the stacks were unwound). On a game thread's 2 MiB
// the chain may complete, depending on the build's frame sizes.
TEST(HostStack, NestedCallsBackIntoJavaStopBeforeTheHostStackEnds) {
    struct Outcome {
        std::string append, chain, after;
        int32_t depth = 0;
    };
    auto probe = [](Outcome& out) {
        test::InterpSession s(VT_THREAD_CLASSES);
        out.append = s.thrownBy("threads/DeepNesting", "appendSelf:()Ljava/lang/String;");
        Value depth = s.call("threads/DeepNesting", "chainDepth:()I", {}, &out.chain);
        out.depth = depth.i;
        out.after = s.thrownBy("threads/DeepNesting", "appendSelf:()Ljava/lang/String;");
        EXPECT_EQ(s.ctx.sp, 0u);
    };
    const std::string overflow = "java.lang.Error: StackOverflow";

    Outcome small;
    onHostStack(512 * 1024, [&] { probe(small); });
    EXPECT_EQ(small.append, overflow);
    EXPECT_EQ(small.chain, overflow);
    EXPECT_EQ(small.after, overflow);

    Outcome game;
    onHostStack(2 * 1024 * 1024, [&] { probe(game); });
    EXPECT_EQ(game.append, overflow);
    if (game.chain.empty()) EXPECT_EQ(game.depth, 3000);
    else EXPECT_EQ(game.chain, overflow);
}

}  // namespace
}  // namespace vt
