// Test helper: a started VM on a class directory, with the main thread's
// context current under the interpreter lock, and static calls into it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "VM.h"

namespace vt::test {

class InterpSession {
public:
    VM vm;
    ThreadCtx ctx{1};

    explicit InterpSession(const std::string& classDir) {
        vm.init(classDir);
        vm.nextThreadId = 2;
        vm.threads.push_back(&ctx);
        vm.mainCtx = &ctx;
        vm.mainThreadId = SDL_ThreadID();
        vm.gilLock();
    }

    ~InterpSession() {
        tctx = nullptr;
        vm.gilUnlock();
    }

    Method* method(const std::string& cls, const std::string& key) {
        return vm.mustMethod(vm.mustClass(cls), key);
    }

    // Calls a static method. Returns its result; when it throws, `thrown`
    // (if given) receives describeThrowable of the exception, which is
    // otherwise a test failure.
    Value call(const std::string& cls, const std::string& key, std::vector<Value> args = {},
               std::string* thrown = nullptr) {
        Value result{};
        args.resize(args.size() + 1);  // never an empty block
        try {
            vm.invoke(method(cls, key), args.data(), &result);
        } catch (const JavaThrow& t) {
            if (!thrown) ADD_FAILURE() << cls << "." << key << " threw " << describeThrowable(vm, t.ex);
            else *thrown = describeThrowable(vm, t.ex);
        }
        return result;
    }

    // describeThrowable of what the call throws, or "" when it returns.
    std::string thrownBy(const std::string& cls, const std::string& key, std::vector<Value> args = {}) {
        std::string thrown;
        call(cls, key, std::move(args), &thrown);
        return thrown;
    }
};

}  // namespace vt::test
