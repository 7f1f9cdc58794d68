/*
 * Plays the character defence mode in a whole battle scene and checks its cost gauge, its summon
 * slots and the bars of the two guarded objects. The constructor fills the user's party, then
 * Start opens the battle and waits for the fight; the accessors look the mode up anew at each call
 * and need Start to have run. The tests act by tapping a slot, setting the gauge or writing to a
 * fighter, and the first two let frames pass where the screen has to catch up.
 */
#include "battle/modes/CharacterDefence.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/view/screen/BattleDefence_CD.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
constexpr int kCharacterDefenceFloor = 11000008;

class CharacterDefenceBattle : public BattleSceneFixture
{
protected:
    CharacterDefenceBattle() : BattleSceneFixture("veteran")
    {
        auto team = MakeShared<PartyData>();
        // At most three of the ten places get an id and the rest stay 0, which is why the bar is
        // expected to show three slots.
        team->SoulIDs.assign(10, 0);
        int place = 0;
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            if (place < 3)
                team->SoulIDs[place++] = id;
        }
        DataManager::UserData()->CharacterDefenseParties = team;
    }

    void Start()
    {
        StartBattle(MakeShared<InfinityTowerBattleInfo>(1, "token", kCharacterDefenceFloor));
        // Running is asked first because there may be no manager or mode yet while the scene
        // loads.
        Player.WaitUntil([] { return Running() && Battle().IsInBattle(); }, "the fight", 60);
    }

    // The flow's mode, on the battle manager's object.
    static Ref<CharacterDefence> Running()
    {
        const Ref<BattleManager> manager = BattleManager::Instance();
        return manager ? manager->Owner().Get<CharacterDefence>() : nullptr;
    }
    // There is no null check, so the mode must exist: call it only after Start.
    static CharacterDefence& Mode() { return *Running(); }
    static const std::vector<Ref<BattleDefenceSlot_CD>>& Slots()
    {
        return Mode().Bar().As<BattleDefence_CD>()->Slots();
    }
    static int Souls()
    {
        // A fallen soul may still be listed, hence the check of hit points; the guarded object is
        // no summon and is left out.
        return static_cast<int>(std::ranges::count_if(
            Players().Controllers, [](const FighterRef& one) { return !one->IsDefenceObj && one->CurrentHp > 0; }));
    }
};
} // namespace

TEST_F(CharacterDefenceBattle, ASummonCostsAndCoolsEverySlotItsOwnLongest)
{
    Start();
    ASSERT_EQ(Slots().size(), 3u);
    EXPECT_EQ(Mode().MaxCost(), DataManager::Stages()[kCharacterDefenceFloor]->cd_max_cost);
    const BattleDefenceSlot_CD& first = *Slots()[0];
    // One short of the price: the slot must turn grey and the tap must summon nobody.
    Mode().SetCostValue(first.CostValue() - 1);
    Player.RunFrames(1);
    EXPECT_TRUE(first.IsGrey());
    Player.Tap("Slots/Slot1");
    EXPECT_EQ(Souls(), 0) << "the gauge does not cover it";

    Mode().SetCostValue(Mode().MaxCost() + 5);
    EXPECT_EQ(Mode().CostValue(), Mode().MaxCost()) << "the gauge stops at its maximum";
    Player.Tap("Slots/Slot1");
    Player.RunFrames(2);
    EXPECT_EQ(Souls(), 1);
    EXPECT_EQ(Mode().CostValue(), Mode().MaxCost() - first.CostValue());
    EXPECT_EQ(first.SummonsInUse(), 1);
    for (const auto& slot : Slots())
        EXPECT_TRUE(slot->IsCooling());
    Shot("character-defence");

    // A summon cools every slot for the global time, but the used one also has a longer time of
    // its own; 0.3 seconds past the first tells them apart.
    Player.RunSeconds(BattleDefenceSlot_CD::kGlobalCoolTime + 0.3f);
    EXPECT_TRUE(first.IsCooling()) << "its own cool time outlasts the global one";
    EXPECT_FALSE(Slots()[1]->IsCooling());
    EXPECT_FALSE(Slots()[1]->IsGrey());

    // A death gives its mark back.
    for (const FighterRef& soul : FighterList(Players().Controllers))
    {
        // The loop walks a copy of the list, so a death may change the original meanwhile.
        if (!soul->IsDefenceObj)
            soul->ForceDead();
    }
    Player.WaitUntil([&] { return first.SummonsInUse() == 0; }, "the mark back", 10);
}

TEST_F(CharacterDefenceBattle, TheBarsFollowTheGuardiansAndTheirFallWins)
{
    Start();
    FighterRef theirs;
    for (const FighterRef& one : Enemies().Controllers)
    {
        if (one->IsDefenceObj)
            theirs = one;
    }
    ASSERT_TRUE(theirs);
    theirs->CurrentHp = theirs->MaxHp / 2;
    Player.RunFrames(2);
    EXPECT_NEAR(The<Image>("Theirs").FillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(The<Image>("Ours").FillAmount(), 1, 0.01f);
    const int seconds = Mode().SecondsLeft();
    // Longer than one second, so a countdown in whole seconds has to drop by at least one.
    Player.RunSeconds(1.2f);
    EXPECT_LT(Mode().SecondsLeft(), seconds);

    theirs->ForceDead();
    Player.WaitUntil([] { return Mode().BattleEnd(); }, "the end");
    EXPECT_FALSE(Battle().ForceEnded);
    Player.Wait("PopupInfinityTowerResult", 30);
}

// The gauge writes its cost in the general number format: fractions shown, no group separators.
TEST_F(CharacterDefenceBattle, TheGaugeWritesItsCostAsAGeneralNumber)
{
    Start();
    BattleDefence_CD& bar = *Mode().Bar().As<BattleDefence_CD>();
    for (const auto& [cost, shown] : {std::pair{12.5f, "12.5"}, {1500.f, "1500"}})
    {
        // Writes to the bar directly; no frame runs before the label is read, so the mode cannot
        // put its own cost there in between.
        bar.SetCostProGress(cost, 2000);
        EXPECT_EQ(bar.Owner().FindDeep("Cost")->FindDeep("Value")->Get<Label>()->Text(), shown);
    }
}
