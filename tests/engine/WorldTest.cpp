#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/Renderer.h"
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
} // namespace

TEST(Camera, ProjectionRaysAndPicturesAgreeOnScreenAndInATexture)
{
    Screen::Instance().SetSize(160, 90);
    Show(R"(<Camera position="1 6 -12" rotation="25 10 0" hiddenLayers="Secret"/>
            <WorldSprite name="Mark" position="5 1.5 0" size="1.5" color="#ff0000" facesCamera="true"/>
            <WorldSprite size="99" layer="Secret"/>)");
    const Ref<Camera> camera = Camera::Main();
    const Vec3 mark = Scenes::FindObject("Mark")->Position();
    const Vec3 seen = camera->WorldToScreen(mark);
    EXPECT_TRUE(seen.x > 80 && seen.y > 45) << "right of and above the middle";
    const Ray ray = camera->ScreenRay(Vec2(seen));
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, mark)), mark), 0.001f);

    const glm::ivec2 pixel(seen.x, 90 - seen.y);
    EXPECT_EQ(Renderer::Instance().Screenshot().At(pixel.x, pixel.y), (Pixel{255, 0, 0, 255}));

    camera->Target = std::make_shared<RenderTarget>(160, 90);
    camera->Render();
    const Bitmap texture = camera->Target->Read();
    EXPECT_EQ(texture.At(pixel.x, pixel.y), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(texture.At(20, 70).A, 0);
    camera->Target->Clear();
    EXPECT_EQ(camera->Target->Read().At(pixel.x, pixel.y).A, 0);
}

TEST(Collider, CastsFindTheNearestOnTheAskedLayersWithinReach)
{
    Show(R"(<BoxCollider layer="Floor" center="0 -0.5 0" size="20 1 2" rotation="0 90 0"/>
            <CapsuleCollider layer="Player" position="0 1 0" scale="2" radius="0.25" height="1"/>
            <CapsuleCollider layer="Player" position="0 9 0" active="false"/>)");
    const Vec3 down(0, -1, 0);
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
        ASSERT_EQ(hits.size(), cast.Distances.size());
        for (size_t hit = 0; hit < hits.size(); ++hit)
            EXPECT_NEAR(hits[hit].Distance, cast.Distances[hit], 0.001f);
    }
}

TEST(Particles, EmissionDoesNotDependOnTheFrameRate)
{
    const ParticleSettings settings{
        .Duration = 1, .Rate = 4, .Burst = 3, .Speed = Vec2(2), .Gravity = {0, -1, 0}, .Lifetime = Vec2(5)};
    for (const int steps : {1, 64})
    {
        ParticleSimulation simulation(settings);
        simulation.Play();
        for (int step = 0; step < steps; ++step)
            simulation.Advance(2.f / static_cast<float>(steps));
        ASSERT_EQ(simulation.Particles().size(), 7u);
        EXPECT_NEAR(simulation.Particles().front().Position.y, 2, 0.001f);
    }
}

TEST(Particles, AnEffectPlaysUntilItsLastChildEndsAndAgainWhenReused)
{
    Random::SetSource([]() -> float { throw std::logic_error("drew from the game's random source"); });
    Show(R"(<ParticleEmitter name="Hit" burst="5" duration="0.1" lifetime="0.2">
              <ParticleEmitter burst="1" duration="0.1" lifetime="1"/>
            </ParticleEmitter>)");
    const Ref<ParticleEmitter> effect = Scenes::FindObject("Hit")->Get<ParticleEmitter>();
    for (int use = 0; use < 2; ++use)
    {
        RunSeconds(0.8f);
        EXPECT_TRUE(effect->IsPlaying());
        RunSeconds(0.3f);
        EXPECT_FALSE(effect->IsPlaying());
        effect->Owner().SetActive(false);
        effect->Owner().SetActive(true);
    }
}
