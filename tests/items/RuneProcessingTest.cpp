#include "core/analytics/AnalyticsService.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "items/inventory/InventoryScrollView.h"
#include "items/runes/PopupRuneAutoMix.h"
#include "items/runes/PopupRuneBase.h"
#include "items/runes/PopupRuneMix.h"
#include "items/runes/PopupRuneUpAndMixResult.h"
#include "items/runes/PopupRuneUpgrade.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/tooltips/ToolTipBase.h"

#include <fmt/format.h>

using ProtoData::RuneItemProto;

namespace
{
class Runes : public LobbyFixture
{
protected:
    Runes() : LobbyFixture("veteran") {}

    static UserData& State() { return *DataManager::UserData(); }

    // A new stack in the client's state only.
    static Shared<ItemData> Stack(int protoId, int count)
    {
        auto item = MakeShared<ItemData>();
        item->ID = sNextId++;
        item->ProtoID = protoId;
        item->Count = count;
        State().UpdateItem(item->ID, item);
        return item;
    }

    static std::vector<Shared<RuneItemProto>> AtLevel(int level)
    {
        std::vector<Shared<RuneItemProto>> runes;
        for (const auto& proto : DataManager::Items().rune.Values())
            if (proto->Level == level)
                runes.push_back(proto);
        return runes;
    }

    // The veteran's free stacks that hold at least that many copies, highest level first.
    static std::vector<Shared<ItemData>> FreeStacks(int copies)
    {
        const std::set<uint64_t> worn = ItemDataExtensions::WornRuneIds();
        std::vector<Shared<ItemData>> stacks;
        for (const auto& [id, item] : State().Items)
            if (const auto rune = item->ProtoAs<RuneItemProto>();
                rune && !worn.contains(id) && rune->Level < DataManager::GameSettings().RuneUpGradeMaxLv &&
                item->Count >= copies)
                stacks.push_back(item);
        return stacks;
    }

    static int Sent(std::string_view path, const DevServer::Server& server)
    {
        return static_cast<int>(std::ranges::count(server.Received(), path, &DevServer::HttpQuery::Path));
    }

    static int CountOf(uint64_t id)
    {
        const auto stack = State().GetItemData(id);
        return stack ? stack->Count : 0;
    }

    // The cell of a stack in a rune popup's list, which shows the list's first screen.
    void TapRune(std::string_view popup, uint64_t id)
    {
        const auto& listed =
            Scenes::FindAll<PopupRuneMix>().front()->Owner().FindDeep("List")->Get<ItemScrollView>()->CellData();
        const auto at = std::ranges::find(listed, id, &ItemData::ID) - listed.begin();
        ASSERT_LT(at, std::min<std::ptrdiff_t>(std::ssize(listed), 15)) << id;
        Player.Tap(fmt::format("{}/List/PopupRuneListCell[{}]", popup, at));
        Player.RunFrames(1);
    }

    static inline uint64_t sNextId = 9'100'000;
};
} // namespace

// The count rules of the upgrade popup: copies bound every count, while plus and max stay strictly below the gold.
TEST_F(Runes, UpgradeCountsFollowCopiesAndGold)
{
    const auto levelTwo = AtLevel(2).front();
    const int cost = DataManager::GameSettings().RuneUpgradeCost.at(1);
    const auto popup = [] { return Scenes::FindAll<PopupRuneUpgrade>().front(); };
    const auto button = [&] { return popup()->Owner().FindDeep("Upgrade")->Get<Button>(); };

    State().SetGoldCount(1'000'000);
    const auto nine = Stack(levelTwo->ID, 9);
    ItemOpeners::OpenRuneUpgrade(nine);
    Player.RunFrames(2);
    Shots("rune-upgrade");
    popup()->OnClickPlus();
    EXPECT_EQ(popup()->ItemCount(), 2);
    EXPECT_EQ(popup()->Owner().FindDeep("Copies/Value")->Get<Label>()->Text(), "9/8");
    EXPECT_TRUE(button()->Interactable);
    popup()->OnClickPlus();
    EXPECT_EQ(popup()->ItemCount(), 2) << "Nine copies make two upgrades.";

    struct Typed
    {
        const char* Text;
        int Expected;
    };
    const auto many = Stack(levelTwo->ID, 600);
    ItemOpeners::OpenRuneUpgrade(many);
    Player.RunFrames(1);
    for (const Typed& typed : {Typed{"0", 1}, Typed{"-5", 1}, Typed{"150", 99}, Typed{"abc", 99}, Typed{"7", 7}})
    {
        popup()->OnEndEditCount(typed.Text);
        EXPECT_EQ(popup()->ItemCount(), typed.Expected) << typed.Text;
    }

    // Gold exactly twice the cost: two upgrades may be made, but plus and max reach only one.
    State().SetGoldCount(cost * 2);
    ItemOpeners::OpenRuneUpgrade(Stack(levelTwo->ID, 8));
    Player.RunFrames(1);
    popup()->OnClickPlus();
    EXPECT_EQ(popup()->ItemCount(), 1);
    popup()->OnClickMax();
    EXPECT_EQ(popup()->ItemCount(), 1);
    popup()->OnEndEditCount("2");
    EXPECT_EQ(popup()->ItemCount(), 2);
    EXPECT_TRUE(button()->Interactable);

    // No gold and under four copies: the count stays 1 and nothing can be sent.
    State().SetGoldCount(0);
    ItemOpeners::OpenRuneUpgrade(Stack(levelTwo->ID, 3));
    Player.RunFrames(1);
    popup()->OnClickMax();
    EXPECT_EQ(popup()->ItemCount(), 1);
    EXPECT_FALSE(button()->Interactable);
}

// The automatic candidates: one upgrade per stack of four or more, and random groups of four for the mix.
TEST_F(Runes, AutomaticCandidatesAndTheirTotal)
{
    for (auto entry = State().AvailableSouls.begin(); entry != State().AvailableSouls.end(); ++entry)
    {
        auto bare = MakeShared<BaseSoulData>(*entry->second);
        bare->Runes.assign(bare->Runes.size(), 0);
        entry.value() = bare;
    }
    const auto levelThree = AtLevel(3);
    const auto levelTwo = AtLevel(2);
    State().Items.clear();
    Stack(levelThree[0]->ID, 5);
    Stack(levelThree[1]->ID, 9);
    Stack(levelTwo[0]->ID, 2);
    ItemOpeners::OpenRuneAutomatic();
    Player.RunFrames(2);
    auto& popup = *Scenes::FindAll<PopupRuneAutoMix>().front();
    EXPECT_EQ(popup.Mode(), RuneAutoMode::Upgrade);
    ASSERT_EQ(popup.Candidates().size(), 2u);
    const int upgrade = DataManager::GameSettings().RuneUpgradeCost.at(2);
    EXPECT_EQ(popup.CalculateTotalCost(), upgrade * 2);
    Player.Tap("PopupRuneAutoMix/Candidates/RuneAutoMixCandidateCell[0]/Include");
    EXPECT_EQ(popup.CalculateTotalCost(), upgrade) << "Unticking lowers the total at once.";
    EXPECT_TRUE(Player.IsVisible("PopupRuneAutoMix/Candidates/RuneAutoMixCandidateCell[1]/Result"));
    popup.Close();

    // Eleven copies of level two and three of level three: two mixes, three copies left; level three gives none.
    State().Items.clear();
    Stack(levelTwo[0]->ID, 3);
    Stack(levelTwo[1]->ID, 3);
    Stack(levelTwo[2]->ID, 3);
    Stack(levelTwo[3]->ID, 2);
    Stack(levelThree[0]->ID, 1);
    Stack(levelThree[1]->ID, 2);
    ItemOpeners::OpenRuneAutomatic();
    Player.RunFrames(2);
    EXPECT_EQ(popup.Mode(), RuneAutoMode::Mix);
    ASSERT_EQ(popup.Candidates().size(), 2u);
    EXPECT_EQ(popup.CalculateTotalCost(), DataManager::GameSettings().RuneMixCost.at(1) * 2);
    std::map<uint64_t, int> drawn;
    for (const RuneMixCandidate& candidate : popup.Candidates())
        for (const uint64_t id : candidate.ItemIds)
            ++drawn[id];
    for (const auto& [id, times] : drawn)
        EXPECT_LE(times, CountOf(id)) << "A copy is drawn once.";
    popup.Close();
}

// When the second of three upgrades is refused, the third is not sent and the reward lists one rune.
TEST_F(Runes, AFailedAutomaticUpgradeStopsTheRest)
{
    const auto stacks = FreeStacks(4);
    ASSERT_GE(stacks.size(), 3u);
    ItemOpeners::OpenRuneAutomatic();
    Player.RunFrames(2);
    auto& popup = *Scenes::FindAll<PopupRuneAutoMix>().front();
    ASSERT_EQ(popup.Mode(), RuneAutoMode::Upgrade);
    const size_t planned = popup.Candidates().size();
    ASSERT_GE(planned, 3u);
    const auto first = popup.Candidates()[0].ItemIds[0];
    const int before = CountOf(first);
    Game.Server().Stage("/item/up_rune", {DevServer::Fault::Delay});
    Game.Server().Stage("/item/up_rune", {DevServer::Fault::Refuse, "NotEnoughGold"});
    Player.Tap("PopupRuneAutoMix/Confirm");
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntilGone("GeneralPopup/Yes");
    Player.Wait("RewardPopup/Collect");
    EXPECT_EQ(Sent("/item/up_rune", Game.Server()), 2);
    EXPECT_EQ(CountOf(first), before - 4);
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("RewardPopup/Collect");
    ExpectStateMatchesServer(Player);
}

// From the bag by real taps on the veteran: four copies of one stack upgrade, two stacks of one level mix, copies
// placed and left come back when the popup closes, and the automatic processing runs; the state is a fresh load's.
TEST_F(Runes, BagJourneyUpgradesMixesAndProcesses)
{
    EnterLobby();
    Player.Tap("Bag");
    Player.Wait("PanelInventory/Tab/Bag");
    Player.RunSeconds(0.5f);
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
    {
        Player.Tap("PopupItemT4Guide/Confirm");
        Player.WaitUntilGone("PopupItemT4Guide/Confirm");
    }
    Player.Tap("ItemTabs/Runes");
    Player.RunFrames(2);

    // A free stack of eight copies or more on the bag's first screen, and another free one of its level.
    const auto stacks = FreeStacks(8);
    const auto levelOf = [](const Shared<ItemData>& item) { return item->ProtoAs<RuneItemProto>()->Level; };
    const auto& listed = Named("Items/List").Get<InventoryScrollView>()->CellData();
    int at = -1;
    Shared<ItemData> second;
    for (int index = 0; index < std::min<int>(14, static_cast<int>(listed.size())) && at < 0; ++index)
        for (const auto& other : stacks)
            if (std::ranges::count(stacks, listed[index]) && other != listed[index] &&
                levelOf(other) == levelOf(listed[index]) && levelOf(other) != 6)
            {
                at = index;
                second = other;
                break;
            }
    ASSERT_GE(at, 0);
    const uint64_t a = listed[at]->ID;
    const uint64_t b = second->ID;
    const int countA = listed[at]->Count;
    Player.Tap(fmt::format("Items/List/InventoryListCell[{}]", at));
    Player.RunFrames(2);
    Player.Tap("Bottom/RuneButtons/RuneMix");
    Player.Wait("PopupRuneMix/Mix");
    EXPECT_EQ(CountOf(a), countA - 1) << "Opening places one copy.";
    Shots("rune-mix-one-placed");

    // Held, a rune cell shows its rune's tooltip, counting every copy of the stack.
    const auto tips = [] { return Named("ToolTips").GetInChildren<ToolTipBase>(); };
    const std::string cell = "PopupRuneMix/List/PopupRuneListCell[0]";
    const auto& first =
        Scenes::FindAll<PopupRuneMix>().front()->Owner().FindDeep("List")->Get<ItemScrollView>()->CellData().front();
    for (const auto& shown : Scenes::FindAll<PopupRuneListCell>())
        if (shown->GetItemRepresentation().ID == first->ID)
            EXPECT_EQ(shown->GetItemRepresentation().Count, first->Count);
    Player.Press(Player.Locate(cell));
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(tips()) << "A short touch is a tap.";
    Player.RunSeconds(1.0f);
    EXPECT_TRUE(tips());
    Shot("rune-cell-tooltip");
    Player.Release();
    Player.RunFrames(2);
    EXPECT_FALSE(tips());

    // Three more of the same stack: an upgrade.
    for (int copy = 0; copy < 3; ++copy)
        TapRune("PopupRuneMix", a);
    EXPECT_TRUE(Player.IsVisible("PopupRuneMix/Preview")) << "Four of one kind show their result.";
    Shots("rune-mix-four-placed");
    Player.Tap("PopupRuneMix/Mix");
    Player.Wait("PopupRuneUpAndMixResult/Confirm");
    EXPECT_EQ(Sent("/item/up_rune", Game.Server()), 1);
    EXPECT_EQ(CountOf(a), countA - 4);
    Shots("rune-upgraded");
    Player.Tap("PopupRuneUpAndMixResult/Confirm");
    Player.WaitUntilGone("PopupRuneUpAndMixResult/Confirm");

    // Two of each stack: a mix, logged.
    const int countB = CountOf(b);
    for (const uint64_t id : {a, a, b, b})
        TapRune("PopupRuneMix", id);
    Player.Tap("PopupRuneMix/Mix");
    Player.Wait("PopupRuneUpAndMixResult/Confirm");
    EXPECT_EQ(Sent("/item/mix_rune", Game.Server()), 1);
    EXPECT_EQ(std::ranges::count(AnalyticsService::Instance().Events(), "Nbuy_combie_rune_user", &AnalyticsEvent::Name),
              1);
    EXPECT_EQ(CountOf(b), countB - 2);
    Player.Tap("PopupRuneUpAndMixResult/Confirm");
    Player.WaitUntilGone("PopupRuneUpAndMixResult/Confirm");

    // Three placed and the popup closed: the copies come back.
    const int left = CountOf(a);
    for (int copy = 0; copy < std::min(3, left); ++copy)
        TapRune("PopupRuneMix", a);
    EXPECT_EQ(CountOf(a), left - std::min(3, left));
    Player.Tap("PopupRuneMix/Close");
    Player.WaitUntilGone("PopupRuneMix/Mix");
    EXPECT_EQ(CountOf(a), left);
    ExpectStateMatchesServer(Player);

    // The automatic processing from the bag.
    Player.Tap("Bottom/RuneButtons/AutoRune");
    Player.Wait("PopupRuneAutoMix/Confirm");
    Shots("rune-automatic");
    const size_t planned = Scenes::FindAll<PopupRuneAutoMix>().front()->Candidates().size();
    Player.Tap("PopupRuneAutoMix/Confirm");
    Player.Wait("RewardPopup/Collect", 30);
    Shots("rune-automatic-reward");
    EXPECT_EQ(Sent("/item/up_rune", Game.Server()) + Sent("/item/mix_rune", Game.Server()),
              2 + static_cast<int>(planned));
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("PopupRuneAutoMix/Confirm");
    ExpectStateMatchesServer(Player);
}

// From the soul window's rune tab: the rune dialog's mix places one copy, closing gives it back, and the tab's
// automatic button opens the automatic processing.
TEST_F(Runes, SoulWindowRuneTabOpensTheMixAndTheAutomaticProcessing)
{
    EnterLobby();
    Player.Tap("Souls");
    Player.Wait("PageTabs/Runes");
    Player.RunSeconds(0.5f);
    Player.Tap("PageTabs/Runes");
    Player.RunSeconds(0.5f);
    const auto& listed = Named("RunePage/Items/List").Get<ItemScrollView>()->CellData();
    const auto below = std::ranges::find_if(listed, [](const Shared<ItemData>& item) {
        return item->ProtoAs<RuneItemProto>()->Level < DataManager::GameSettings().RuneUpGradeMaxLv;
    });
    ASSERT_LT(below - listed.begin(), 10);
    const uint64_t stack = (*below)->ID;
    const int count = CountOf(stack);
    Player.Tap(fmt::format("RunePage/Items/List/RuneListCell[{}]", below - listed.begin()));
    Player.Wait("ChosenRune/Buttons/Mix");
    EXPECT_FALSE(Player.IsVisible("ChosenRune/Buttons/Upgrade")) << "The upgrade button stays hidden.";
    Player.Tap("ChosenRune/Buttons/Mix");
    Player.Wait("PopupRuneMix/Mix");
    EXPECT_EQ(CountOf(stack), count - 1);
    Player.Tap("PopupRuneMix/Close");
    Player.WaitUntilGone("PopupRuneMix/Mix");
    EXPECT_EQ(CountOf(stack), count);

    Player.Tap("RunePage/Actions/AutoRune");
    Player.Wait("PopupRuneAutoMix/Confirm");
    Player.Tap("PopupRuneAutoMix/Cancel");
    Player.WaitUntilGone("PopupRuneAutoMix/Confirm");
    ExpectStateMatchesServer(Player);
}

// Opening the mix on a rune places one copy at once: a stack of one free copy then shows none and greys out, and
// the copies of a stack that souls wear are not free.
TEST_F(Runes, PlacedAndWornCopiesAreNotFree)
{
    const auto levelFive = AtLevel(5);
    const auto single = Stack(levelFive[0]->ID, 1);
    ItemOpeners::OpenRuneMix(single);
    Player.RunFrames(2);
    const auto& listed =
        Scenes::FindAll<PopupRuneMix>().front()->Owner().FindDeep("List")->Get<ItemScrollView>()->CellData();
    const auto at = std::ranges::find(listed, single->ID, &ItemData::ID) - listed.begin();
    ASSERT_LT(at, std::min<std::ptrdiff_t>(std::ssize(listed), 15));
    const std::string cell = fmt::format("PopupRuneMix/List/PopupRuneListCell[{}]", at);
    EXPECT_EQ(Player.Read(cell + "/Free"), "0");
    EXPECT_TRUE(Player.IsVisible(cell + "/Disabled"));
    Scenes::FindAll<PopupRuneMix>().front()->Close();
    Player.RunFrames(1);
    EXPECT_EQ(CountOf(single->ID), 1);

    const auto wornStack = std::ranges::find_if(State().AvailableSouls, [](const auto& entry) {
        return entry.second->HasSoul() && entry.second->Runes.size() > 0 && entry.second->Runes[0] != 0;
    });
    ASSERT_NE(wornStack, State().AvailableSouls.end());
    const uint64_t worn = wornStack->second->Runes[0];
    const int wearers = static_cast<int>(ItemOpeners::RunesInUse().at(worn));
    ItemOpeners::OpenRuneUpgrade(State().GetItemData(worn));
    Player.RunFrames(2);
    const auto& upgrade = *Scenes::FindAll<PopupRuneUpgrade>().front();
    EXPECT_EQ(upgrade.Owner().FindDeep("Copies/Value")->Get<Label>()->Text(),
              fmt::format("{}/{}", CountOf(worn) - wearers, DataManager::GameSettings().RuneUpgradeCount));
}
