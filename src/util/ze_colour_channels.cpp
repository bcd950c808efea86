// ze_colour_channels.cpp - per-pixel channel reversal.
#include "karvo/util/ze_colour_channels.h"

#include <cstddef>
#include <cstring>

namespace {

// Reverses the four channels of each pixel. Each pixel is read whole before
// it is written, so src and dst may be the same buffer; memcpy keeps the
// access free of alignment assumptions.
template <size_t Width>
void reversePixels(size_t pixels, unsigned char* dst, const unsigned char* src) {
    unsigned char pixel[4 * Width];
    for (size_t p = 0; p < pixels; ++p) {
        std::memcpy(pixel, src + p * 4 * Width, sizeof pixel);
        for (size_t c = 0; c < 4; ++c)
            std::memcpy(dst + p * 4 * Width + c * Width, pixel + (3 - c) * Width, Width);
    }
}

} // namespace

extern "C" void ZE_SwapColourChannels(int width, int height, int type, void* dst, const void* src) {
    if (!dst || width <= 0 || height <= 0)
        return;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto* out = static_cast<unsigned char*>(dst);
    const auto* in = static_cast<const unsigned char*>(src ? src : dst);
    switch (type) {
    case 5120: // signed byte
    case 5121: // unsigned byte
        reversePixels<1>(pixels, out, in);
        break;
    case 5122: // signed short
    case 5123: // unsigned short
        reversePixels<2>(pixels, out, in);
        break;
    case 5124: // signed int
    case 5125: // unsigned int
    case 5126: // float
        reversePixels<4>(pixels, out, in);
        break;
    default:
        break;
    }
}
