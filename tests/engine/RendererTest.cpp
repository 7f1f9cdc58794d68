#include "engine/gfx/Renderer.h"

#include "engine/gfx/GeometryBuffer.h"
#include "engine/gfx/Gpu.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/io/Package.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace
{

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

    const std::vector expected = {kBlack, kGrey, kBlack, kBlack};
    shown->Update(1, 0, 1, 1, std::vector<uint8_t>{128});
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    EXPECT_EQ(Gpu::FrameStatistics().DrawCalls, 1);

    shown = renderer.CaptureScreen();
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
}

TEST(Renderer, ATextureFromAFileDrawsFromTheDevicesCopyAndKeepsItsAlphaForHitTests)
{
    constexpr Pixel kRed{255, 0, 0, 255};
    constexpr Pixel kBlack{0, 0, 0, 255};
    Bitmap picture(2, 1, kRed);
    picture.At(1, 0) = {0, 0, 255, 0};
    const std::shared_ptr<Texture> texture =
        Package::InMemory("test", {{"picture.png", picture.EncodePng()}})->Load<Texture>("picture");
    Screen::Instance().SetSize(2, 2);
    Renderer& renderer = Renderer::Instance();
    renderer.AddPass(0, [&] { DrawOverScreen(*texture); });

    const std::vector expected = {kRed, kBlack, kRed, kBlack};
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    EXPECT_EQ(renderer.Screenshot().Pixels(), expected);
    EXPECT_EQ(texture->AlphaAt(0, 0), 1);
    EXPECT_EQ(texture->AlphaAt(1, 0), 0);
    EXPECT_THROW(texture->Update(0, 0, 1, 1, std::vector<uint8_t>(4)), std::logic_error);
}
