/*
 * Loads small scenes from XML and checks the parts of the 3D world against numbers worked out by
 * hand or against pictures of themselves. Camera and figure tests read pixels back from the screen
 * or from a texture, while the collider and particle tests compare distances, counts and
 * positions. Screen size matters to the picture tests, so they set it before loading their scene.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

namespace
{
void Show(const std::string& objects)
{
    Scenes::Load(*Template::FromText("World", "<Scene>" + objects + "</Scene>"));
}

// Saves the picture in the folder that the environment variable SCREENSHOTS names, for a person to look at.
void Keep(const Bitmap& picture, std::string_view name)
{
    // Without the variable nothing is written, and the test's result does not depend on it.
    if (const char* folder = std::getenv("SCREENSHOTS"))
        picture.SavePng(std::filesystem::path(folder) / fmt::format("{}.png", name));
}

// How many pixels of one third of the two pictures differ, from the left, and by how much red and green added up.
struct Difference
{
    int Pixels = 0;
    // Signed sum: a pixel that goes from 100 to 80 takes 20 away from what others add.
    int Red = 0;
    int Green = 0;
};

// Both pictures must have the same size, as the loops follow the first one. Thirds count from 0 to
// 2, and a width that 3 does not divide leaves its last columns uncompared.
Difference Compare(const Bitmap& before, const Bitmap& after, int third)
{
    Difference difference;
    const int width = before.Width() / 3;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = third * width; x < (third + 1) * width; ++x)
            if (const Pixel was = before.At(x, y), is = after.At(x, y); was != is)
            {
                ++difference.Pixels;
                difference.Red += is.R - was.R;
                difference.Green += is.G - was.G;
            }
    return difference;
}
} // namespace

TEST(Camera, ProjectionRaysAndPicturesAgreeOnScreenAndInATexture)
{
    // The same size as the render target below, so one pixel position serves for the screen and
    // the texture.
    Screen::Instance().SetSize(160, 90);
    Show(R"(<Camera position="1 6 -12" rotation="25 10 0" hiddenLayers="Secret"/>
            <WorldSprite name="Mark" position="5 1.5 0" size="1.5" color="#ff0000" facesCamera="true"/>
            <WorldSprite size="99" layer="Secret"/>)");
    const Ref<Camera> camera = Camera::Main();
    const Vec3 mark = Scenes::FindObject("Mark")->Position();
    const Vec3 seen = camera->WorldToScreen(mark);
    EXPECT_TRUE(seen.x > 80 && seen.y > 45) << "right of and above the middle";
    const Ray ray = camera->ScreenRay(Vec2(seen));
    // Going back along the ray by the mark's own distance must lead to the mark, which ties the
    // two projections together.
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, mark)), mark), 0.001f);

    // Screen points count y from the bottom and bitmaps count rows from the top: a y of 60 is row
    // 30.
    const glm::ivec2 pixel(seen.x, 90 - seen.y);
    EXPECT_EQ(Renderer::Instance().Screenshot().At(pixel.x, pixel.y), (Pixel{255, 0, 0, 255}));

    camera->Target = std::make_shared<RenderTarget>(160, 90);
    camera->Render();
    const Bitmap texture = camera->Target->Read();
    EXPECT_EQ(texture.At(pixel.x, pixel.y), (Pixel{255, 0, 0, 255}));
    // Where nothing is drawn the texture stays transparent. The huge sprite would cover this pixel
    // if its layer were not hidden.
    EXPECT_EQ(texture.At(20, 70).A, 0);
    camera->Target->Clear();
    EXPECT_EQ(camera->Target->Read().At(pixel.x, pixel.y).A, 0);

    // A copy of the screen is made without a depth buffer; drawing into it later gives it one.
    camera->Target = Renderer::Instance().CaptureScreen();
    camera->Render();
    EXPECT_EQ(camera->Target->Read().At(pixel.x, pixel.y), (Pixel{255, 0, 0, 255}));
}

TEST(Collider, CastsFindTheNearestOnTheAskedLayersWithinReach)
{
    // The quarter turn lays the floor's 20 along z and its 2 along x, with its top at y = 0. Scale
    // doubles the capsule to a radius of 0.5 and a height of 2, so it spans y from 0 to 2.
    Show(R"(<BoxCollider layer="Floor" center="0 -0.5 0" size="20 1 2" rotation="0 90 0"/>
            <CapsuleCollider layer="Player" position="0 1 0" scale="2" radius="0.25" height="1"/>
            <CapsuleCollider layer="Player" position="0 9 0" active="false"/>)");
    const Vec3 down(0, -1, 0);
    // Distances are how far the sphere's centre travels, nearest hit first. From y = 20 the
    // capsule's top is 18 away and the floor 20, which a reach of 19 cuts off. Head on, a sphere
    // of 0.2 stops at 5 - 0.5 - 0.2 = 4.3. Passing 0.6 to the side, a plain ray misses, but a
    // sphere of 0.5 touches when the centres are 1 apart: 5 - sqrt(1 - 0.36) = 4.2.
    const struct
    {
        Ray Path;
        float Radius;
        float Reach;
        const char* Layers;
        std::vector<float> Distances;
    } cases[] = {
        {{{0, 20, 0}, down}, 0, 100, "Floor Player", {18, 20}},
        {{{0, 20, 0}, down}, 0, 100, "Floor", {20}},
        {{{0, 20, 0}, down}, 0, 19, "Floor Player", {18}},
        {{{0, 20, 8}, down}, 0, 100, "Floor", {20}},
        {{{8, 20, 0}, down}, 0, 100, "Floor", {}},
        {{{0, 1, -5}, {0, 0, 1}}, 0.2f, 100, "Player", {4.3f}},
        {{{0.6f, 1, -5}, {0, 0, 1}}, 0, 100, "Player", {}},
        {{{0.6f, 1, -5}, {0, 0, 1}}, 0.5f, 100, "Player", {4.2f}},
        {{{0, 1, -5}, {0, 0, -1}}, 0.2f, 100, "Player", {}},
    };
    for (const auto& cast : cases)
    {
        SCOPED_TRACE(&cast - cases);
        const auto hits = Collider::SphereCast(cast.Path, cast.Radius, cast.Reach, Layers::Mask(cast.Layers));
        // Stops here on a mismatch, as the loop below indexes both lists by the same number.
        ASSERT_EQ(hits.size(), cast.Distances.size());
        for (size_t hit = 0; hit < hits.size(); ++hit)
            EXPECT_NEAR(hits[hit].Distance, cast.Distances[hit], 0.001f);
    }
}

TEST(Particles, EmissionDoesNotDependOnTheFrameRate)
{
    const ParticleSettings settings{
        .Duration = 1, .Rate = 4, .Burst = 3, .Speed = Vec2(2), .Gravity = {0, -1, 0}, .Lifetime = Vec2(5)};
    // The same two seconds, in one step or in 64.
    for (const int steps : {1, 64})
    {
        ParticleSimulation simulation(settings);
        simulation.Play();
        for (int step = 0; step < steps; ++step)
            simulation.Advance(2.f / static_cast<float>(steps));
        // A burst of 3 and 4 a second for the one second of the duration make 7; with a lifetime
        // of 5 none has died yet.
        ASSERT_EQ(simulation.Particles().size(), 7u);
        // A particle born at the start is at 2 * 2 - 1 * 2 * 2 / 2 = 2. A simple Euler step of two
        // seconds would give 4 or 0, so the motion has to be solved exactly.
        EXPECT_NEAR(simulation.Particles().front().Position.y, 2, 0.001f);
    }
}

TEST(Particles, AnEffectPlaysUntilItsLastChildEndsAndAgainWhenReused)
{
    // Any draw from this source throws, so effects must take their random values from elsewhere.
    Random::SetSource([]() -> float { throw std::logic_error("drew from the game's random source"); });
    Show(R"(<ParticleEmitter name="Hit" burst="5" duration="0.1" lifetime="0.2">
              <ParticleEmitter burst="1" duration="0.1" lifetime="1"/>
            </ParticleEmitter>)");
    const Ref<ParticleEmitter> effect = Scenes::FindObject("Hit")->Get<ParticleEmitter>();
    for (int use = 0; use < 2; ++use)
    {
        // At 0.8 the parent's own particles are gone, and only the child's, which lives for 1
        // second, keeps the effect playing. At 1.1 that has ended too.
        RunSeconds(0.8f);
        EXPECT_TRUE(effect->IsPlaying());
        RunSeconds(0.3f);
        EXPECT_FALSE(effect->IsPlaying());
        // Switching the object off and on must start the effect afresh, so the second pass expects
        // the same times.
        effect->Owner().SetActive(false);
        effect->Owner().SetActive(true);
    }
}

TEST(Figures, ASkinnedFigureMovesWithItsClipAndShowsItsTintAndDissolve)
{
    PackedContent::Installed().OpenBuiltIn();
    // Each third of the picture is 320 wide and holds one figure, in the order Plain, Tinted,
    // Dissolving.
    Screen::Instance().SetSize(960, 540);
    Show(R"(<Camera position="0 1.3 -7.5" rotation="4 0 0" background="#26304a"/><Lighting/>
            <Figure name="Plain" model="brand" play="Run" position="-2 0 0" rotation="0 160 0"/>
            <Figure name="Tinted" model="brand" play="Run" rotation="0 180 0"/>
            <Figure name="Dissolving" model="brand" play="Run" position="2 0 0" rotation="0 200 0"/>)");
    const auto body = [](std::string_view figure) {
        return Scenes::FindObject(figure)->FindDeep("Body_Mesh")->Get<ModelRenderer>();
    };
    RunFrames();
    const Bitmap first = Renderer::Instance().Screenshot();
    RunSeconds(0.2f);
    const Bitmap plain = Renderer::Instance().Screenshot();
    // No frame runs between the last two pictures, so the pose is the same and only the tint and
    // the dissolve can change pixels.
    body("Tinted")->Tint = Color(1, 0.1f, 0.1f, 0.6f);
    body("Dissolving")->Dissolve = 0.45f;
    const Bitmap changed = Renderer::Instance().Screenshot();
    Keep(changed, "figures-tint-dissolve");

    EXPECT_GT(Compare(first, plain, 0).Pixels, 1000) << "running moves the limbs";
    // The figures share a model, so this shows that a change to one does not reach another.
    EXPECT_EQ(Compare(plain, changed, 0).Pixels, 0);
    const Difference tinted = Compare(plain, changed, 1);
    EXPECT_GT(tinted.Pixels, 10000);
    EXPECT_GT(tinted.Red, 4 * tinted.Green) << "the tint reddens the figure";
    EXPECT_GT(Compare(plain, changed, 2).Pixels, 4000) << "dissolving eats into the figure";
}
