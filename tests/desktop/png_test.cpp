#include <gtest/gtest.h>

#include <string_view>

#include "png.hpp"

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

ts::png::Image pattern(int w, int h)
{
    ts::png::Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(),
                            {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), std::uint8_t(255 - x)});
    return img;
}

// Viewers check these too: a checksum that only agrees with our own reader would make unreadable files.
TEST(Png, ChecksumsMatchKnownValues)
{
    EXPECT_EQ(ts::png::crc32(bytes_of("IEND")), 0xae426082u);
    EXPECT_EQ(ts::png::crc32(bytes_of("123456789")), 0xcbf43926u);
    EXPECT_EQ(ts::png::adler32(bytes_of("Wikipedia")), 0x11e60398u);
    EXPECT_EQ(ts::png::adler32({}), 1u);
}

// 300 x 100 RGBA rows are more than one stored block holds.
TEST(Png, RoundTripsAcrossSeveralStoredBlocks)
{
    for (auto [w, h] : {std::pair{1, 1}, std::pair{300, 100}, std::pair{7, 3}}) {
        ts::png::Image img = pattern(w, h);
        std::vector<std::uint8_t> file = ts::png::encode(img);
        std::string error;
        auto back = ts::png::decode(file, error);
        ASSERT_TRUE(back) << w << "x" << h << ": " << error;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, img.rgba);
        EXPECT_EQ(back->at(w - 1, h - 1),
                  (std::uint32_t(std::uint8_t(w - 1)) << 24) | (std::uint32_t(std::uint8_t(h - 1)) << 16) |
                      (std::uint32_t(std::uint8_t((w - 1) ^ (h - 1))) << 8) | std::uint8_t(255 - (w - 1)));
    }
}

TEST(Png, RefusesDamagedFiles)
{
    std::vector<std::uint8_t> good = ts::png::encode(pattern(20, 20));
    struct Case {
        const char* what;
        std::size_t at;
        std::string_view error;
    };
    const Case cases[] = {
        {"signature", 1, "signature"},
        {"header field", 8 + 8 + 2, "CRC"},
        {"pixel byte", good.size() - 40, "CRC"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        bad[c.at] ^= 0x55;
        std::string error;
        EXPECT_FALSE(ts::png::decode(bad, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    EXPECT_FALSE(ts::png::decode(cut, error));
}

} // namespace
