// The stb_image decoder compiled into the image fuzz target, so that libFuzzer
// instruments the PNG code itself and not only our wrapper around it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
