/*
 * Renders into a screen of 2 by 2 pixels and compares screenshots with exact colours. A test adds
 * a pass that draws a texture or a shader it holds by reference, so replacing or updating that
 * object changes the next screenshot. Along the way the tests check how many bytes a texture holds
 * before and after it is drawn or hit-tested, that damaged pictures are logged and drawn clear,
 * and that linked programs are kept in files and reused. One test must begin before there is a
 * graphics context.
 */
#include "engine/gfx/Renderer.h"

#include "engine/gfx/GeometryBuffer.h"
#include "engine/gfx/Gpu.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/io/Files.h"
#include "engine/io/Package.h"
#include "engine/platform/Application.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Log.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

namespace
{

// Draws the texture over the whole screen with a single triangle, whose corners at 3 lie far
// enough out to cover the square from -1 to 1. The uv flips y: the top edge, at 1, gives 0, so the
// picture's first row is on top. The shader and the buffer are made on the first call, which
// therefore needs a graphics context.
void DrawOverScreen(Texture& texture)
{
    static Shader sShader("test",
                          "layout(location = 0) in vec2 point; out vec2 uv;"
                          "void main() { uv = vec2(.5, -.5) * point + .5; gl_Position = vec4(point, 0, 1); }",
                          "in vec2 uv; uniform sampler2D picture; out vec4 color;"
                          "void main() { color = texture(picture, uv); }");
    static GeometryBuffer sTriangle(sizeof(Vec2), {{VertexAttribute::Kind::Float, 2, 0}});
    sTriangle.Upload(std::vector<Vec2>{{-1, -1}, {3, -1}, {-1, 3}}, std::vector<uint32_t>{0, 1, 2});
    sShader.Use();
    texture.Bind();
    sTriangle.Draw();
}

} // namespace

TEST(Renderer, UpdatesScreenshotsAndCapturesAllKeepTheTopRowOnTop)
{
    constexpr Pixel kBlack{0, 0, 0, 255};
    constexpr Pixel kGrey{128, 128, 128, 255};
    Screen::Instance().SetSize(2, 2);
    Renderer& renderer = Renderer::Instance();
    std::shared_ptr<Texture> shown = Texture::CreateCoverage(2, 2);
    renderer.AddPass(0, [&] { DrawOverScreen(*shown); });
    EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kBlack));

    // A coverage texture keeps no copy of its pixels outside the graphics context.
    EXPECT_EQ(shown->HeldBytes(), 0);

    // Pixels run row by row from the top, so column 1 of row 0 is the second entry. Upside down,
    // the grey would be the fourth.
    const std::vector expected = {kBlack, kGrey, kBlack, kBlack};
    shown->Update(1, 0, 1, 1, std::vector<uint8_t>{128});
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    EXPECT_EQ(Gpu::FrameStatistics().DrawCalls, 1);

    // The pass now draws the captured screen in place of the coverage texture. A capture stored
    // upside down would show the grey in the bottom row.
    shown = renderer.CaptureScreen();
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
}

TEST(Renderer, ATextureFromAFileIsDecodedWhenFirstDrawnAndHoldsAlphaOnlyOnceAHitTestAsks)
{
    constexpr Pixel kRed{255, 0, 0, 255};
    // Blue with no alpha must show as black, so any blue on the screen would mean that alpha was
    // ignored.
    constexpr Pixel kClear{0, 0, 255, 0};
    constexpr Pixel kBlack{0, 0, 0, 255};
    // Tall enough that its alpha is read back in more than one strip; the screen samples rows 25 and 75 alone.
    constexpr int kHeight = 100;
    // In this row the two columns swap their alpha, so reading the strips back in the wrong order
    // or upside down would give wrong answers. The screen does not sample it.
    constexpr int kOddRow = 90;
    Bitmap picture(2, kHeight, kRed);
    for (int row = 0; row < kHeight; ++row)
        picture.At(1, row) = kClear;
    picture.At(0, kOddRow) = kClear;
    picture.At(1, kOddRow) = kRed;
    Screen::Instance().SetSize(2, 2);
    Renderer& renderer = Renderer::Instance();
    Application::Instance().RequireGraphics();
    const std::string file = picture.EncodePng();
    const std::shared_ptr<Texture> texture =
        Package::InMemory("test", {{"picture.png", file}})->Load<Texture>("picture");
    EXPECT_EQ(texture->Size(), Vec2(2, kHeight));
    // The size is known already, but only the encoded file is held until the first draw.
    EXPECT_EQ(texture->HeldBytes(), file.size());
    renderer.AddPass(0, [&] { DrawOverScreen(*texture); });

    const std::vector expected = {kRed, kBlack, kRed, kBlack};
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    // Once drawn, the file is dropped as well, and the next screenshot must do without it.
    EXPECT_EQ(texture->HeldBytes(), 0);
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);

    // Covers both columns of the first row and of the odd row, the last row, and a point outside
    // the picture, which counts as clear.
    const std::pair<glm::ivec2, float> alphas[] = {{{0, 0}, 1},       {{1, 0}, 0},           {{0, kOddRow}, 0},
                                                   {{1, kOddRow}, 1}, {{1, kHeight - 1}, 0}, {{5, -3}, 0}};
    for (const auto& [pixel, alpha] : alphas)
        EXPECT_EQ(texture->AlphaAt(pixel.x, pixel.y), alpha) << pixel.x << ", " << pixel.y;
    // One byte of alpha for each of the 200 pixels, not the whole colour.
    EXPECT_EQ(texture->HeldBytes(), picture.Pixels().size());
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    // A texture that came from a file cannot be updated in part.
    EXPECT_THROW(texture->Update(0, 0, 1, 1, std::vector<uint8_t>(4)), std::logic_error);
}

TEST(Renderer, APictureDamagedPastItsHeaderLoadsAndIsDrawnClearWithAnErrorThatNamesIt)
{
    constexpr Pixel kBlack{0, 0, 0, 255};
    Screen::Instance().SetSize(2, 2);
    Renderer& renderer = Renderer::Instance();
    Application::Instance().RequireGraphics();
    // A PNG starts with a signature of 8 bytes and a header chunk of 25: 4 for the length, 4 for
    // the type, 13 of data and 4 of checksum. Cutting there keeps the size readable and loses the
    // picture.
    constexpr std::size_t kHeaderEnd = 33;
    const std::string file = Bitmap(2, 2, {255, 0, 0, 255}).EncodePng().substr(0, kHeaderEnd) + "damaged";
    const std::shared_ptr<Texture> texture = Package::InMemory("test", {{"broken.png", file}})->Load<Texture>("broken");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), Vec2(2, 2));
    renderer.AddPass(0, [&] { DrawOverScreen(*texture); });

    // The damage shows only when the first draw decodes the picture, which then counts as clear
    // and leaves the screen black.
    EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kBlack));
    EXPECT_TRUE(std::ranges::any_of(Log::Recent(), [](const Log::Line& line) {
        return line.Severity == Log::Level::Error && line.Text.find("broken.png") != std::string::npos;
    }));
    EXPECT_EQ(texture->HeldBytes(), 0);
}

TEST(Renderer, WithoutAContextAPictureKeepsItsFileUntilAHitTestDecodesItAndStillDrawsOnceOneComes)
{
    constexpr Pixel kRed{255, 0, 0, 255};
    constexpr Pixel kClear{0, 0, 255, 0};
    constexpr Pixel kBlack{0, 0, 0, 255};
    Bitmap picture(2, 1, kRed);
    picture.At(1, 0) = kClear;
    const std::string file = picture.EncodePng();
    constexpr std::size_t kHeaderEnd = 33;
    const std::shared_ptr<Package> package =
        Package::InMemory("test", {{"picture.png", file},
                                   {"packed.pixels", picture.EncodePixels()},
                                   {"broken.png", file.substr(0, kHeaderEnd) + "damaged"}});
    // The first half means nothing once a context exists, so RequireGraphics is called only after
    // the hit tests.
    ASSERT_FALSE(Gpu::HasContext());

    const std::shared_ptr<Texture> texture = package->Load<Texture>("picture");
    EXPECT_EQ(texture->Size(), Vec2(2, 1));
    EXPECT_EQ(texture->HeldBytes(), file.size());
    EXPECT_EQ(texture->AlphaAt(0, 0), 1);
    EXPECT_EQ(texture->AlphaAt(1, 0), 0);
    // Without a context the hit test decodes the file itself and holds whole pixels in its place,
    // not alpha alone, as the colours are still needed for drawing.
    EXPECT_EQ(texture->HeldBytes(), picture.Pixels().size() * sizeof(Pixel));
    const std::shared_ptr<Texture> packed = package->Load<Texture>("packed");
    EXPECT_EQ(packed->Size(), Vec2(2, 1));
    EXPECT_EQ(packed->AlphaAt(0, 0), 1);
    EXPECT_EQ(packed->AlphaAt(1, 0), 0);

    // A damaged picture loads, and the hit test that decodes it finds it clear and names it.
    const std::shared_ptr<Texture> broken = package->Load<Texture>("broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->AlphaAt(0, 0), 0);
    EXPECT_TRUE(std::ranges::any_of(Log::Recent(), [](const Log::Line& line) {
        return line.Severity == Log::Level::Error && line.Text.find("broken.png") != std::string::npos;
    }));

    Screen::Instance().SetSize(2, 2);
    Application::Instance().RequireGraphics();
    Renderer::Instance().AddPass(0, [&] { DrawOverScreen(*texture); });
    // The picture is a single row, so both rows of the screen show it.
    EXPECT_EQ(Renderer::Instance().Screenshot().Pixels(), (std::vector{kRed, kBlack, kRed, kBlack}));
    EXPECT_EQ(texture->HeldBytes(), 0);
}

TEST(Renderer, AKeptProgramIsLinkedFromItsFileUnlessTheFileIsDamagedOrStaleWhenItCompilesAndIsKeptAgain)
{
    constexpr Pixel kRed{255, 0, 0, 255};
    Screen::Instance().SetSize(2, 2);
    Renderer& renderer = Renderer::Instance();
    Application::Instance().RequireGraphics();
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // Without a binary format there is nothing that could be kept, and the checks below could not
    // hold.
    if (formats == 0)
        GTEST_SKIP() << "The driver hands out no programs";
    const std::filesystem::path folder = Profile::ProgramCache();
    Shader::KeepBinariesIn(folder);
    // Builds the same program afresh each time, so that it looks for the same kept file.
    const auto red = [] {
        return std::make_unique<Shader>("red",
                                        "layout(location = 0) in vec2 point; void main() { gl_Position = "
                                        "vec4(point, 0, 1); }",
                                        "out vec4 color; void main() { color = vec4(1, 0, 0, 1); }");
    };
    std::unique_ptr<Shader> shown = red();
    static GeometryBuffer sTriangle(sizeof(Vec2), {{VertexAttribute::Kind::Float, 2, 0}});
    // Holds `shown` by reference, so the next screenshot uses whichever shader was put there last.
    renderer.AddPass(0, [&] {
        sTriangle.Upload(std::vector<Vec2>{{-1, -1}, {3, -1}, {-1, 3}}, std::vector<uint32_t>{0, 1, 2});
        shown->Use();
        sTriangle.Draw();
    });
    EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kRed));
    EXPECT_FALSE(shown->IsFromBinary());
    // With exactly one file in the folder, the first entry must be this program's.
    ASSERT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder)), 1);
    const std::filesystem::path file = std::filesystem::directory_iterator(folder)->path();
    const std::string kept = Files::Read(file);

    shown = red();
    EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kRed));
    EXPECT_TRUE(shown->IsFromBinary());

    // The mark is 10 bytes, the format 4 and the driver's name's length 4; the binary ends the file.
    std::string otherDriver = kept;
    // Byte 18 follows 10 + 4 + 4 bytes, so it is the first of the driver's name. Flipping one bit
    // makes the name differ while its length stays right.
    otherDriver[18] ^= 1;
    std::string unknownFormat = kept;
    // Replaces the format, bytes 10 to 13, with 0x7fffffff in little-endian order.
    unknownFormat.replace(10, 4, "\xff\xff\xff\x7f");
    std::string damaged = kept;
    // The length stays the same, so only a check of the content can notice this.
    damaged.back() ^= 1;
    // A second program supplies a file that is valid in itself but belongs to other sources. It is
    // the one entry that is not `file`, and is renamed so that it can be read by a known path.
    Shader other("other", "void main() { gl_Position = vec4(0, 0, 0, 1); }",
                 "out vec4 color; void main() { color = vec4(0); }");
    other.Use();
    const std::filesystem::path otherFile = folder / "other";
    for (std::filesystem::directory_entry entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != file)
            std::filesystem::rename(entry.path(), otherFile);
    const std::pair<const char*, std::string> stale[] = {
        {"empty", ""},
        {"cut short", kept.substr(0, kept.size() - 1)},
        {"one byte of the binary changed", damaged},
        {"another driver's", otherDriver},
        {"in a format that the driver does not offer", unknownFormat},
        {"another program's", Files::Read(otherFile)},
        {"not a kept program", "LFPROGRAM1 and then something else"},
    };
    for (const auto& [what, bytes] : stale)
    {
        // The bad bytes go under the name that the red program looks for. The first build must
        // refuse them, compile and write the file again; the second must then link from it.
        Files::WriteAtomically(file, bytes);
        shown = red();
        EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kRed)) << what;
        EXPECT_FALSE(shown->IsFromBinary()) << what;
        shown = red();
        EXPECT_EQ(renderer.Screenshot().Pixels(), std::vector(4, kRed)) << what;
        EXPECT_TRUE(shown->IsFromBinary()) << what << ": it is kept again";
    }
}
