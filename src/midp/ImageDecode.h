// Decoding of PNG and JPEG file bytes into 0xAARRGGBB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

// Largest width or height accepted. The game's pictures are a few hundred
// pixels at most; the bound keeps a hostile header from making us allocate
// gigabytes.
constexpr int32_t kMaxImageDimension = 4096;

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // row-major, stride = width
};

// Decodes `size` bytes. Returns false, leaving `out` untouched, when the bytes
// are not a PNG or JPEG image stb_image can read, or when the header declares
// a width or height above kMaxImageDimension (checked before any pixel memory
// is taken).
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out);

// True when the bytes start as a PNG (its 8-byte signature) or a JPEG (a
// start-of-image marker, FF D8, after any FF fill bytes, as the decoder reads
// it). These are the formats MIDP games ship; decodeImage refuses the others
// stb_image would read (BMP, GIF, TGA, PSD, PIC, PNM, HDR), whose decoders
// are a needless risk: a TGA header alone, 18 bytes, makes it fill a
// 4096 x 4096 image.
bool isPngOrJpeg(const uint8_t* data, size_t size);

// True for JPEG data with a Huffman table (DHT) that declares more than 256
// codes; decodeImage refuses it. The packaged stb_image (2.27) does not check
// that total and writes past its code tables. Every FF C4 pair in the data is
// read as a table header, a superset of the ones the decoder's own marker
// scan can land on; bytes past the end count as 0, as they do there.
bool hasOverlongJpegHuffmanTable(const uint8_t* data, size_t size);

// True for binary PGM/PPM data ("P5"/"P6") that the packaged stb_image
// mishandles; decodeImage refuses it: a width, height or largest sample value
// that does not fit an int (read without a bound: signed overflow), or a
// largest sample value above 255 (16-bit samples are converted with the wrong
// channel count and read past the decoded buffer).
bool hasUnsafePnmHeader(const uint8_t* data, size_t size);

// True for PNG data with an image-data (IDAT) chunk whose declared length runs
// past the end of the data; decodeImage refuses it. The decoder would fail on
// it anyway, but only after growing its buffer to the declared length (up to
// 2 GiB).
bool hasOversizedPngData(const uint8_t* data, size_t size);

}  // namespace vt
