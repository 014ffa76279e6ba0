// Error exits of the VM: Java exceptions made by the host (throwNew, npe and
// the interpreter's run-time errors), handler lookup, readable descriptions
// of throwables, and the fatal stop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "Interpreter.h"
#include "boot_log.h"

namespace vt {

std::string methodLabel(const Method* m) {
    return m->owner->name + "." + m->name + m->desc;
}

// Logs the throw with the current thread id, then allocates the exception object without running a
// constructor. Slot 0 is set only for a non-empty message. Otherwise it stays as newInstance left
// it.
Object* newThrowable(VM& vm, const std::string& className, const std::string& message) {
    std::string line = "\n[throwNew] " + className + ": " + message + " (TID=" +
                       std::to_string(currentThreadId()) + ")\n";
    bootLogAppendRaw(line.c_str());
    Instance* ex = vm.newInstance(vm.mustClass(className));
    // Slot 0 is java/lang/Throwable's message; no constructor runs.
    if (!message.empty() && ex->slotCount > 0) ex->slotData[0].ref = vm.newStrUtf8(message);
    return ex;
}

void VM::throwNew(const std::string& className, const std::string& message) {
    // Never returns: the new throwable travels up as a JavaThrow.
    throw JavaThrow{newThrowable(*this, className, message)};
}

// Must be called from inside a catch block: the bare throw rethrows the exception being handled so
// it can be sorted. A JavaThrow passes through unchanged. A bad_alloc becomes a Java
// OutOfMemoryError, whose JavaThrow escapes the inner try. Any other host exception stops the VM.
void raiseHostException(VM& vm, const Method* m) {
    try {
        throw;
    } catch (const JavaThrow&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Making the error may run out of memory too: that one is fatal.
        try {
            vm.throwNew("java/lang/OutOfMemoryError", "");
        } catch (const std::bad_alloc&) {
            VM::fatal("memória esgotada em " + methodLabel(m));
        }
    } catch (const std::exception& e) {
        VM::fatal("exceção do host em " + methodLabel(m) + ": " + e.what());
    } catch (...) {
        VM::fatal("exceção desconhecida do host em " + methodLabel(m));
    }
}

void VM::npe() {
    throwNew("java/lang/NullPointerException", "");
}

// Writes the message to the boot log and to stderr and flushes both streams. It then exits with
// status 2 without running destructors or atexit handlers.
void VM::fatal(const std::string& message) {
    std::string line = "\n[FATAL] " + message + "\n";
    bootLogAppendRaw(line.c_str());
    std::fprintf(stderr, "[FATAL] %s\n", message.c_str());
    std::fflush(stderr);
    std::fflush(stdout);
    // Nothing is unwound: other threads may hold VM state mid-change.
    std::_Exit(2);
}

// Turns the class name into dotted form and appends the message only for plain objects whose slot
// 0 holds a string. For example, it gives "java.lang.ArithmeticException: / by zero".
std::string describeThrowable(VM& vm, Object* throwable) {
    if (!throwable) return "null";
    std::string text = throwable->cls->name;
    for (char& c : text) {
        if (c == '/') c = '.';
    }
    if (throwable->kind == Kind::Plain) {
        if (throwable->slotCount > 0 && asStr(throwable->slotData[0].ref))
            text += ": " + getStrUtf8(throwable->slotData[0].ref);
    }
    return text;
}

// Entries are tried in table order and the first match wins. catchType 0 catches anything. -1
// means no handler in this method.
int32_t findHandler(VM& vm, Method* m, int pc, Object* ex) {
    for (const ExcEntry& h : m->exceptionTable) {
        if (pc < h.startPc || pc >= h.endPc) continue;  // the range is half-open
        if (h.catchType == 0 || vm.isInstance(ex, resolveClassRef(vm, m->owner, h.catchType))) {
            return h.handlerPc;
        }
    }
    return -1;
}

void fatalUnknownOpcode(Method* m, int pc) {
    // If the loader recorded no original opcode at pc, OP_UNKNOWN is reported; if it recorded
    // several, the last one wins.
    int opcode = OP_UNKNOWN;
    for (const auto& [at, original] : m->unknownOpcodes)
        if (at == uint32_t(pc)) opcode = original;
    fatalUnsupported(m, opcode, pc);
}

Object* newNpe(VM& vm) {
    return newThrowable(vm, "java/lang/NullPointerException", "");
}

Object* newClassCast(VM& vm, Object* obj) {
    return newThrowable(vm, "java/lang/ClassCastException", obj->cls->name);
}

Object* newStackOverflow(VM& vm) {
    return newThrowable(vm, "java/lang/Error", "StackOverflow");
}

Object* newDivideByZero(VM& vm) {
    return newThrowable(vm, "java/lang/ArithmeticException", "/ by zero");
}

Object* arrayFault(VM& vm, const Array* a, int32_t index, Method* m, int pc) {
    // A null array raises NullPointerException instead of an index error.
    if (!a) return newNpe(vm);
    std::fprintf(stderr, "[AIOOBE] in %s.%s%s pc=%d: index=%d, length=%d\n", m->owner->name.c_str(),
                 m->name.c_str(), m->desc.c_str(), pc, index, a->length);
    return newThrowable(vm, "java/lang/ArrayIndexOutOfBoundsException", std::to_string(index));
}

void fatalUnsupported(Method* m, int opcode, int pc) {
    VM::fatal("opcode não suportado " + std::to_string(opcode) + " em " + methodLabel(m) +
              " pc=" + std::to_string(pc));
}

void fatalWide(Method* m, int subOpcode) {
    VM::fatal("sub-opcode de wide não suportado " + std::to_string(subOpcode) + " em " + m->owner->name +
              "." + m->name);
}

void fatalBadRet(Method* m, int64_t target) {
    VM::fatal("destino de ret inválido " + std::to_string(target) + " em " + methodLabel(m));
}

// "?" stands in for an object with no class.
void fatalFieldSlot(const Object* obj, int32_t slot) {
    VM::fatal("campo " + std::to_string(slot) + " fora do objeto da classe " +
              (obj->cls ? obj->cls->name : std::string("?")));
}

}  // namespace vt
