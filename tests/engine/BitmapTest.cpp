/*
 * Sends pictures built in memory through Bitmap's PNG and packed formats and compares what comes
 * back, and decodes SVG and WebP from literals. Damaged input must fail with an error that holds
 * the name given to Decode, while ReadSize answers nullopt when it finds no usable size. Gradients
 * and Noise supply the packed tests with pictures that call for different filters and cover alpha
 * from none to whole.
 */
#include "engine/gfx/Bitmap.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bitmap, SurvivesPngAndScalesSvg)
{
    // Plain rows, rows like the one above and noisy rows, so that each way of filtering a row is taken.
    Bitmap bitmap(17, 9, {10, 20, 30, 40});
    bitmap.At(2, 1) = {255, 0, 0, 255};
    // A fixed seed and unsigned arithmetic that wraps around give the same noise on each run. The
    // colours come from the high bits, as the low bits of such a generator repeat after a few
    // steps.
    std::uint32_t noise = 1;
    for (int y = 3; y < bitmap.Height(); y += 2)
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            noise = noise * 1664525 + 1013904223;
            bitmap.At(x, y) = {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                               static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 28)};
            // The noise fills rows 3, 5 and 7, and each round also sets the row above. Row 4
            // copies row 3, which the round before has filled, while rows 2 and 6 get a red ramp.
            bitmap.At(x, y - 1) = y == 5 ? bitmap.At(x, y - 2) : Pixel{static_cast<std::uint8_t>(x * 15), 0, 0, 255};
        }
    EXPECT_EQ(Bitmap::Decode(bitmap.EncodePng(), "test").Pixels(), bitmap.Pixels());
    EXPECT_EQ(Bitmap::Decode(Bitmap(1, 1).EncodePng(), "test").Pixels(), Bitmap(1, 1).Pixels());

    const Bitmap drawn = Bitmap::DecodeSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="4" height="4" fill="#f00"/></svg>)",
        2, "test");
    // The scale of 2 turns 8 by 4 into 16 by 8. Pixel (6, 6) then lies at 3 across in the drawing,
    // inside the red square, and (12, 6) at 6 across, outside it.
    ASSERT_EQ(std::pair(drawn.Width(), drawn.Height()), std::pair(16, 8));
    EXPECT_EQ(drawn.At(6, 6), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(drawn.At(12, 6).A, 0);
}

TEST(Bitmap, CorruptBytesAreAnErrorThatNamesTheFile)
{
    const std::string png = Bitmap(32, 32, {1, 2, 3, 4}).EncodePng();
    // Nothing at all, no known format, a PNG cut in half, and the opening bytes of a JPEG with
    // junk behind them.
    for (const std::string& bytes :
         {std::string(), std::string("text"), png.substr(0, png.size() / 2), std::string("\xff\xd8\xff\xe0 junk")})
        EXPECT_THAT([&] { Bitmap::Decode(bytes, "art/hero.png"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("art/hero.png")));
}

TEST(Bitmap, ShrinkingDoesNotDarkenTransparentEdges)
{
    Bitmap bitmap(2, 1);
    bitmap.At(0, 0) = {200, 100, 0, 255};
    // The second pixel is transparent black. A plain average would give 100, 50, 0; weighting the
    // colours by alpha keeps 200, 100, 0, and only the alpha halves, from 255 to 128 after
    // rounding.
    EXPECT_EQ(bitmap.Resized(1, 1).At(0, 0), (Pixel{200, 100, 0, 128}));
}

TEST(Bitmap, ReadsTheSizeFromAPngOrWebPHeaderAsDecodingFindsIt)
{
    const auto bytesOf = [](std::string_view hex) {
        std::string bytes;
        for (std::size_t at = 0; at < hex.size(); at += 2)
            bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
        return bytes;
    };
    // Five by three: lossless, lossy, and lossy with alpha (an extended header before the picture).
    const std::string webps[] = {
        bytesOf("524946461c000000574542505650384c0f0000002f048000000710d1fffe0722a2ff0100"),
        bytesOf("524946463a00000057454250565038202e0000009001009d012a0500030001402625a00274ba00039800fefb55e3ffa5c1"
                "ffd2e0ffe9707fe9707f1bb2ce1ba40000"),
        bytesOf("524946466000000057454250565038580a00000010000000040000020000414c50480a000000010750c088084444ff0356"
                "50382030000000d001009d012a0500030001402625a00274ba01f80003b000fef2eb7ffcd815cd73eff7ffd2e0fd2e0fd2e0"
                "ffd2900000"),
    };
    for (const std::string& bytes : {webps[0], webps[1], webps[2], Bitmap(5, 3).EncodePng()})
    {
        const Bitmap decoded = Bitmap::Decode(bytes, "test");
        EXPECT_EQ(std::pair(decoded.Width(), decoded.Height()), std::pair(5, 3));
        EXPECT_EQ(Bitmap::ReadSize(bytes), std::pair(5, 3));
    }

    std::string huge = Bitmap(1, 1).EncodePng();
    // The width is the big-endian number at byte 16 of a PNG, after the signature and the first
    // chunk's length and type. Setting its top byte turns 1 into 16777217.
    huge[16] = 1; // 16 million pixels wide
    // Twenty bytes of the WebP end just before its picture header, and twenty of the PNG hold the
    // width but not the height.
    for (const std::string& bytes : {std::string(), webps[0].substr(0, 20), Bitmap(5, 3).EncodePng().substr(0, 20),
                                     huge, std::string("\xff\xd8\xff\xe0 a JPEG file's header gives no size here")})
        EXPECT_EQ(Bitmap::ReadSize(bytes), std::nullopt) << bytes.size();
}

namespace
{
// Seventeen pixels wide, so that rows do not split evenly into groups of four.
Bitmap Gradients()
{
    // The top row has alpha 0 and the rows below go from 225 down to 105, so premultiplying
    // changes colours in each row and none is fully opaque.
    Bitmap bitmap(17, 6);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.At(x, y) = {static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(200 - x * 9),
                               static_cast<std::uint8_t>(y * 40), static_cast<std::uint8_t>(y == 0 ? 0 : 255 - y * 30)};
    return bitmap;
}

Bitmap Noise()
{
    Bitmap bitmap(17, 6);
    std::uint32_t noise = 7;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            // Odd rows are opaque, which gives the test below pixels whose colours must survive
            // exactly; even rows take their alpha from the noise.
            noise = noise * 1664525 + 1013904223;
            bitmap.At(x, y) = {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                               static_cast<std::uint8_t>(noise >> 8), y % 2 ? std::uint8_t{255} : std::uint8_t(noise)};
        }
    return bitmap;
}
} // namespace

TEST(Bitmap, PackedPixelsDecodeAsTexturesDrawThePicture)
{
    // The gradients compress best with each pixel less the one before it, the noise as it is.
    for (const auto& [bitmap, filter] : {std::pair(Gradients(), 1), std::pair(Noise(), 0)})
    {
        const std::string packed = bitmap.EncodePixels();
        EXPECT_EQ(packed[4], filter);
        EXPECT_EQ(Bitmap::ReadSize(packed), std::pair(17, 6));
        const std::string png = bitmap.EncodePng();
        // The PNG keeps straight colours and is premultiplied only while decoding, so it serves as
        // the reference for the packed form.
        EXPECT_EQ(Bitmap::Decode(packed, "test", Bitmap::Alpha::Premultiplied).Pixels(),
                  Bitmap::Decode(png, "test", Bitmap::Alpha::Premultiplied).Pixels());

        // Straight colours come back where premultiplying kept them, as where alpha is whole.
        const Bitmap straight = Bitmap::Decode(packed, "test");
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
            {
                const Pixel original = bitmap.At(x, y);
                const Pixel decoded = straight.At(x, y);
                EXPECT_EQ(decoded.A, original.A);
                // Premultiplied colours are rounded to whole bytes, so for alpha between the
                // extremes only the alpha itself is compared.
                if (original.A == 255)
                    EXPECT_EQ(decoded, original) << x << ", " << y;
                // Multiplying by an alpha of 0 wipes the colour, so the top row of the gradients
                // comes back as all zeros and not as it was drawn.
                if (original.A == 0)
                    EXPECT_EQ(decoded, Pixel{}) << x << ", " << y;
            }
    }
}

TEST(Bitmap, DamagedPackedPixelsAreAnErrorThatNamesTheFile)
{
    // The cases below rely on this layout: a signature of four bytes, the filter at 4, a flag at
    // 6, the width at 8 and the height at 12, both little-endian, and the compressed frame from
    // 16.
    const std::string packed = Gradients().EncodePixels();
    // Overwrites in place and keeps the length, so the named damage is the only change.
    // Replacements with zero bytes are passed with an explicit length, since a plain literal would
    // end at its first zero.
    const auto with = [&](std::size_t at, std::string_view bytes) {
        std::string changed = packed;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    const struct
    {
        const char* Damage;
        std::string Bytes;
    } cases[] = {
        {"only the signature", packed.substr(0, 4)},
        {"cut inside the header", packed.substr(0, 15)},
        {"no frame", packed.substr(0, 16)},
        {"cut inside the frame", packed.substr(0, packed.size() - 9)},
        {"a byte short", packed.substr(0, packed.size() - 1)},
        {"bytes after the frame", packed + "more"},
        {"an unknown filter", with(4, "\x07")},
        {"a flag that this version does not know", with(6, "\x01")},
        {"a wider picture in the header", with(8, std::string("\x12\0\0\0", 4))},
        {"a narrower picture in the header", with(8, std::string("\x10\0\0\0", 4))},
        {"a side that overflows", with(8, "\xff\xff\xff\xff")},
        {"a side too large", with(12, std::string("\0\0\x01\0", 4))},
        {"no pixels", with(12, std::string("\0\0\0\0", 4))},
        {"a frame of another size", packed.substr(0, 16) + Bitmap(5, 3).EncodePixels().substr(16)},
        {"a changed pixel", with(packed.size() - 8, "\x5a")},
        {"no frame but its signature", packed.substr(0, 20)},
    };
    // The true width is 17, so 18 and 16 each disagree with the frame by one column, and the
    // height of 65536 is refused as too large. The frame of a 5 by 3 picture is sound in itself
    // but does not fill the 17 by 6 that the header promises.
    for (const auto& [damage, bytes] : cases)
        EXPECT_THAT([&] { Bitmap::Decode(bytes, "art/hero.pixels", Bitmap::Alpha::Premultiplied); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("art/hero.pixels is not a readable image")))
            << damage;
    // The size is checked even when only the header is read, and fifteen bytes are one short of a
    // whole header.
    EXPECT_EQ(Bitmap::ReadSize(with(8, "\xff\xff\xff\xff")), std::nullopt);
    EXPECT_EQ(Bitmap::ReadSize(packed.substr(0, 15)), std::nullopt);
}
