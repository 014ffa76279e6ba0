// java.lang.Thread natives: construction on a Runnable, start, sleep and yield.
#include "CoreLibrary.h"
#include "NativeSupport.h"
#include "Platform.h"
#include "ThreadSleep.h"
#include "boot_log.h"

namespace vt {

bool (*g_displayShown)() = nullptr;

namespace {

// <init>:(Ljava/lang/Runnable;)V
void Thread_init(VM& vm, Value* args, Value* result) {
    ThreadObj* thread = hostObject<ThreadObj>(vm, args[0], Kind::Thread);
    Object* runnable = args[1].ref;
    boot_log("[Native] java/lang/Thread.<init> (ThreadObj=%p, runnable=%p)\n",
             static_cast<void*>(thread), static_cast<void*>(runnable));
    thread->target = runnable;
}

// start:()V -- a second start raises IllegalStateException (VM::startThread).
void Thread_start(VM& vm, Value* args, Value* result) {
    ThreadObj* thread = hostObject<ThreadObj>(vm, args[0], Kind::Thread);
    boot_log("[Native] java/lang/Thread.start (ThreadObj=%p)\n", static_cast<void*>(thread));
    vm.startThread(thread);
}

// sleep:(J)V -- releases the interpreter lock while sleeping. The game's
// frame delays are shortened at high frame rates (threadSleepMs).
void Thread_sleep(VM& vm, Value* args, Value* result) {
    bool shown = g_displayShown && g_displayShown();
    vm.sleepMs(threadSleepMs(args[0].j, shown, Platform::targetFps()));
}

// yield:()V -- gives the interpreter lock up for one turn.
void Thread_yield(VM& vm, Value* args, Value* result) {
    vm.sleepMs(0);
}

const NativeRow kThreadNatives[] = {
    {"java/lang/Thread.<init>:(Ljava/lang/Runnable;)V", Thread_init},
    {"java/lang/Thread.sleep:(J)V", Thread_sleep},
    {"java/lang/Thread.start:()V", Thread_start},
    {"java/lang/Thread.yield:()V", Thread_yield},
};

}  // namespace

void registerThread(VM& vm) { addNatives(vm, kThreadNatives); }

}  // namespace vt
