/*
 * Shows small pieces of interface markup on a test stage, takes screenshots and compares single
 * pixels, whose rows count down from the top. Most tests draw once, change a component and draw
 * again, so they also prove that a change reaches what was already prepared for drawing. Others
 * look past the picture, at draw calls, the order of the draw list, the lifetime of a texture and
 * where taps land.
 */
#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/support/UiStage.h"

#include <GLES3/gl3.h>

using UiDrawing = UiStage;

namespace
{
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Alpha is not compared. The tolerance of 3 per channel allows for rounding in blending and
// shading.
MATCHER_P(IsAbout, expected, "")
{
    constexpr int kTolerance = 3;
    *result_listener << fmt::format("{} {} {}", arg.R, arg.G, arg.B);
    return std::max({std::abs(arg.R - expected.R), std::abs(arg.G - expected.G), std::abs(arg.B - expected.B)}) <=
           kTolerance;
}

std::shared_ptr<Sprite> SpriteOf(const Bitmap& bitmap)
{
    return Sprite::FromTexture(std::make_shared<Texture>(bitmap));
}
} // namespace

TEST_F(UiDrawing, AnImageLooksAsItsAttributesSay)
{
    struct Case
    {
        const char* Attributes;
        int X, Y;
        Pixel Expected;
    };
    // The red image covers 100 by 100 pixels over blue, so blue means that nothing was drawn
    // there. With a radius of 30, (3, 3) lies about 38 from the corner's centre at (30, 30) and is
    // cut off. A fill of 0.3 ends at x = 30, before 35. Turning fills start at the top, so three
    // quarters clockwise leave the upper left empty.
    const Case cases[] = {
        {"", 1, 1, kRed},
        {R"(radius="30")", 3, 3, kBlue},
        {R"(radius="30")", 50, 0, kRed},
        {R"(hollow="true" border="4")", 2, 50, kRed},
        {R"(hollow="true" border="4")", 5, 50, kBlue},
        {R"(fillAmount="0.3")", 35, 50, kBlue},
        {R"(fillAmount="0.3" fill="top")", 90, 25, kRed},
        {R"(fillAmount="0.25" fill="clockwise")", 75, 25, kRed},
        {R"(fillAmount="0.75" fill="clockwise")", 25, 25, kBlue},
        {R"(fillAmount="0.75" fill="counter-clockwise")", 75, 75, kRed},
        {R"(gradient="#00ff00")", 50, 50, {126, 129, 0}},
        {R"(material="Grayscale")", 50, 50, {76, 76, 76}},
        {R"(material="Additive")", 50, 50, {255, 0, 255}},
        {R"(component="InputGroup" alpha="0.5")", 50, 50, {128, 0, 127}},
        {R"(shine="0.5")", 50, 50, {255, 178, 178}},
        {R"(picture="true")", 50, 50, kBlue},
    };
    for (const Case& each : cases)
    {
        Show(fmt::format(R"(<Image color="#0000ff"/><Image anchor="top-left" size="100" color="#ff0000" {}/>)",
                         each.Attributes));
        EXPECT_THAT(mDriver.Screenshot().At(each.X, each.Y), IsAbout(each.Expected)) << each.Attributes;
        // Clears the stage, or the next case would be drawn together with this one.
        mRoot->DestroyNow();
    }
}

TEST_F(UiDrawing, ChangesReachThePictureAndClipsCutIt)
{
    Show(
        R"(<Image color="#0000ff"/><Clip anchor="top-left" size="50"><Image name="It" size="400" color="black"/></Clip>)");
    // Draws the image in black first, so that the new colour has to replace something already
    // drawn.
    mDriver.Screenshot();
    The<Image>("It").SetColor({1, 0, 0, 1});
    const Bitmap picture = mDriver.Screenshot();
    // The clip is 50 wide: column 49 is the last inside it and 50 the first outside, though the
    // image reaches to 400.
    EXPECT_THAT(picture.At(49, 49), IsAbout(kRed));
    EXPECT_THAT(picture.At(50, 49), IsAbout(kBlue));

    Named("It").SetActive(false);
    EXPECT_THAT(mDriver.Screenshot().At(10, 10), IsAbout(kBlue));
}

// Textures of several sizes, which a batch binds in another order than it met them.
TEST_F(UiDrawing, ManyTexturesShareFewDrawCalls)
{
    Show(R"(<Row anchor="top-left"><Image repeat="20" size="10"/></Row>)");
    // Neighbouring images get textures of different sizes, and the five sizes return in turn.
    constexpr int kSizes[][2] = {{2, 2}, {3, 3}, {3, 2}, {2, 3}, {5, 4}};
    std::uint8_t green = 0;
    int next = 0;
    for (const Ref<Image>& image : mRoot->GetAllInChildren<Image>())
    {
        const auto [width, height] = kSizes[next++ % std::size(kSizes)];
        // Each image gets its own green, from 10 to 200, so a texture bound to the wrong image
        // shows up in the check below.
        image->SetSprite(SpriteOf(Bitmap(width, height, {0, green += 10, 0, 255})));
    }
    const Bitmap picture = mDriver.Screenshot();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(picture.At(10 * i + 5, 5).G, 10 * (i + 1));
    // Counts the frame that the screenshot has just drawn: twenty textures in at most five calls.
    EXPECT_LE(Gpu::FrameStatistics().DrawCalls, 5);
}

// The warm-up draws between frames, after the picture that is shown has been drawn and before it is presented.
TEST_F(UiDrawing, TheWarmUpRunsOverFramesOnceStartedAndLeavesTheShownPictureAsItWas)
{
    Show(
        R"(<Row anchor="top-left"><Image size="10" color="#ff0000"/><Label literal="Warm" width="80" height="20"/></Row>)");
    const Bitmap shown = mDriver.Screenshot();
    Renderer& renderer = Renderer::Instance();
    mDriver.RunFrames();
    // Running frames alone does not begin the warm-up.
    EXPECT_FALSE(renderer.IsWarmingUp());

    renderer.StartWarmUp();
    // The limit turns a warm-up that never ends into a failed check instead of a test that hangs.
    for (int frame = 0; frame < 1000 && renderer.IsWarmingUp(); ++frame)
        renderer.ContinueWarmUp();
    EXPECT_FALSE(renderer.IsWarmingUp());
    Bitmap after(shown.Width(), shown.Height());
    // glReadPixels reads from whichever framebuffer is bound, so the screen is made current first.
    renderer.ActivateScreen();
    glReadPixels(0, 0, after.Width(), after.Height(), GL_RGBA, GL_UNSIGNED_BYTE, &after.At(0, 0));
    // OpenGL gives the bottom row first and a Bitmap starts at the top, so rows are swapped from
    // both ends inwards. A middle row stays in place.
    for (int top = 0, bottom = after.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&after.At(0, top), &after.At(0, top) + after.Width(), &after.At(0, bottom));
    EXPECT_EQ(after.Pixels(), shown.Pixels());
    EXPECT_EQ(mDriver.Screenshot().Pixels(), shown.Pixels());
}

TEST_F(UiDrawing, ACaptureKeepsTheOldScreenUprightUntilItDissolves)
{
    Show(
        R"(<Image color="#0000ff"/><Image name="Old" anchor="top-fill" height="100" color="#ff0000"/><ScreenCapture name="It"/>)");
    // Puts the red image on the screen, so that there is a picture to capture before it is hidden.
    mDriver.Screenshot();
    The<ScreenCapture>("It").Capture();
    Named("Old").SetActive(false);
    EXPECT_THAT(mDriver.Screenshot().At(50, 50), IsAbout(kRed));
    The<ScreenCapture>("It").Dissolve = 0.99f;
    EXPECT_THAT(mDriver.Screenshot().At(50, 50), IsAbout(kBlue));
}

TEST_F(UiDrawing, ALayersOrderPutsItAboveOrBelowTheRestAndEachOrderKeepsTheTreesSequence)
{
    // "Mid" sits in a layer of order 2 inside one of order 5. It is drawn at 2, below "Top": a
    // nested order stands by itself and is not added to the outer one.
    Show(R"(<UiRect name="A"/>
            <DrawLayer order="5"><UiRect name="Top"/><DrawLayer order="2"><UiRect name="Mid"/></DrawLayer>
              <UiRect name="Top2"/></DrawLayer>
            <UiRect name="B"/>
            <DrawLayer order="-1"><UiRect name="Under"/><UiRect name="Under2"/></DrawLayer>
            <UiRect name="C"/>)");
    DrawList list;
    list.Refresh();
    // Keeps only the widgets named here, so others in the list do not matter.
    const std::set<std::string> named{"A", "B", "C", "Mid", "Top", "Top2", "Under", "Under2"};
    std::vector<std::string> names;
    for (const DrawList::Item& item : list.Items())
        if (named.contains(item.Widget->Owner().Name()))
            names.push_back(item.Widget->Owner().Name());
    EXPECT_THAT(names, testing::ElementsAre("Under", "Under2", "A", "B", "C", "Mid", "Top", "Top2"));
}

TEST_F(UiDrawing, AHiddenGraphicLetsGoOfThePictureItDrew)
{
    Show(R"(<RawImage name="It"/>)");
    auto texture = std::make_shared<Texture>(Bitmap(4, 4, kRed));
    // Watches the texture without owning it. After the move below, only the interface's side can
    // keep it alive.
    const std::weak_ptr<Texture> drawn = texture;
    The<RawImage>("It").SetTexture(std::move(texture));
    // The texture has to be drawn once, so that the drawing side has had the chance to hold on to
    // it.
    EXPECT_THAT(mDriver.Screenshot().At(50, 50), IsAbout(kRed));

    Named("It").SetActive(false);
    // The graphic is already hidden, so no later drawing of it can replace what was kept; the
    // texture must be let go without that.
    The<RawImage>("It").SetTexture(nullptr);
    EXPECT_TRUE(drawn.expired());
    Named("It").SetActive(true);
    The<RawImage>("It").SetTexture(std::make_shared<Texture>(Bitmap(4, 4, kBlue)));
    EXPECT_THAT(mDriver.Screenshot().At(50, 50), IsAbout(kBlue));
}

TEST_F(UiDrawing, TouchesPassThroughTransparentPixels)
{
    Show(R"(<Button name="It" component="Image" size="200 100" alphaThreshold="0.5"/>)");
    // Only the left pixel is coloured. The right one stays transparent, below the threshold of
    // 0.5.
    Bitmap leftHalf(2, 1);
    leftHalf.At(0, 0) = kRed;
    The<Image>("It").SetSprite(SpriteOf(leftHalf));
    int clicks = 0;
    The<Button>("It").Clicked.Subscribe([&] { ++clicks; });
    // The taps lie 50 to the right and 50 to the left of the button's middle at x = 640, so both
    // are within its width of 200 and only the pixel under them differs.
    mDriver.Tap(Vec2(690, 360));
    EXPECT_EQ(clicks, 0);
    mDriver.Tap(Vec2(590, 360));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawing, ASlicedSpriteKeepsItsBorder)
{
    Show(R"(<Image name="It" anchor="top-left" size="300 200"/>)");
    Bitmap framed(30, 30, kRed);
    // Blue covers columns 10 to 25 and rows 4 to 19, so it reaches into all four borders and
    // leaves a red frame of uneven thickness.
    framed.Paste(Bitmap(16, 16, kBlue), 10, 4);
    const std::shared_ptr<Sprite> sprite = SpriteOf(framed);
    // Borders keep their size while the middle stretches. The right one, source columns 24 to 29,
    // lands on 294 to 299, so blue ends at 295 and red begins at 296. The bottom one, rows 18 to
    // 29, lands on 188 to 199, with blue up to 189.
    sprite->Border = {.Left = 12, .Top = 6, .Right = 6, .Bottom = 12};
    The<Image>("It").SetSprite(sprite);
    const Bitmap picture = mDriver.Screenshot();
    for (const auto& [x, y] : {std::pair(9, 100), {150, 3}, {296, 100}, {150, 190}})
        EXPECT_THAT(picture.At(x, y), IsAbout(kRed)) << x << " " << y;
    EXPECT_THAT(picture.At(10, 4), IsAbout(kBlue));
    EXPECT_THAT(picture.At(295, 189), IsAbout(kBlue));
}

TEST_F(UiDrawing, ALabelsGradientShadesItsLettersFromTheirTopsToTheirFeet)
{
    Show(R"(<Label anchor="fill" fontSize="200" color="#ffffff" gradient="#0000ff" literal="I"/>)");
    const Bitmap picture = mDriver.Screenshot();
    std::optional<Pixel> top, feet;
    for (int y = 0; y < picture.Height(); ++y)
    {
        for (int x = 0; x < picture.Width(); ++x)
        {
            const Pixel& pixel = picture.At(x, y);
            // White and blue are both full in the blue channel, so this finds the letter at any
            // point of its gradient and skips the background and faint edges.
            if (pixel.B < 200)
                continue;
            // Rows are read from the top down, so the first pixel found belongs to the letter's
            // top and the last one kept to its foot.
            if (!top)
                top = pixel;
            feet = pixel;
        }
    }
    // Both stay empty if no letter was found, and reading them below would then be invalid.
    ASSERT_TRUE(top && feet) << "the letter is drawn";
    EXPECT_GT(top->R, 200) << "white at the top";
    EXPECT_LT(feet->R, 60) << "blue at the foot";
}
