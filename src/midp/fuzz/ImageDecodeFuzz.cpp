// libFuzzer target: arbitrary bytes through the image decoder (PNG and JPEG; other formats are refused up front).
//
// Oracle: a decode that succeeds yields a size inside the accepted bound and
// exactly width × height pixels; every pixel is read so that a short buffer
// shows up under AddressSanitizer. A decode that fails leaves the output as
// it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vt::DecodedImage out;
    out.width = -7;
    if (!vt::decodeImage(data, size, out)) {
        if (out.width != -7 || out.height != 0 || !out.pixels.empty()) std::abort();
        return 0;
    }
    if (out.width < 1 || out.height < 1 || out.width > vt::kMaxImageDimension ||
        out.height > vt::kMaxImageDimension)
        std::abort();
    if (out.pixels.size() != size_t(out.width) * size_t(out.height)) std::abort();
    uint32_t sum = 0;
    for (uint32_t p : out.pixels) sum ^= p;
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
