/*
 * Packs a small model description, opens the result as built-in content and checks it through the
 * engine: the poses of its clips, the pixels drawn, damaged files and the packer's messages. The
 * tests of the fixture share one toy, whose numbers are simple enough to work out the expected
 * positions and colours by hand. The order is fixed: pack, open, then load the scene, because the
 * scene finds the model by its name. The last test reads the installed content instead and
 * compares the figures with each other.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "tests/packer/PackerFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
constexpr std::string_view kToy = R"(rig toy
  bone RootMotion 0 0 0
  bone HandR RootMotion 1 0 0
  clip Lift=lift Reach=reach
motion lift length=1 strikes=.25,.5 hold
  HandR.move 1: 0 2 0
motion reach length=1 loop
  HandR.move 0: 4 0 0
  RootMotion.move 1: 0 0 3
model toy rig=toy
  on HandR
  ball #804020 0 0 0 .5 glow
)";

class Models : public PackerFixture
{
protected:
    // Returns the packer's errors, so an empty list means success. The files are written anew on
    // each call, which lets one test pack many descriptions in turn.
    std::vector<std::string> Pack(std::string_view description)
    {
        Options.Steps = {"models"};
        Write("models/bundle.txt", "bundle builtin");
        Write("models/toy.models", description);
        return Packer::Pack(Options);
    }

    // ASSERT_THAT can only be used in a function that returns void, so this one gives nothing back
    // and the tests look the objects up in the scene.
    void ShowToy()
    {
        ASSERT_THAT(Pack(kToy), ElementsAre());
        Output.OpenBuiltIn();
        // The camera stands at x = 1, straight in front of the resting hand, so the ball is in the
        // middle of the picture. The socket is named after the bone and gives the tests an object
        // whose position they can read.
        Scenes::Load(*Template::FromText("Stage", R"(<Scene><Camera position="1 0 -3"/>
            <ModelAnimator><ModelRenderer model="toy"/><BoneSocket name="HandR"/></ModelAnimator></Scene>)"));
    }
};
} // namespace

TEST_F(Models, ClipsMixWithinALayerAndTheSecondLayerOverridesTheFirst)
{
    ShowToy();
    const Ref<ModelAnimator> animator = Scenes::Find<ModelAnimator>();
    const ModelClip* lift = animator->FindClip("Lift");
    const ModelClip* reach = animator->FindClip("Reach");
    ASSERT_TRUE(lift && reach);
    EXPECT_THAT(lift->StrikeTimes, ElementsAre(0.25f, 0.5f));
    // Root motion adds up over the loops and does not start again: two seconds of a one-second
    // loop that moves by 3 make 6.
    EXPECT_EQ(reach->RootMotion(2), Vec3(0, 0, 6));
    // The pose has to be applied before the socket is read, or the position would be that of the
    // previous pose.
    const auto hand = [&] {
        animator->Apply();
        return Scenes::FindObject("HandR")->Position();
    };

    using Samples = std::vector<ModelAnimator::Sample>;
    EXPECT_EQ(hand(), Vec3(1, 0, 0));
    // Lift is held at its end, so time 9 gives 2 up. The hand is at 1 + 0.25 * 4 = 2 across and
    // 0.75 * 2 = 1.5 up. Z stays 0, as the root's movement is kept out of the pose.
    animator->SetLayer(0, 1, Samples{{lift, 9, 0.75f}, {reach, 0.5f, 0.25f}});
    EXPECT_EQ(hand(), Vec3(2, 1.5f, 0));
    // Weights are relative within a layer, so a lone sample of 0.5 counts in full and puts the
    // hand at x = 5. The layer's own 0.5 then mixes it with the first layer: (2 + 5) / 2 = 3.5 and
    // 1.5 / 2 = 0.75.
    animator->SetLayer(1, 0.5f, Samples{{reach, 0.5f, 0.5f}});
    EXPECT_EQ(hand(), Vec3(3.5f, 0.75f, 0));
    // The ball sits on the hand with no offset, so the bounds must follow the pose and not stay at
    // rest.
    EXPECT_LT(glm::distance(Scenes::Find<ModelRenderer>()->WorldBounds().Center(), hand()), 0.01f);
}

TEST_F(Models, TintTransparencyAndDissolveReachThePicture)
{
    ShowToy();
    Screen::Instance().SetSize(32, 32);
    ModelRenderer& toy = *Scenes::Find<ModelRenderer>();
    const auto middle = [] { return Renderer::Instance().Screenshot().At(16, 16); };
    const auto blackPixels = [] {
        return std::ranges::count(Renderer::Instance().Screenshot().Pixels(), Pixel{0, 0, 0, 255});
    };

    // The ball glows, so its colour arrives without shading: #804020 is 128, 64, 32.
    EXPECT_EQ(middle(), (Pixel{128, 64, 32, 255}));
    // The tint covers the colour and does not multiply it, or white would change nothing.
    toy.Tint = Color::White();
    EXPECT_EQ(middle(), (Pixel{255, 255, 255, 255}));
    // Alpha is the strength of the tint. Half black and half of 128, 64, 32 make 64, 32, 16.
    toy.Tint = Color::Black().WithAlpha(0.5f);
    EXPECT_EQ(middle(), (Pixel{64, 32, 16, 255}));

    // The ball is not pure black under this tint, so the count is that of the background.
    // Dissolving by half must uncover more of it, yet leave some of the ball.
    const auto whole = blackPixels();
    toy.Dissolve = 0.5f;
    EXPECT_THAT(blackPixels(), testing::AllOf(testing::Gt(whole), testing::Lt(32 * 32)));
}

TEST_F(Models, ADamagedFileLoadsOrIsAnErrorThatNamesIt)
{
    ShowToy();
    const std::string glb = *Assets::BuiltIn().Read("toy.glb");
    // Gives true only for an AssetError that names the file, and false when the model loads. Any
    // other exception leaves the lambda and fails the test.
    const auto fails = [](const std::string& bytes) {
        try
        {
            Package::InMemory("test", {{"broken.glb", bytes}})->Load<Model>("broken");
            return false;
        }
        catch (const AssetError& error)
        {
            EXPECT_THAT(error.what(), HasSubstr("broken.glb"));
            return true;
        }
    };
    EXPECT_TRUE(fails("") && fails("not a model at all, just text") && fails(glb.substr(0, glb.size() / 2)));

    // The index is where the counts, offsets and references are.
    int refused = 0;
    // Each digit in turn becomes a 9 in a fresh copy, so the damage never adds up. Some changes
    // are harmless and still load, hence the test asks only for some refusals. What matters is
    // that no change ends in a crash or another kind of exception.
    for (size_t place = 0; place < glb.find("BIN"); ++place)
        if (std::isdigit(static_cast<unsigned char>(glb[place])))
            refused += fails(std::string(glb).replace(place, 1, "9"));
    EXPECT_GT(refused, 0);
}

TEST_F(Models, AMistakeIsReportedWithItsLine)
{
    const std::pair<const char*, const char*> mistakes[] = {
        {"use hat", "no part \"hat\""},
        {"ball Hair 0 0 0 1", "\"Hair\" is not a colour"},
        {"ball white 0 0 0 1 sids=3", "\"sids\""},
        {"tube white 0 0 0 1", "at least twice"},
        {"on Tail", "no bone Tail"},
        {"clip Run=run", "no motion \"run\""},
    };
    for (const auto& [line, problem] : mistakes)
        EXPECT_THAT(Pack(std::string(kToy) + line), ElementsAre(AllOf(HasSubstr("toy.models:13"), HasSubstr(problem))));
}

TEST(Figures, AllHaveTheSameClipsWithTheSameStrikeTimes)
{
    PackedContent::Installed().OpenAll();
    const std::shared_ptr<Model> reference = Assets::Find<Model>("brand");
    ASSERT_TRUE(reference);
    for (const std::string& name : Assets::Names<Model>())
    {
        const std::shared_ptr<Model> model = Assets::Find<Model>(name);
        // Models without bones are not animated figures and are passed over.
        if (model->Bones.empty())
            continue;
        // The clips of the reference are the ones required, so a figure may have further clips of
        // its own.
        for (const ModelClip& expected : reference->Clips)
        {
            SCOPED_TRACE(name + " " + expected.Name);
            const ModelClip* clip = model->FindClip(expected.Name);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->StrikeTimes, expected.StrikeTimes);
            EXPECT_EQ(clip->Loops, expected.Loops);
        }
    }
}
