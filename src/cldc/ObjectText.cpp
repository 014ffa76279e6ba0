// The text an object stands for when printed or appended.
#include "ObjectText.h"

namespace vt {

std::u16string objectText(VM& vm, Object* obj) {
    if (!obj) return u"null";
    if (Str* s = asStr(obj)) return s->chars;
    Value text{};
    vm.invokeVirtual(obj, "toString:()Ljava/lang/String;", nullptr, 0, &text);
    return getStr(text.ref);
}

}  // namespace vt
