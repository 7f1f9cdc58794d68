/*
 * Plays scripted story scenes over a started stage and checks what is on the screen as their steps
 * run. Play wraps the steps in a formation and opens the story panel with it, and the WindowResult
 * it returns is done when the scene has ended. Puppets act in place of the fighters meanwhile, and
 * ExpectBattleRestored checks that the battle has its own fighters and speed back.
 */
#include "adventure/story/PopupStory.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/story/BattleStoryFormation.h"
#include "battle/story/BattleStoryPanel.h"
#include "battle/story/TutorialController.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
class StoryScene : public BattleSceneFixture
{
protected:
    // Fast mode makes the battle run at a scale of 2, which lets the tests tell the scene's speed
    // of 1 from the battle's. The manager's routines are stopped so that the stage does not go on
    // by itself under the scene.
    StoryScene()
    {
        GameInstance::GameSave().FastMode = true;
        StartStage(kFirstStage);
        BattleManager::Instance()->StopAllRoutines();
    }

    WindowResult<> Play(std::string_view steps)
    {
        const std::string scene = fmt::format(
            R"(<BattleStoryFormation Monsters="9999"><Set member="Elements">{}</Set></BattleStoryFormation>)", steps);
        const Ref<BattleStoryPanel> panel = BattleWindowLinker::Instance()->BattleStoryPanel();
        return panel->Open(BattleManager::Instance()->BattleGroups()[0],
                           Template::FromText("Scene", scene)->Instantiate<BattleStoryFormation>(panel->Owner()));
    }

    // Those that are showing: souls first.
    static std::vector<Ref<TutorialController>> Puppets() { return Scenes::FindAll<TutorialController>(); }

    // The puppets are looked up anew on each try, and their number is checked first, because a
    // puppet appears only once a step calls for it.
    void WaitForAnimation(size_t puppet, std::string_view name)
    {
        const auto plays = [&] {
            return Puppets().size() > puppet && Puppets()[puppet]->Actor()->Animator->DefaultLayer.IsPlaying(name);
        };
        Player.WaitUntil(plays, name);
    }

    // The wait is short on purpose: a scene that was skipped has to end now, not when its long
    // delays run out.
    void ExpectBattleRestored(const WindowResult<>& result)
    {
        Player.WaitUntil([&] { return result.IsDone(); }, "the end of the scene", 2);
        EXPECT_TRUE(Puppets().empty());
        EXPECT_TRUE(Players().SoulControllers[0]->Owner().IsActive());
        EXPECT_EQ(Time::Scale(), 2);
    }
};
} // namespace

TEST_F(StoryScene, PlaysEveryKindOfStep)
{
    const WindowResult<> result = Play(R"(
        <Item Type="Move" StartPosition="-4 0 0" Position="-1 0 0" Rotation="0 90 0"/>
        <Item Type="MonsterMove" Teleport="true" Position="2 0 1"/>
        <Item Type="Animation" StartPosition="-1 0 0" AnimationName="Victory"/>
        <Item Type="MonsterAnimation" StartPosition="1 0 0" TargetIndex="0"/>
        <Item Type="Effect" Effect="wave_fire" Position="0 0 3"/>
        <Item Type="Sound" AudioClip="warning"/>
        <Item Type="Popup" TutorialType="FirstOpenDispatch"/>
        <Item Type="Delay" DelayTime="2"/>
        <Item Type="Talk" TalkGroupIndex="1"/>
        <Item Type="Delay" DelayTime="60"/>)");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Players().SoulControllers[0]->Owner().IsActive());

    WaitForAnimation(0, "Victory");
    // To be checked before the monster's next step, which gives it another start position. Souls
    // are listed first, so the monster is number 1.
    EXPECT_EQ(Puppets().at(1)->Owner().Position(), Vec3(2, 0, 1));
    // The step names no animation, and the attack is what plays then.
    WaitForAnimation(1, "Attack01");
    EXPECT_EQ(Scenes::FindObject("wave_fire(Clone)")->Position(), Vec3(0, 0, 3));
    Player.Wait("PopupHelpTutorial");
    // The effect is switched off by now but still exists, or the lookup would find nothing to ask.
    EXPECT_FALSE(Scenes::FindObject("wave_fire(Clone)")->IsActive());
    Player.RunSeconds(0.5f);
    Player.Back();
    // Closing the popup lets the delay of 2 begin, so after 1.5 the talk must not have opened yet.
    Player.RunSeconds(1.5f);
    EXPECT_FALSE(Player.IsVisible("PopupStory"));
    // Skipping the talk ends the whole scene: the delay of 60 behind it would otherwise outlast
    // the wait below.
    Player.Tap("PopupStory/\"Skip\"");
    ExpectBattleRestored(result);
}

TEST_F(StoryScene, ASingleStepWaitsOnlyForTheLastOfARunAndSkippingEndsThemAll)
{
    const WindowResult<> result = Play(R"(
        <Item Type="Delay" Execute="Multiple" DelayTime="60"/>
        <Item Type="Delay" Execute="Multiple" DelayTime="2"/>
        <Item Type="Move" Teleport="true"/>
        <Item Type="Delay" DelayTime="3"/>
        <Item Type="Talk" TalkGroupIndex="1"/>)");
    // The move shows its puppet between 2.4 and 3 seconds. It has waited for the delay of 2 right
    // before it, and not for the one of 60 that runs alongside.
    Player.RunSeconds(2.4f);
    EXPECT_TRUE(Puppets().empty());
    Player.RunSeconds(0.6f);
    EXPECT_EQ(Puppets().size(), 1u);

    Player.Back();
    Player.Tap("BattleStoryPanel/Skip");
    Player.Tap("BattleStoryPanel/Skip");
    ExpectBattleRestored(result);
    // Longer than the delay of 3 that was under way, after which the talk would have opened had
    // the steps lived on.
    Player.RunSeconds(4);
    EXPECT_FALSE(Player.IsVisible("PopupStory"));
}

// Uses the plain battle fixture, since StoryScene would stop the routines that carry this stage
// from its story into the battle.
TEST_F(BattleSceneFixture, AStorySkippedAtOnceStillShowsTheBattleScreen)
{
    StartStage(BattleManager::kFirstStoryStage);
    SkipStory();
    // Past the screen's own wait before it takes input.
    Player.RunSeconds(3);
    EXPECT_TRUE(Player.IsVisible("BattleRootPanel/Safe"));
}

TEST_F(StoryScene, ALineShowsThatATouchGoesOnOnceItIsTypedOut)
{
    // Without the automatic mode the story stays on a finished line until it is touched, so the
    // cue can be seen.
    GameInstance::GameSave().AutoStoryMode = false;
    PopupStory::Instance()->Open(1);
    Player.Wait("PopupStory/Line");
    EXPECT_FALSE(Player.IsVisible("PopupStory/Next")) << "while the line is typed";
    Player.Wait("PopupStory/Next", 10);
    Shot("story-continue-cue");
    Player.Tap("PopupStory/Touch");
    Player.RunFrames(2);
    EXPECT_FALSE(Player.IsVisible("PopupStory/Next")) << "while the next line is typed";
}
