// Java strings: UTF-8/UTF-16 conversion, string allocation and interning.
#include "VM.h"

namespace vt {

std::unordered_map<std::u16string, Str*> g_interned;

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t u = text[i];
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() &&
                   text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            // Everything else, lone surrogates included, takes three bytes.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    // Continuation bytes are not validated; a lead byte whose sequence is cut
    // off by the end, a stray continuation byte and 0xF8..0xFF each become one
    // unit of the byte's value. C0 80 decodes to U+0000 (modified UTF-8).
    for (size_t i = 0; i < n;) {
        uint32_t c = b[i];
        if (c < 0x80) {
            out += char16_t(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n) {
            out += char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n) {
            out += char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
            i += 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < n) {
            uint32_t cp = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) |
                          ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
            cp -= 0x10000;
            out += char16_t(0xD800 + ((cp >> 10) & 0x3FF));
            out += char16_t(0xDC00 + (cp & 0x3FF));
            i += 4;
        } else {
            out += char16_t(c);
            i += 1;
        }
    }
    return out;
}

const std::u16string& getStr(Object* obj) {
    static const std::u16string s_empty;
    Str* s = asStr(obj);
    return s ? s->chars : s_empty;
}

std::string getStrUtf8(Object* obj) { return toUtf8(getStr(obj)); }

Str* VM::newStr(std::u16string text) {
    Str* s = newHostObject<Str>(pool, 0);
    s->cls = stringClass;
    s->kind = Kind::String;
    s->chars = std::move(text);
    track(s);  // after the text is in place, so bytes() counts it
    return s;
}

Str* VM::newStrUtf8(std::string_view utf8) { return newStr(fromUtf8(utf8)); }

Str* VM::internStr(const std::u16string& text) {
    auto it = g_interned.find(text);
    if (it != g_interned.end()) return it->second;
    Str* s = newStr(text);
    g_interned.emplace(text, s);
    return s;
}

}  // namespace vt
