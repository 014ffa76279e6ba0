// vt-exec: a developer tool that runs one class's static main on the VM,
// without window or audio, printing what the program prints.
//
//   vt-exec CLASS [CLASS_DIR]
//
// CLASS is an internal name ("conf/LangCore") or a dotted one ("conf.LangCore");
// CLASS_DIR is the class directory (the current directory when absent).
// main([Ljava/lang/String;)V runs with an empty array, on the main thread's
// context, holding the interpreter lock, as the game program runs the MIDlet.
//
// Exit status, as the game program's:
//   0  main returned normally
//   1  start-up failure: bad arguments, no such class, no static main, or a
//      Java exception leaving main (reported on standard error as
//      "[vt-exec] Exceção Java não tratada: java.lang.Foo: message")
//   2  fatal VM error ("[FATAL] ..." on standard error)
//
// With VT_GC_STATS set in the environment, a last line on standard error
// gives the collector's count and pause times.
//
// Game threads (java.lang.Thread) run as in the game program. When main ends,
// vt-exec waits, as a Java VM does, for the threads main started, handing the
// interpreter lock over every millisecond, but at most kThreadWaitMs: threads
// still running then are abandoned, as the game program abandons them at
// shutdown, and the process ends without destroying the VM under them (a
// line on standard error says so; the exit status stays main's).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "VM.h"

namespace {

constexpr const char* kMainKey = "main:([Ljava/lang/String;)V";
constexpr int kThreadWaitMs = 10000;

std::string internalName(std::string name) {
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

std::string classDir(const char* arg) {
    std::string dir = arg ? arg : "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir == "." ? "" : dir;
}

// Runs main under the lock; returns the process exit status.
int runMain(vt::VM& vm, const std::string& className) {
    vt::ClassInfo* cls = vm.findClass(className);
    if (!cls || cls->isBuiltin) {
        std::fprintf(stderr, "[vt-exec] classe não encontrada: %s\n", className.c_str());
        return 1;
    }
    auto it = cls->methodMap.find(kMainKey);
    if (it == cls->methodMap.end() || !it->second->isStatic) {
        std::fprintf(stderr, "[vt-exec] %s não tem static main(String[])\n", className.c_str());
        return 1;
    }
    try {
        vm.initClass(cls);
        vt::Value arg = vt::Value::ofRef(vm.newRefArray(0));
        vm.invoke(it->second, &arg, nullptr);
    } catch (const vt::JavaThrow& thrown) {
        std::fflush(stdout);
        std::fprintf(stderr, "[vt-exec] Exceção Java não tratada: %s\n",
                     vt::describeThrowable(vm, thrown.ex).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "[vt-exec] erro: %s\n", e.what());
        return 1;
    }
    return 0;
}

// With the lock held and the main context current: lets the game threads run
// until none is left or the time is up. True when none is left.
bool awaitGameThreads(vt::VM& vm) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kThreadWaitMs);
    while (vm.hostThreads > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        vm.sleepMs(1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: vt-exec CLASSE [DIRETORIO_DE_CLASSES]\n");
        return 1;
    }
    vt::VM vm;
    vm.init(classDir(argc == 3 ? argv[2] : nullptr));

    vt::ThreadCtx mainCtx(uint32_t(vm.nextThreadId++));
    vm.threads.push_back(&mainCtx);
    vm.mainCtx = &mainCtx;
    vm.mainThreadId = SDL_ThreadID();
    vm.gilLock();  // makes mainCtx current
    int status = runMain(vm, internalName(argv[1]));
    if (!awaitGameThreads(vm)) {
        // The lock stays held, so the abandoned threads never run again.
        std::fflush(stdout);
        std::fprintf(stderr, "[vt-exec] threads Java ainda em execução após %d ms; abandonadas\n", kThreadWaitMs);
        std::fflush(stderr);
        std::_Exit(status);
    }
    vt::tctx = nullptr;
    vm.gilUnlock();
    std::fflush(stdout);
    if (std::getenv("VT_GC_STATS")) {
        std::fprintf(stderr, "[vt-exec] GC: %llu coletas, pausa maxima %.3f ms, total %.3f ms"
                     " (CPU: maxima %.3f ms, total %.3f ms)\n",
                     (unsigned long long)vm.gcCount, double(vm.gcLongestPauseUs) / 1000.0,
                     double(vm.gcTotalPauseUs) / 1000.0, double(vm.gcLongestPauseCpuUs) / 1000.0,
                     double(vm.gcTotalPauseCpuUs) / 1000.0);
    }
    return status;
}
