/*
 * Plays a live battle through taps, drags and the back key, then checks the time scale, saved
 * settings, sound volumes and the last request to the server. The fixture starts the stage and
 * waits for wave 0 before a test body runs, so fighters are already on the field. Tests act
 * through Player and compare what the screen shows with the state of the battle objects. DragOver
 * leaves the pointer down, so its caller has to release it.
 */
#include "battle/fighters/SoulController.h"
#include "battle/time/BattleTimeManager.h"
#include "core/app/GameInstance.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "devserver/Server.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
// A veteran's battle that nobody can win or lose, played by real input.
class BattleControls : public BattleSceneFixture
{
protected:
    static constexpr int kStage = 10102011;
    static constexpr float kEndlessHp = 1e7f;

    BattleControls() : BattleSceneFixture("veteran")
    {
        // The loop reaches only the fighters listed at this moment, so it has to follow the wait
        // for the wave. Maximum and current health are raised together, which leaves everyone at
        // full health.
        StartStage(kStage);
        WaitForWave(0);
        for (const FighterRef& fighter : Battle().AllFighters())
            fighter->MaxHp = fighter->CurrentHp = kEndlessHp;
    }

    // The index matches the widget names: Soul(2) is the soul behind "Slot2".
    static SoulController& Soul(int slot) { return *Players().SoulControllers.at(slot); }
    static float NormalSpeed() { return DataManager::GameSettings().BattleNormalModeRatio; }

    // As the driver counts pixels.
    static Vec2 OnScreen(Vec3 point)
    {
        // The camera counts y from the bottom and the driver from the top. On a screen 1080 high,
        // a camera y of 200 becomes 880.
        const Vec3 pixel = BattleManager::BattleCamera()->WorldToScreen(point);
        return {pixel.x, Screen::Instance().Size().y - pixel.y};
    }

    // Holds a drag over a point of the world while the camera zooms out.
    void DragOver(Vec2 from, const std::function<Vec3()>& point)
    {
        // The point is projected anew on each of the 30 moves, because the same place in the world
        // falls on another pixel once the camera has moved.
        Player.Press(from);
        for (int step = 0; step < 30; ++step)
            Player.MoveTo(OnScreen(point()));
    }

    // Makes slot 0 cast its special skill and returns once directing time has begun, when the time
    // scale is 0.
    void StartSpecialSkill()
    {
        // The gauge grows by a random share of each gain.
        while (!Soul(0).IsPossibleSpecial())
            Soul(0).AddSkillPoint(SoulController::kMaxSkillPoint);
        // The skill has to be off cooldown as well as charged, so old cooldowns go before
        // Skills[0] is queued.
        Soul(0).Cooldowns.Clear();
        Soul(0).SetNextSkill(Soul(0).Skills[0]);
        Player.WaitUntil([] { return BattleTimeManager::Instance()->IsDirectingTime; }, "the special skill");
    }
};

TEST_F(BattleControls, DraggingFromASlotSlowsTimeAndSendsTheSoulThere)
{
    // The offset could point outside the stage, where the soul could never arrive, so the goal is
    // clamped first.
    const Vec3 goal = Battle().Bound.ClampIntoStage(Soul(2).Position() + Vec3(-1, 0, -2.5f));
    DragOver(Player.Locate("Slot2/Portrait"), [&] { return goal; });
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    Shot("drag-move");

    // Aims once more with the present camera, so that the release falls on the goal itself.
    Player.MoveTo(OnScreen(goal));
    Player.Release();
    EXPECT_EQ(Time::Scale(), NormalSpeed());
    Player.WaitUntil([&] { return glm::distance(Soul(2).Position(), goal) < 0.6f; }, "the soul's arrival", 5);
}

TEST_F(BattleControls, DraggingASoulOntoAnEnemyMakesItTheTarget)
{
    Player.RunSeconds(1);
    const FighterRef enemy = Enemies().Controllers.back();
    const auto chest = [](const BattleControllerBase& fighter) { return fighter.Position() + Vec3(0, 0.5f, 0); };
    // Picks the soul with the lowest z. The first star opens the iterator, the second the pointer
    // it refers to.
    SoulController& soul = **std::ranges::min_element(Players().SoulControllers, {},
                                                      [](const auto& fighter) { return fighter->Position().z; });
    // Starting from the first enemy makes the change visible, since the drag ends on the last one.
    soul.SetTarget(Enemies().Controllers.front());
    DragOver(OnScreen(chest(soul)), [&] { return chest(*enemy); });
    Shot("drag-target");
    Player.MoveTo(OnScreen(chest(*enemy)));
    Player.Release();

    Player.WaitUntil([&] { return soul.TargetController() == enemy; }, "the new target", 2);
}

TEST_F(BattleControls, ADragEndsWhenItsSoulFallsOrAnothersSpecialSkillHidesItsSlot)
{
    // The pointer stays down while the soul dies, so the return to normal speed can't come from a
    // release.
    DragOver(Player.Locate("Slot1/Portrait"), [] { return Vec3(0); });
    Soul(1).ForceDead();
    Player.RunFrames(2);
    EXPECT_EQ(Time::Scale(), NormalSpeed());
    Player.Release();

    DragOver(Player.Locate("Slot2/Portrait"), [] { return Vec3(0); });
    // Slot 0 casts while slot 2 is being dragged. The scale must then be the skill's 0, not the
    // drag's 0.2.
    StartSpecialSkill();
    EXPECT_EQ(Time::Scale(), 0);
    Player.Release();
    Shot("special-banner");
    // Had the drag outlived the special skill, time would come back at 0.2 instead of the normal
    // speed.
    Player.WaitUntil([] { return Time::Scale() == NormalSpeed(); }, "the normal speed", 3);
    Shot("fallen-soul");
}

TEST_F(BattleControls, ATappedSkillIsCastAndShowsItsCooldown)
{
    const auto skill = Soul(2).SoulData()->ActiveSkill_1();
    // The first tap schedules the skill and a second tap on the same button takes that back.
    Player.Tap("Slot2/Skill2");
    EXPECT_TRUE(Player.IsVisible("Slot2/Skill2/Scheduled"));
    Player.Tap("Slot2/Skill2");
    EXPECT_FALSE(Player.IsVisible("Slot2/Skill2/Scheduled"));

    // Once the cooldown has run out, two seconds without a tap show that the soul waits for the
    // player. Only then does the tap below prove anything.
    Player.WaitUntilGone("Slot2/Skill1/Cooldown");
    Player.RunSeconds(2);
    ASSERT_TRUE(Soul(2).Cooldowns.CanUseSkill(skill->ID)) << "nothing is cast by itself";
    Player.Tap("Slot2/Skill1");

    // The label holds a rounded number, hence the tolerance of 1 against the exact time left.
    const float shown = std::stof(Player.Read("Slot2/Skill1/Cooldown"));
    EXPECT_NEAR(shown, Soul(2).Cooldowns.TryGetCooldown(skill->ID)->EndTime - Battle().BattleTime, 1);
    Player.Tap("Slot3/Skill2");
    Shot("cooldown");
}

TEST_F(BattleControls, ACooldownThatIsAlmostOverNeverReadsZero)
{
    const int skill = Soul(2).SoulData()->ActiveSkill_1()->ID;
    // Battle time stands still during a pause, so the time left stays exactly as set below while
    // the label still refreshes.
    Player.Tap("Pause");
    // 0.43 reads as "0.4", but 0.04 would round to "0.0" and is shown as "0.1", the smallest value
    // while a cooldown runs.
    for (const auto& [left, shown] : {std::pair{0.43f, "0.4"}, std::pair{0.04f, "0.1"}})
    {
        Soul(2).Cooldowns.RemoveCooldown(skill);
        Soul(2).Cooldowns.UseSkill(skill, left, 10);
        Player.RunSeconds(0.5f);
        EXPECT_EQ(Player.Read("Slot2/Skill1/Cooldown"), shown) << left;
    }
    Shot("cooldown-almost-over");
}

TEST_F(BattleControls, SpeedAndAutoAreSwitchedAndRemembered)
{
    // Held by reference, so each check below sees what the taps before it have saved.
    const GameSaveData& save = GameInstance::GameSave();
    Player.Tap("Speed");
    EXPECT_EQ(Player.Read("Speed"), "2X");
    EXPECT_EQ(Time::Scale(), DataManager::GameSettings().BattleFastModeRatio);
    EXPECT_TRUE(save.FastMode);

    Player.Tap("AutoAll");
    EXPECT_THAT(save.SoulsAutoMode, testing::Each(true));
    Player.Tap("Repeat");
    EXPECT_TRUE(save.RepeatBattle);
    // LastSkill is empty until the first cast, so it is tested before the search among the soul's
    // own skills.
    Player.WaitUntil([] { return Soul(3).LastSkill() && std::ranges::count(Soul(3).Skills, Soul(3).LastSkill()); },
                     "a skill that nobody tapped");
    Shot("auto");

    Player.Tap("Slot1/Auto");
    // One soul switched off is enough to put out the common glow, though the other four stay on
    // auto. Switching it on again brings the glow back.
    EXPECT_THAT(save.SoulsAutoMode, testing::ElementsAre(true, false, true, true, true));
    EXPECT_FALSE(Soul(1).AutoSkill);
    EXPECT_FALSE(Player.IsVisible("AutoAll/Glow"));
    Player.Tap("Slot1/Auto");
    EXPECT_TRUE(Player.IsVisible("AutoAll/Glow"));

    Player.Tap("Speed");
    EXPECT_EQ(Time::Scale(), NormalSpeed());
}

TEST_F(BattleControls, PauseFreezesCooldownsAlsoDuringASpecialSkill)
{
    Player.Tap("Pause");
    Player.RunSeconds(0.5f);
    const float pausedAt = Battle().BattleTime;
    const std::string cooldown = Player.Read("Slot3/Skill2/Cooldown");
    Player.RunSeconds(3);
    Shot("pause");
    EXPECT_EQ(Battle().BattleTime, pausedAt);
    EXPECT_EQ(Player.Read("Slot3/Skill2/Cooldown"), cooldown);
    Player.Tap("Continue");

    StartSpecialSkill();
    const float frozenAt = Battle().BattleTime;
    // The first Back opens the pause menu and the second closes it. Closing it must not restart
    // time while the special skill still holds it.
    Player.Back();
    Player.Back();
    Player.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0) << "the skill's own freeze goes on";
    Player.Back();
    // Four seconds outlast the special skill, which gives time back within 3 when nothing is
    // paused. Battle time must still not move, because the menu is open again.
    Player.RunSeconds(4);
    EXPECT_EQ(Battle().BattleTime, frozenAt);
    Player.Tap("Continue");
    Player.RunSeconds(1);
    EXPECT_GT(Battle().BattleTime, frozenAt);
}

TEST_F(BattleControls, ThePauseMenuMutesAndRestoresSound)
{
    const auto volumes = [] {
        const SoundManager& sound = *SoundManager::Instance();
        return std::vector{sound.Volumn(VolumnGroup::Music), sound.Volumn(VolumnGroup::Effect),
                           sound.Volumn(VolumnGroup::Battle)};
    };
    // Music is switched off before muting, so unmuting has to bring back 0, 0.5, 0.5 and not
    // simply turn everything on.
    Player.Back();
    Player.Tap("Settings");
    Player.Tap("GameOption/Music");
    Player.Tap("GameOption/\"Low\"");
    Shot("settings");
    EXPECT_EQ(Screen::Instance().Quality, 0);

    Player.Tap("Mute");
    EXPECT_THAT(volumes(), testing::ElementsAre(0, 0, 0));
    Player.Tap("Mute");
    EXPECT_THAT(volumes(), testing::ElementsAre(0, 0.5f, 0.5f));
    // Switching music on while muted raises music alone: 0.5, 0, 0.
    Player.Tap("Mute");
    Player.Tap("GameOption/Music");
    EXPECT_THAT(volumes(), testing::ElementsAre(0.5f, 0, 0));

    // Back closes just the settings. The pause beneath them goes on, so the scale is still 0.
    Player.Back();
    EXPECT_FALSE(Player.IsVisible("GameOption"));
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(BattleControls, QuittingReportsALoss)
{
    Player.Tap("Pause");
    Player.Tap("Stop");
    Player.Wait("Defeat");
    Shot("defeat");

    // The battle is left during the first wave, so no wave counts as cleared. A loss is sent as
    // -1, where a win is 1.
    EXPECT_THAT(LastRequest("/adventure/end"),
                testing::HasSubstr(R"("isWinResult":-1,"clearWaveCnt":0,"clearTimeSec":0,"starCount":0)"));
}

TEST_F(BattleControls, AFailedEndRequestLeadsBackToTheLobby)
{
    // The refusal has to be in place before Stop is tapped, since that is what sends the request.
    Game.Server().Stage("/adventure/end", {.What = DevServer::Fault::Refuse, .Text = "NotFoundBattle"});
    Player.Tap("Pause");
    Player.Tap("Stop");
    Player.Tap("\"OK\"");
    Player.WaitUntil([] { return GameInstance::IsInSceneTransition(); }, "the way back");
}
} // namespace
