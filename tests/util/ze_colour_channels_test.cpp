// The colour channel reversal.
#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/util/ze_colour_channels.h"

namespace {

// A 2x1 image of the given channel width, pixel p channel c holding 10p+c+1,
// starting one byte into the storage so that nothing is aligned.
std::vector<unsigned char> image(size_t width) {
    // One leading byte plus two pixels of four channels each; for width 2 that is 1 + 16 = 17
    // bytes.
    std::vector<unsigned char> bytes(1 + 8 * width);
    for (size_t p = 0; p < 2; ++p)
        for (size_t c = 0; c < 4; ++c)
            for (size_t b = 0; b < width; ++b)
                bytes[1 + (p * 4 + c) * width + b] =
                    static_cast<unsigned char>(b == 0 ? 10 * p + c + 1 : 0xA0 + b);
    // Only a channel's first byte carries its distinct value; the others hold 0xA0 + b, so the
    // comparison also checks that bytes inside a channel keep their order.
    return bytes;
}

} // namespace

TEST(ZeSwapColourChannelsTest, ReversesEachPixelByChannelWidth) {
    const struct {
        int type;
        size_t width;
    } cases[] = {{5120, 1}, {5121, 1}, {5122, 2}, {5123, 2}, {5124, 4}, {5125, 4}, {5126, 4}};
    for (const auto& c : cases) {
        std::vector<unsigned char> src = image(c.width), dst(src.size(), 0xEE);
        // Both buffers start one byte in, so the untouched dst[0] (still 0xEE) shows nothing is
        // written before the start.
        ZE_SwapColourChannels(2, 1, c.type, dst.data() + 1, src.data() + 1);
        for (size_t p = 0; p < 2; ++p)
            for (size_t ch = 0; ch < 4; ++ch)
                EXPECT_EQ(0, std::memcmp(&dst[1 + (p * 4 + ch) * c.width],
                                         &src[1 + (p * 4 + 3 - ch) * c.width], c.width))
                    << "type " << c.type << " pixel " << p << " channel " << ch;
        EXPECT_EQ(dst[0], 0xEE) << c.type;

        std::vector<unsigned char> inPlace = src;
        // A null source reverses the destination in place, and the result must match the
        // two-buffer result.
        ZE_SwapColourChannels(2, 1, c.type, inPlace.data() + 1, nullptr);
        EXPECT_TRUE(std::equal(inPlace.begin() + 1, inPlace.end(), dst.begin() + 1))
            << "in place, type " << c.type;
        // Passing the same buffer as source and destination also works in place, and a second
        // reversal restores the image.
        ZE_SwapColourChannels(2, 1, c.type, inPlace.data() + 1, inPlace.data() + 1);
        EXPECT_EQ(inPlace, src) << "twice restores, type " << c.type;
    }
}

TEST(ZeSwapColourChannelsTest, OneBytePixelAndIgnoredInput) {
    unsigned char pixel[4] = {1, 2, 3, 4};
    ZE_SwapColourChannels(1, 1, 5121, pixel, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(pixel, pixel + 4),
              (std::vector<unsigned char>{4, 3, 2, 1}));
    const struct {
        int width, height, type;
    } ignored[] = {{1, 1, 5127}, {1, 1, 5119}, {0, 1, 5121}, {1, 0, 5121}, {-1, -1, 5121}};
    for (const auto& c : ignored) {
        unsigned char buffer[4] = {1, 2, 3, 4};
        ZE_SwapColourChannels(c.width, c.height, c.type, buffer, nullptr);
        EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4),
                  (std::vector<unsigned char>{1, 2, 3, 4}))
            << c.width << "x" << c.height << " type " << c.type;
    }
    // A null destination with a source given must simply return.
    ZE_SwapColourChannels(1, 1, 5121, nullptr, pixel);
}
