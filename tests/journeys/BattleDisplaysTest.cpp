/*
 * Puts chosen values into a running battle and checks what the displays make of them: hit texts,
 * effects, soul slots, top bars, kill counts and statistics. The first fixture disables the
 * fighters once the wave has begun, so the numbers stay put until a test changes them. Where a bar
 * depends on the kind of battle, the test hands its info to GameInstance and then calls ShowBar,
 * which puts that bar in place of the stage's own. The last test has a fixture of its own and
 * fights a whole stage with live fighters.
 */
#include "battle/fighters/SoulController.h"
#include "battle/formations/DefenceFormation.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/huds/SoulHudCanvas.h"
#include "battle/view/huds/TextDrawers.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "battle/view/screen/BattleTopInfoArena.h"
#include "battle/view/screen/BattleTopInfoStage.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
// A veteran's battle in which nobody acts, so that only the test changes what is shown.
class BattleDisplays : public BattleSceneFixture
{
protected:
    BattleDisplays() : BattleSceneFixture("veteran")
    {
        StartStage(10102011);
        WaitForWave(0);
        // Fighters can be disabled only once they exist, so this follows the wait for the wave.
        for (const FighterRef& fighter : Battle().AllFighters())
            fighter->SetEnabled(false);
        Player.RunSeconds(1.5f);
    }

    // In place of the stage's bar.
    Ref<BattleTopInfoBase> ShowBar(std::string_view name, Shared<BattleGroup> battle)
    {
        // The old bar is hidden before the new one appears under the same "TopInfo". Frames run
        // after Setup, so a caller can read the texts at once.
        BattleManager::Instance()->SetActiveTopUI(false);
        const auto bar = Template::Require(name)->Instantiate<BattleTopInfoBase>(Named("TopInfo"));
        bar->Setup(std::move(battle));
        Player.RunFrames();
        return bar;
    }

    static Shared<BattleGroup> RunningBattle() { return BattleManager::Instance()->BattleGroups().at(0); }
};

TEST_F(BattleDisplays, EachKindOfHitHasItsText)
{
    using Type = DamageInfo::Type;
    // Each row gives a hit, the drawer that must show it and the text. A dodge outranks the other
    // flags, and critical outranks pierce: with all three set the text is "Critical Dodged".
    // Immunity is worded by type, "Can't Heal" for healing and "Immune" for damage.
    const std::tuple<DamageResult, std::string, std::string> cases[] = {
        {{.Amount = 1234.4f}, "Damage", "1,234"},
        {{.Amount = 99, .IsCritical = true, .IsPanetrated = true}, "Criticals", "99"},
        {{.Type = Type::Heal, .Amount = 50}, "Damage", "50"},
        {{.IsDodged = true}, "Dodges", "Dodge"},
        {{.IsCritical = true, .IsPanetrated = true, .IsDodged = true}, "Dodges", "Critical Dodged"},
        {{.IsPanetrated = true, .IsDodged = true}, "Dodges", "Pierce Dodged"},
        {{.Type = Type::DotHeal, .IsImmuned = true}, "Dodges", "Can't Heal"},
        {{.Type = Type::Dot, .IsImmuned = true}, "Dodges", "Immune"},
    };
    BattleControllerBase& victim = *Enemies().Controllers.front();
    for (const auto& [result, drawer, text] : cases)
    {
        // The victim also stands in as the attacker, since only the result decides the text here.
        victim.OnHit(victim, result);
        Player.RunFrames(8);
        EXPECT_EQ(Player.Read("BattleHudCanvas/" + drawer), text);
        // Several rows share the "Dodges" drawer, so the last text has to vanish before the next
        // is read.
        Player.RunSeconds(1);
    }
}

TEST_F(BattleDisplays, AReusedTextStartsWhereTheFirstDid)
{
    BattleControllerBase& victim = *Enemies().Controllers.front();
    // Returns the text object together with its position. The position is taken before the wait,
    // as the text moves while it is shown.
    const auto hit = [&] {
        victim.OnHit(victim, {.Amount = 5});
        const Ref<BattleText> text = Named("BattleHudCanvas/Damage").GetInChildren<BattleText>();
        const Vec2 start = text->Text->Get<UiRect>()->AnchoredPosition();
        Player.RunSeconds(1.2f);
        return std::pair(text, start);
    };
    // Equal pairs mean that the second hit got the same object back and that it began at the same
    // place. The wait inside hit() gives the first text time to be freed for reuse.
    const auto first = hit();
    EXPECT_EQ(hit(), first);
}

TEST_F(BattleDisplays, EffectsAndSpeechShowOverAFighterAndLowHealthOnItsSlot)
{
    SoulController& soul = *Players().SoulControllers[2];
    // Takes the first effect that has an icon, as the others would have none to show over the
    // fighter.
    const auto effect = *std::ranges::find_if(DataManager::BattleEffects().Values(),
                                              [](const auto& row) { return !row->IconName.empty(); });
    soul.OnEffectAdd(soul, effect);
    soul.OnEffectResist(soul, effect);
    soul.GetActor()->EventPlayer->ShowSpeach(90216, true);
    // A fifth of full health raises the slot's warning, while the soul in slot 3, cut to half of
    // its health, must not.
    soul.CurrentHp = soul.MaxHp * 0.2f;
    Players().SoulControllers[3]->CurrentHp *= 0.5f;
    Shot("effects");

    EXPECT_TRUE(Player.IsVisible(Driver::Text(StringTable::GetString(effect->iName) + " Resisted")));
    EXPECT_TRUE(Player.IsVisible("Slot2/Warning"));
    EXPECT_FALSE(Player.IsVisible("Slot3/Warning"));
    // The fill is not the plain health ratio: 0.2 of the health is drawn as about 0.296 of the
    // image.
    EXPECT_NEAR(Named("Slot2").FindDeep("Health")->Get<Image>()->FillAmount(), 0.296f, 0.005f);
    EXPECT_TRUE(Player.IsVisible("Speech"));
    Player.WaitUntilGone("Speech", 3);
}

TEST_F(BattleDisplays, TheArenaBarShowsBothSidesAndAnEmptyOneAsEmpty)
{
    const auto info = MakeShared<ArenaBattleInfo>();
    info->OpponentData = MakeShared<ArenaBattleOpponentData>();
    info->OpponentData->Name = "Rival";
    // The info has to be set before ShowBar, because the bar takes the rival's name from it.
    GameInstance::SetBattleInfo(info);
    Players().SoulControllers[0]->CurrentHp = 1;
    const auto bar = ShowBar("ArenaInfo", RunningBattle()).As<BattleTopInfoArena>();
    // The player's own souls fill the rival's slots, so there must be at least as many souls as
    // slots.
    for (size_t index = 0; index < bar->OpponentSlots().size(); ++index)
        bar->OpponentSlots()[index]->Setup(*Players().SoulControllers[index], false, true);
    Shot("arena-bar");
    // "04:5" fits any time from 04:50 to 04:59, so a few seconds spent in setup don't matter.
    EXPECT_THAT(Player.Read("TopInfo"), testing::AllOf(testing::HasSubstr("Rival"), testing::HasSubstr("04:5")));
    // Without this the next reading of "TopInfo" could still find the first bar.
    bar->Owner().DestroyNow();

    // A group without fighters has no health to divide by, and its bar must still be exactly 0.
    // The 0.8 given to the group appears as 20%, the part missing from 1.
    const auto empty = ShowBar("ArenaInfo", MakeShared<BattleGroup>(0.8f));
    EXPECT_EQ(empty->Owner().FindDeep("Fill")->Get<Image>()->FillAmount(), 0);
    EXPECT_THAT(Player.Read("TopInfo"), testing::HasSubstr("20%"));
}

// As the battle starts the rival's health stands whole and in plain digits; from the next frame it is rounded down and
// grouped like the player's.
TEST_F(BattleDisplays, TheArenaBarWritesTheRivalsHealthPlainAtTheStartAndGroupedAfter)
{
    const auto info = MakeShared<ArenaBattleInfo>();
    info->OpponentData = MakeShared<ArenaBattleOpponentData>();
    GameInstance::SetBattleInfo(info);
    const auto bar = ShowBar("ArenaInfo", RunningBattle()).As<BattleTopInfoArena>();
    // With every other enemy at 0, the rival's total is the 12345.6 set below. The fraction tells
    // the two ways of writing apart: it rounds to 12346 at the start and is cut to 12,345 a frame
    // later.
    for (const FighterRef& enemy : Enemies().Controllers)
        enemy->CurrentHp = 0;
    Enemies().Controllers.front()->CurrentHp = 12345.6f;
    // Called directly and read before another frame runs, because that frame already replaces the
    // plain text.
    bar->OnStartBattle(0);
    EXPECT_THAT(Player.Read("TopInfo"),
                testing::AllOf(testing::HasSubstr("12346"), testing::Not(testing::HasSubstr("12,3"))));
    Player.RunFrames(1);
    EXPECT_THAT(Player.Read("TopInfo"), testing::HasSubstr("12,345"));
}

TEST_F(BattleDisplays, TheOlderClanBattleNamesBothPlayersOnTheArenaBar)
{
    // Uses the same bar as the arena with another type of info, so both names have to be found
    // through this type too.
    const auto info = MakeShared<ClanBattleInfo>();
    info->OpponentData = MakeShared<ArenaBattleOpponentData>();
    info->OpponentData->Name = "Rival Clansman";
    GameInstance::SetBattleInfo(info);
    ShowBar("ArenaInfo", RunningBattle());
    Shot("older-clan-battle-bar");
    EXPECT_THAT(Player.Read("TopInfo"), testing::AllOf(testing::HasSubstr("Rival Clansman"),
                                                       testing::HasSubstr(DataManager::UserData()->UserName)));
}

TEST_F(BattleDisplays, TheRaidBarRaisesSkillsAsTheyRecharge)
{
    const auto raid = MakeShared<RaidData>();
    raid->ProtoID = 10001;
    GameInstance::SetBattleInfo(MakeShared<RaidBattleInfo>(Enumerations::StageType::FRIENDRAID, 1, "", raid));
    BattleControllerBase& boss = *Enemies().Controllers.front();
    // The boss borrows a soul's skills, which gives the cooldowns below real skill IDs.
    boss.Skills = Players().SoulControllers[0]->Skills;
    // The first cooldown has only just begun, while the second has 500 of its 1000 left. Such long
    // times keep the markers almost still during the frames that follow.
    boss.Cooldowns.UseSkill(boss.Skills[0]->ID, 1000);
    boss.Cooldowns.UseSkill(boss.Skills[1]->ID, 500, 1000);
    const auto bar = ShowBar("RaidInfo", RunningBattle());
    Shot("raid-bar");

    Object& track = *bar->Owner().FindDeep("Skills");
    const float height = track.Get<UiRect>()->Height();
    // Markers are placed downwards from the top of the track: half its height for a cooldown that
    // is half over, the full height for one just begun. Nothing else is recharging, so the third
    // marker is hidden.
    EXPECT_NEAR(track.Child(0).Get<UiRect>()->AnchoredPosition().y, -height / 2, 1);
    EXPECT_NEAR(track.Child(1).Get<UiRect>()->AnchoredPosition().y, -height, 1);
    EXPECT_FALSE(track.Child(2).IsActive());
}

TEST_F(BattleDisplays, ADefenceStageCountsDownAndCountsOnlyRealKills)
{
    // A copy, so the change of type below doesn't reach the shared stage table.
    ProtoData::StageProto stage = *DataManager::Stages()[kFirstStage];
    stage.StageType = Enumerations::StageType::DEFENCE;
    const auto formation = Template::Require("wave_defence")->Instantiate<DefenceFormation>();
    ShowBar("StageInfo", RunningBattle()).As<BattleTopInfoStage>()->SetAdditionalInfo(stage, {formation});

    // Also a copy, so that deaths can't shift the indexes used below.
    const FighterList enemies = Enemies().Controllers;
    enemies[0]->ForceDead();
    // Marks this enemy as summoned by another before it dies. Of the three deaths here only the
    // first counts, as neither a summoned fighter nor a fallen soul is a kill, so the bar reads 1.
    enemies[1]->mSummonerID = enemies[2]->BattleID;
    enemies[1]->ForceDead();
    Players().Controllers[0]->ForceDead();
    Shot("defence-bar");
    EXPECT_EQ(Player.Read("Kills"), fmt::format("1/{}", formation->TotalMonsterCount()));
    EXPECT_THAT(Player.Read("TopInfo"), testing::HasSubstr("04:5"));
}

TEST_F(BattleDisplays, StatisticsCompareEachSoulWithTheBest)
{
    // The first soul dealt 2500 against a best of 10000, which fills 0.25 of its bar. Its 700
    // received is the highest of all, so that bar is full, and the third bar has no value and
    // stays at 0.
    Battle().HitDamageAmount[Players().SoulControllers[0]->BattleID] = 2500;
    Battle().HitDamageAmount[Players().SoulControllers[1]->BattleID] = 10000;
    Battle().ReceiveDamageAmount[Players().SoulControllers[0]->BattleID] = 700;
    const auto closed = BattleWindowLinker::Instance()->BattleDetailInfo()->Open(RunningBattle(), false);
    Player.RunSeconds(1.2f);
    Shot("statistics");

    std::vector<float> fills;
    for (const Ref<Image>& image : Named("Player").Child(1).GetAllInChildren<Image>())
    {
        // The row holds other images as well, so the bars are picked out by name.
        if (image->Owner().Name() == "Fill")
            fills.push_back(image->FillAmount());
    }
    EXPECT_THAT(fills, testing::ElementsAre(0.25f, 1, 0));
    EXPECT_TRUE(Player.IsVisible("\"10,000\""));
    // Open returned something that is done only when the window closes, so this also checks that
    // Back closes it.
    Player.Back();
    EXPECT_TRUE(closed.IsDone());
}

TEST_F(BattleDisplays, TheSoulScreensStatTextsDriftAndVanish)
{
    // The canvas has to be created before Instance() can give it.
    Template::Require("SoulHudCanvas")->Instantiate(Named("TopInfo"));
    SoulHudCanvas::Instance()->ShowText("Attack +12", Color::White(), true);
    Player.RunSeconds(2);
    // Read while the text is still alive. It may drift to either side, so x only has to differ
    // from 0, but y must have risen.
    const Vec2 drift = Named("Stats").GetInChildren<Label>()->Get<UiRect>()->AnchoredPosition();
    EXPECT_TRUE(drift.x != 0 && drift.y > 0);
    Player.WaitUntilGone("\"Attack +12\"", 1);
}

// Starts no stage and disables nobody, so its test chooses the stage and the fighters really
// fight.
class BattleEnding : public BattleSceneFixture
{
};

TEST_F(BattleEnding, AWinReportsEveryWaveAndShowsTheServersStars)
{
    StartStage(kFirstStage);
    Player.Wait("StageStart");
    Shot("battle-start");
    Player.Wait("WaveStart", 120);
    Shot("wave");
    // Stops the test if the fight isn't won, since the victory screen would then never come.
    ASSERT_TRUE(FightToTheEnd(kFirstStage));
    Player.Wait("Victory");
    Player.RunSeconds(1.1f);
    Shot("victory");

    // The expected number of waves comes from the stage's data, so the check still holds if the
    // stage gains or loses a wave.
    const size_t waves = DataManager::Stages()[kFirstStage]->WaveFormationNames.size();
    EXPECT_THAT(LastRequest("/adventure/end"),
                testing::HasSubstr(fmt::format(R"("isWinResult":1,"clearWaveCnt":{},"clearTimeSec":0)", waves)));
    EXPECT_TRUE(Player.IsVisible("Victory/Star0"));
}
} // namespace
