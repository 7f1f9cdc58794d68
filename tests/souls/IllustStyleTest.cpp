/*
 * Opens the panel for the illustration style, takes a picture of it at three window sizes, and
 * checks that the back key leaves it open while a tap on a choice completes the result of Open and
 * switches the bundle names. The chosen style is a static flag, so the fixture sets it again after
 * each test.
 */
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "shell/title/IllustSelectPanel.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class IllustStyle : public ScreenFixture
{
protected:
    // Without this a test that stops after the Fantasy choice would hand that style to the next
    // one in the process.
    ~IllustStyle() override { BundleNames::IsToonIllust = true; }
};
} // namespace

TEST_F(IllustStyle, TheBackKeyKeepsThePanelAndAChoiceSwitchesTheBundles)
{
    const auto panel = Make<IllustSelectPanel>("IllustSelectPanel");
    const auto chosen = panel->Open();
    Player.Wait("IllustSelectPanel/Choices/Fantasy");
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunFrames(2);
        Shot(fmt::format("illust-style-{}x{}", width, height));
    }
    Player.Resize(1280, 720);
    Player.Back();
    Player.RunFrames(3);
    EXPECT_FALSE(chosen.IsDone());
    EXPECT_TRUE(Player.IsVisible("IllustSelectPanel/Choices/Fantasy"));

    Player.Tap("IllustSelectPanel/Choices/Fantasy");
    Player.WaitUntil([&] { return chosen.IsDone(); }, "the choice");
    EXPECT_FALSE(BundleNames::IsToonIllust);
    EXPECT_FALSE(GameInstance::OptionSave().IsToonIllust);
    EXPECT_EQ(BundleNames::Illust(), "illust_fantasy");
    EXPECT_EQ(BundleNames::Face_Box(), "face_box_fantasy");

    const auto again = panel->Open();
    Player.Tap("IllustSelectPanel/Choices/Toon");
    Player.WaitUntil([&] { return again.IsDone(); }, "the second choice");
    EXPECT_TRUE(BundleNames::IsToonIllust);
    EXPECT_EQ(BundleNames::Illust(), "illust");
}
