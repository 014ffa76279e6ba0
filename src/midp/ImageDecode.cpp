// Decoding of image file bytes through stb_image into 0xAARRGGBB pixels.
#include "ImageDecode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <utility>

namespace vt {

bool hasOverlongJpegHuffmanTable(const uint8_t* data, size_t size) {
    size_t first = 0;
    while (first < size && data[first] == 0xFF) ++first;
    // The SOI marker must follow at least one FF fill byte: FF D8 gives first = 1, FF FF D8 gives
    // first = 2, and D8 alone gives first = 0 and is refused.
    if (first == 0 || first >= size || data[first] != 0xD8) return false;  // not a JPEG
    auto byte = [&](size_t at) -> unsigned { return at < size ? data[at] : 0u; };
    for (size_t i = first; i + 1 < size; ++i) {
        if (data[i] != 0xFF || data[i + 1] != 0xC4) continue;
        // The segment length includes its own two length bytes, so 2 is subtracted; left is what
        // remains for the tables in this segment.
        long left = long(byte(i + 2) << 8 | byte(i + 3)) - 2;
        size_t at = i + 4;
        while (left > 0 && at < size) {
            unsigned codes = 0;
            // The 16 bytes after the class/id byte count the codes of each length from 1 to 16;
            // their sum is the number of symbol bytes that follow.
            for (size_t k = 1; k <= 16; ++k) codes += byte(at + k);
            if (codes > 256) return true;
            // Each table is 1 class/id byte, 16 counts and then the symbols. For example, counts
            // summing to 12 advance 29 bytes.
            at += 17 + codes;
            left -= long(17 + codes);
        }
    }
    return false;
}

bool hasUnsafePnmHeader(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6')) return false;
    // Reads the header the way the decoder does: a byte past the end is 0 and
    // the last byte of the data is never taken as a digit.
    size_t pos = 2;
    auto atEnd = [&] { return pos >= size; };
    auto next = [&] { return pos < size ? data[pos++] : uint8_t(0); };
    auto space = [](uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    uint8_t c = next();
    for (int field = 0; field < 3; ++field) {  // width, height, largest sample value
        for (;;) {
            while (!atEnd() && space(c)) c = next();
            // A '#' starts a comment that runs to the line end; the loop repeats so whitespace and
            // comments may alternate before a number.
            if (atEnd() || c != '#') break;
            while (!atEnd() && c != '\n' && c != '\r') c = next();
        }
        int64_t value = 0;
        while (!atEnd() && c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            // The check runs after each digit, so value stays at most INT_MAX * 10 + 9 and int64_t
            // cannot overflow.
            if (value > INT_MAX) return true;
            c = next();
        }
        // Only the third field's value is compared with 255; width and height are checked only
        // against INT_MAX.
        if (field == 2) return value > 255;  // 16-bit samples
    }
    return false;
}

bool hasOversizedPngData(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    // At least 8 bytes must remain so the length and type can be read.
    for (size_t pos = 8; size - pos >= 8;) {  // chunk: length, type, data, CRC
        const uint64_t length = be32(pos);
        const size_t body = pos + 8;
        // The length is compared with the bytes after the 8-byte chunk header, without the 4-byte
        // CRC.
        if (std::memcmp(data + pos + 4, "IDAT", 4) == 0 && length > size - body) return true;
        // The length is 64-bit, so adding 4 cannot wrap. Passing this check keeps the next pos at
        // or below size.
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0 || length + 4 > size - body) break;
        pos = body + size_t(length) + 4;
    }
    return false;
}

bool isPngOrJpeg(const uint8_t* data, size_t size) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return true;
    size_t at = 0;
    while (at < size && data[at] == 0xFF) ++at;
    return at > 0 && at < size && data[at] == 0xD8;
}

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out) {
    // stb_image takes an int length, so larger inputs are refused before the cast below.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    if (!isPngOrJpeg(data, size)) return false;
    const int len = static_cast<int>(size);
    if (hasOverlongJpegHuffmanTable(data, size) || hasUnsafePnmHeader(data, size) ||
        hasOversizedPngData(data, size))
        return false;

    // Read the header alone first: the size it declares decides whether we
    // decode at all.
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return false;
    if (w < 1 || h < 1 || w > kMaxImageDimension || h > kMaxImageDimension) return false;

    int dw = 0, dh = 0;
    // Asking for 4 channels yields RGBA bytes whatever comp reports.
    stbi_uc* rgba = stbi_load_from_memory(data, len, &dw, &dh, &comp, 4);
    if (!rgba) return false;
    // This keeps the pixel count tied to the header size that was bound-checked above, at most
    // 4096 * 4096 pixels.
    if (dw != w || dh != h) {
        stbi_image_free(rgba);
        return false;
    }

    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        // For example, R=12 G=34 B=56 A=FF (hex) becomes 0xFF123456.
        pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    stbi_image_free(rgba);

    // out is written only here, after every check has passed.
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace vt
