#include "engine/gfx/Bitmap.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bitmap, SurvivesPngAndScalesSvg)
{
    // Plain rows, rows like the one above and noisy rows, so that each way of filtering a row is taken.
    Bitmap bitmap(17, 9, {10, 20, 30, 40});
    bitmap.At(2, 1) = {255, 0, 0, 255};
    std::uint32_t noise = 1;
    for (int y = 3; y < bitmap.Height(); y += 2)
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            noise = noise * 1664525 + 1013904223;
            bitmap.At(x, y) = {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                               static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 28)};
            bitmap.At(x, y - 1) = y == 5 ? bitmap.At(x, y - 2) : Pixel{static_cast<std::uint8_t>(x * 15), 0, 0, 255};
        }
    EXPECT_EQ(Bitmap::Decode(bitmap.EncodePng(), "test").Pixels(), bitmap.Pixels());
    EXPECT_EQ(Bitmap::Decode(Bitmap(1, 1).EncodePng(), "test").Pixels(), Bitmap(1, 1).Pixels());

    const Bitmap drawn = Bitmap::DecodeSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="4" height="4" fill="#f00"/></svg>)",
        2, "test");
    ASSERT_EQ(std::pair(drawn.Width(), drawn.Height()), std::pair(16, 8));
    EXPECT_EQ(drawn.At(6, 6), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(drawn.At(12, 6).A, 0);
}

TEST(Bitmap, CorruptBytesAreAnErrorThatNamesTheFile)
{
    const std::string png = Bitmap(32, 32, {1, 2, 3, 4}).EncodePng();
    for (const std::string& bytes :
         {std::string(), std::string("text"), png.substr(0, png.size() / 2), std::string("\xff\xd8\xff\xe0 junk")})
        EXPECT_THAT([&] { Bitmap::Decode(bytes, "art/hero.png"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("art/hero.png")));
}

TEST(Bitmap, ShrinkingDoesNotDarkenTransparentEdges)
{
    Bitmap bitmap(2, 1);
    bitmap.At(0, 0) = {200, 100, 0, 255};
    EXPECT_EQ(bitmap.Resized(1, 1).At(0, 0), (Pixel{200, 100, 0, 128}));
}
