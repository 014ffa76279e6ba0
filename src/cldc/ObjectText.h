// The text an object stands for when println prints it or
// StringBuffer.append(Object) appends it.
#pragma once

#include <string>

#include "VM.h"

namespace vt {

// "null" for null, a String's own text, otherwise the result of the object's
// virtual toString:()Ljava/lang/String; (empty when that returns null).
// May run Java code, and so may collect: callers keep what they need
// reachable (an argument slot of the calling frame is).
std::u16string objectText(VM& vm, Object* obj);

}  // namespace vt
