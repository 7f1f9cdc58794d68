/*
 * Story dialogue, the opening, the title scene and the help pages are each opened directly and
 * driven by taps, the back key and elapsed time. Open hands back a result that is done when the
 * window has finished, and the tests use it to tell a window still running from one that has
 * ended. For a story its value says whether it was skipped.
 */
#include "adventure/story/PopupStory.h"
#include "core/app/GameInstance.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "shell/opening/OpeningPanel.h"
#include "shell/opening/OpeningScenePanel.h"
#include "social/guides/PopupHelpTutorial.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class StoryWindows : public ScreenFixture
{
protected:
    static constexpr int kGroup = 1;
    static constexpr Vec2 kAnywhere{640, 300};

    // Goes through the same string table as the popup, so the comparison does not depend on the
    // wording. at() throws for a row the group does not have.
    static std::string LineOf(int row)
    {
        return StringTable::GetString(DataManager::Stories().GetStoryListWithGroupID(kGroup).at(row)->Content);
    }
};

TEST_F(StoryWindows, ATouchFinishesALineAndTheNextMovesOn)
{
    const auto skipped = Make<PopupStory>("PopupStory")->Open(kGroup);
    Player.RunSeconds(1);
    // The colour's last two digits are its alpha, 00: the part of the line not yet reached is in
    // the text already but invisible. A finished line equals the plain string, without the tag.
    EXPECT_THAT(The<Label>("Dialogue/Line").Text(), testing::HasSubstr("<color=#ffffff00>"));
    EXPECT_FALSE(Player.IsVisible("Center"));

    Player.Tap(kAnywhere);
    Player.RunSeconds(3);
    EXPECT_EQ(The<Label>("Dialogue/Line").Text(), LineOf(0));
    Player.Tap(kAnywhere);
    Player.RunSeconds(4);
    EXPECT_EQ(Player.Read("Dialogue/Line"), LineOf(1));
    Shot("story");

    // Back does not close a story; Skip does, and the result is then true. Running to the last
    // line gives false.
    Player.Back();
    EXPECT_FALSE(skipped.IsDone());
    Player.Tap("Skip");
    EXPECT_TRUE(skipped.IsDone() && skipped.Value());
}

TEST_F(StoryWindows, AutoModeRunsToTheEndAndATouchEndsIt)
{
    const Ref<PopupStory> popup = Make<PopupStory>("PopupStory");
    const auto skipped = popup->Open(kGroup);
    Player.Tap("Auto");
    Player.WaitUntil([&] { return skipped.IsDone(); }, "the last line", 60);
    EXPECT_FALSE(skipped.Value());
    EXPECT_TRUE(GameInstance::GameSave().AutoStoryMode);

    // Auto mode is still on from the first run, and a single touch turns it off.
    popup->Open(kGroup);
    Player.Tap(kAnywhere);
    EXPECT_FALSE(GameInstance::GameSave().AutoStoryMode);
}

TEST_F(StoryWindows, TheOpeningPlaysOutAndGivesTheMusicBack)
{
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Battle);
    // Remembered before the opening replaces it, to check that the same clip plays again
    // afterwards.
    const auto music = SoundManager::Instance()->LastBGClip();
    const Ref<OpeningPanel> panel = Make<OpeningPanel>("OpeningPanel");
    const auto played = panel->Open(false);
    // 0.425 is shown as 42.5 percent. Skip stays hidden until the download reaches 1.
    panel->SetDownloadingInfo(0.425f);
    Player.RunSeconds(2);
    EXPECT_THAT(Player.Read("Download"), testing::HasSubstr("Downloading 42.5"));
    EXPECT_FALSE(Player.IsVisible("Skip"));
    EXPECT_NE(SoundManager::Instance()->LastBGClip(), music);
    Shot("opening-1");

    panel->SetDownloadingInfo(1);
    EXPECT_TRUE(Player.IsVisible("Skip"));
    for (const char* shot : {"opening-2", "opening-3"})
    {
        Player.RunSeconds(4);
        Shot(shot);
    }
    Player.WaitUntil([&] { return played.IsDone(); }, "the opening's end");
    EXPECT_EQ(SoundManager::Instance()->LastBGClip(), music);

    const auto again = panel->Open(false);
    Player.RunSeconds(1);
    EXPECT_FALSE(again.IsDone());
    Player.Back();
    EXPECT_TRUE(again.IsDone());
}

TEST_F(StoryWindows, TheTitlesCastRunsPastItsHeroWhoMakesRoomOnANarrowScreen)
{
    Stage->SetActive(false);
    const auto scene = Template::Require("OpeningScenePanel")->Instantiate<OpeningScenePanel>();
    const Object& hero = *scene->Owner().Find("brand");
    scene->SetMainCharPos();
    // The negative x mirrors the hero. At 960 x 720 the size drops to 0.98 on each axis and the
    // mirroring stays.
    EXPECT_EQ(hero.LocalScale(), Vec3(-1, 1, 1));
    scene->StartAni();
    Player.RunSeconds(1.6f);
    Shot("title-run");
    Player.RunSeconds(20);
    Shot("title-rest");
    EXPECT_LT(glm::distance(scene->Owner().Find("ember")->Position(), Vec3(-8, 0, -0.5f)), 0.1f);

    Player.Resize(960, 720);
    // The scale is worked out in this call, so it is made again after the resize.
    scene->SetMainCharPos();
    EXPECT_EQ(hero.LocalScale(), Vec3(-0.98f, 0.98f, 0.98f));
    Shot("title-narrow");
}

TEST_F(StoryWindows, HelpPagesTurnBetweenTheFirstAndTheLast)
{
    const auto closed =
        Make<PopupHelpTutorial>("PopupHelpTutorial")->Open(Enumerations::HelpTutorialType::FirstOpenDismantle);
    EXPECT_EQ(Player.Read("Step"), StringTable::GetString(3271));
    EXPECT_FALSE(Player.IsVisible("Previous"));
    Player.Tap("Next");
    Shot("help");
    // The second Next reaches the last of three pages, where both Next and the step text are gone.
    Player.Tap("Next");
    EXPECT_EQ(Player.Read("Caption"), StringTable::GetString(90066));
    EXPECT_FALSE(Player.IsVisible("Next"));
    EXPECT_FALSE(Player.IsVisible("Step"));
    Player.Tap("Close");
    EXPECT_TRUE(closed.IsDone());
}
} // namespace
