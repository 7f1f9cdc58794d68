#include "engine/gfx/Bitmap.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bitmap, SurvivesPngAndScalesSvg)
{
    Bitmap bitmap(3, 2, {10, 20, 30, 40});
    bitmap.At(2, 1) = {255, 0, 0, 255};
    EXPECT_EQ(Bitmap::Decode(bitmap.EncodePng(), "test").Pixels(), bitmap.Pixels());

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
