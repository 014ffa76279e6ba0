// Game threads: Thread.start makes a detached SDL thread ("VT_JavaThread",
// 2 MiB host stack) that runs the target's run() under the interpreter lock
// on a value stack of its own.
#include <SDL.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "VM.h"
#include "boot_log.h"

namespace vt {

namespace {

constexpr size_t kHostStackBytes = 0x200000;

// What the host thread is started with. Owned by the new thread.
struct ThreadStart {
    VM* vm;
    ThreadObj* thread;    // in vm->roots until the thread ends
    uint32_t id;          // taken from nextThreadId at start, so ids follow start order
};

template <class T>
void eraseOne(std::vector<T>& items, T item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
}

// Runs run() of the target; every way out of it ends only this thread.
void runTarget(VM& vm, ThreadObj* thread, uint32_t id) {
    try {
        if (thread->target) vm.invokeVirtual(thread->target, "run:()V", nullptr, 0, nullptr);
        boot_log("[Thread %u] Execução de run() finalizada normalmente.\n", id);
    } catch (const JavaThrow& thrown) {
        boot_log("[Thread %u] Exceção Java não tratada: %s\n", id, describeThrowable(vm, thrown.ex).c_str());
    } catch (const std::exception& e) {
        boot_log("[Thread %u] std::exception em thread: %s\n", id, e.what());
    } catch (...) {
        boot_log("[Thread %u] Exceção desconhecida em thread!\n", id);
    }
}

// Host entry of a started thread.
int SDLCALL javaThreadRunner(void* data) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(data));
    VM& vm = *start->vm;
    ThreadObj* thread = start->thread;
    boot_log("[Thread] Iniciando execução de thread secundária J2ME...\n");

    vm.gilLock();
    {
        // The context lives while the thread runs Java code; the collector
        // scans its stack through vm.threads.
        ThreadCtx ctx(start->id);
        tctx = &ctx;
        vm.threads.push_back(&ctx);
        Object* target = thread->target;
        boot_log("[Thread %u] GIL obtida, executando runnable: %s\n", ctx.id,
                 target ? target->cls->name.c_str() : "null");

        runTarget(vm, thread, ctx.id);

        eraseOne(vm.threads, &ctx);
        eraseOne(vm.roots, static_cast<Object*>(thread));
        tctx = nullptr;
        vm.gilUnlock();
    }
    boot_log("[Thread] Thread secundária encerrada.\n");
    // The last use of the VM: after this it may be destroyed.
    vm.hostThreads--;
    return 0;
}

}  // namespace

void VM::startThread(ThreadObj* thread) {
    if (thread->started) throwNew("java/lang/IllegalStateException", "");
    thread->started = true;
    // Keeps the thread object and its target alive while the thread runs.
    roots.push_back(thread);
    Object* target = thread->target;
    boot_log("[startThread] Criando thread nativa SDL para runnable=%p (%s)...\n", static_cast<void*>(target),
             target ? target->cls->name.c_str() : "none");

    auto* start = new ThreadStart{this, thread, uint32_t(nextThreadId++)};
    hostThreads++;
    SDL_Thread* host = SDL_CreateThreadWithStackSize(javaThreadRunner, "VT_JavaThread", kHostStackBytes, start);
    if (!host) host = SDL_CreateThread(javaThreadRunner, "VT_JavaThread", start);
    if (!host) {
        hostThreads--;
        delete start;
        std::string error = SDL_GetError();
        boot_log("[startThread] ERRO FATAL ao criar thread SDL: %s\n", error.c_str());
        fatal("Falha ao criar thread: " + error);
    }
    // Nobody joins it. It cannot run Java code before this thread gives the
    // lock up.
    SDL_DetachThread(host);
    boot_log("[startThread] Thread SDL criada e desanexada com sucesso!\n");
}

}  // namespace vt
