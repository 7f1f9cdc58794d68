/*
 * Plays raids from the lobby to the result and the reward, and checks on single windows how ranks
 * and hit points are written. The raid journeys use their helpers in a fixed order: a raid is
 * found, the lobby entered, the raid list opened, a boss chosen and the fight begun. One client
 * plays both the finder and the friend by logging in under another device name, so User() gives
 * the data of whoever logged in last. The server is also edited directly or told to refuse a
 * request, for states that the taps alone would not bring about.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/RaidBossController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/MainRaidPanel.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "raids/PrepareRaidTabBossInfo.h"
#include "raids/RaidBossList.h"
#include "raids/RaidOpeners.h"
#include "raids/RaidPopups.h"
#include "souls/widgets/SoulSlot.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/ScreenFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
constexpr int kStage = 10101011;
// A login with this device name opens the second account, and the same name later leads back to
// it, which the first journey asserts by its ID.
constexpr const char* kFriendDevice = "friend-device";

class RaidJourney : public LobbyFixture
{
protected:
    RaidJourney() : LobbyFixture("veteran") {}

    static UserData& User() { return *DataManager::UserData(); }

    // The two accounts become friends; the test's own account is logged in afterwards.
    uint64_t MakeFriend()
    {
        // User() follows the login, so each ID is read while its own account is in: the friend's
        // to address the request, the test account's to accept it.
        Game.LogIn(kFriendDevice);
        const uint64_t other = User().ID;
        Game.LogIn();
        Send(NetworkMessages::RequestFriendRequest{.UserID = other});
        const uint64_t me = User().ID;
        Game.LogIn(kFriendDevice);
        EXPECT_TRUE(Send(NetworkMessages::AcceptFriendRequest{.UserID = me}).IsSucceeded());
        Game.LogIn();
        return other;
    }

    Shared<RaidData> FindRaid() { return ModeSteps::FindRaid(Player, kStage); }

    // Needs the lobby and a raid that the account can see: without one the list stays empty and
    // the wait for the bosses fails.
    void OpenRaids()
    {
        Player.Tap("Growth");
        Player.Wait("GrowthSubMenu/Raid");
        Player.Tap("GrowthSubMenu/Raid");
        Player.WaitUntil([] { return !Raids().Bosses().empty(); }, "the bosses");
        Player.RunSeconds(0.5f);
    }

    static MainRaidPanel& Raids() { return *RaidOpeners::FriendRaidPanel(); }

    // Takes the first boss of the list, which must be alive: the same row of a killed boss opens
    // the reward instead, and the wait for Start would fail.
    void OpenBoss()
    {
        Player.Tap("MainRaidPanel/Bosses/List/RaidBossListCell[0]");
        Player.Wait("Prepare/Frame/Footer/Start");
        Player.RunSeconds(0.5f);
    }

    // Fights a few seconds, then the souls fall, or the boss when `kill`.
    void Fight(bool kill, const std::string& shot = "", bool answered = true)
    {
        Player.Tap("Prepare/Frame/Footer/Start");
        Player.Wait("BattleHudCanvas", 60);
        // The battle is waited for apart from the HUD, since at(0) needs one to exist; the next
        // wait is for the fight itself to run.
        Player.WaitUntil([] { return !BattleManager::Instance()->BattleGroups().empty(); }, "the raid's battle", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle(); }, "the fight", 60);
        for (const auto& soul : battle.GetGroup(true).SoulControllers)
            EXPECT_TRUE(std::ranges::any_of(soul->Passives, &PassiveData::IsLeaderPassive))
                << "the leader's skill is every soul's";
        // These seconds let the souls hurt the boss, so that even a lost fight earns points and
        // lowers its hit points, as the first journey expects.
        Player.RunSeconds(4);
        if (!shot.empty())
            Shot(shot);
        // GetGroup(true) is the souls' side and GetGroup(false) the boss's. The loop goes over a
        // FighterList built from Controllers, so that a death which changes the group does not
        // disturb it.
        for (const FighterRef& fighter : FighterList(battle.GetGroup(kill ? false : true).Controllers))
        {
            // A killed boss must have no hit points left when the fight ends; for the souls the
            // death alone is enough.
            if (kill)
                fighter->CurrentHp = 0;
            fighter->ForceDead();
        }
        Player.WaitUntil([&] { return !battle.IsInBattle(); }, "the end of the fight", 60);
        // When the server refuses the end of the battle no result popup comes, so such a caller
        // passes false and looks for the notice itself.
        if (!answered)
            return;
        Player.Wait("PopupRaidResult/Buttons/Confirm", 60);
        Player.RunSeconds(1);
    }
};

// Makes the windows on their own, with answers and raids filled in by hand, so that no fight has
// to be played for them.
class RaidResultRanks : public ScreenFixture
{
protected:
    RaidResultRanks() : ScreenFixture("veteran") {}
};
} // namespace

// The old and the new rank as the answer gives them, the arrow up when the old rank is not below the new one.
TEST_F(RaidResultRanks, TheRankChangeShowsBothRanksAndItsDirection)
{
    const Ref<PopupRaidResult> popup = Make<PopupRaidResult>("PopupRaidResult");
    const auto part = [&popup](std::string_view name) { return popup->Owner().FindDeep(name); };
    const auto text = [&part](std::string_view name) { return part(name)->Get<Label>()->Text(); };
    const auto rank = [](int number) { return StringTable::GetFormatString(781, {{"NUMBER", ToText(number)}}); };
    const struct
    {
        int oldRank, newRank;
        // The direction is unread when the rank was kept, since that case stops before the arrows.
        // Ranks compare as plain numbers: 7 to 4 points up, 4 to 7 down, and an old rank of 0
        // going to 5 points down as well.
        bool kept, up;
    } cases[] = {{3, 3, true, false}, {7, 4, false, true}, {4, 7, false, false}, {0, 5, false, false}};
    for (const auto& [oldRank, newRank, kept, up] : cases)
    {
        NetworkMessages::RaidEndResultResponse answer;
        answer.BossMaxHp = 100;
        answer.OldRank = oldRank;
        answer.NewRank = newRank;
        // One popup serves the cases in turn, so it must also hide what the last one showed: after
        // 3 to 3 has put Keep up, 7 to 4 has to take it down and show Change.
        popup->SetResultDatas(answer);
        const std::string label = Format("{0} to {1}", oldRank, newRank);
        EXPECT_EQ(part("Keep")->IsActive(), kept) << label;
        EXPECT_EQ(part("Change")->IsActive(), !kept) << label;
        if (kept)
        {
            EXPECT_EQ(text("Keep"), rank(newRank)) << label;
            continue;
        }
        EXPECT_EQ(text("Old"), rank(oldRank)) << label;
        EXPECT_EQ(text("New"), rank(newRank)) << label;
        EXPECT_EQ(part("Up")->IsActive(), up) << label;
        EXPECT_EQ(part("Down")->IsActive(), !up) << label;
    }
}

// A boss's hit points: the list's row writes them in plain digits with spaced slash, the boss page and the result
// grouped and close.
TEST_F(RaidResultRanks, EachPlaceWritesTheBossHitPointsItsOwnWay)
{
    const Shared<ProtoData::RaidProto> boss = DataManager::Raids().Values().front();
    // The row belongs to the shared raid table and is changed in place, so its old maximum is held
    // for the end. Seven digits set the styles well apart: 1234567 against 1,234,567.
    const int kept = std::exchange(boss->MaxHp, 1234567);
    const auto raid = std::make_shared<RaidData>();
    raid->ProtoID = boss->ID;
    raid->CurrentBossHp = 23456;

    const Ref<RaidBossListCell> row = Make<RaidBossListCell>("RaidBossListCell");
    row->UpdateContent(raid);
    const Ref<PrepareRaidTabBossInfo> page = Make<PrepareRaidBattleDialog>("PrepareRaidBattleDialog")
                                                 ->Owner()
                                                 .FindDeep("BossPage")
                                                 ->Get<PrepareRaidTabBossInfo>();
    page->Open(raid);
    const Ref<PopupRaidResult> result = Make<PopupRaidResult>("PopupRaidResult");
    NetworkMessages::RaidEndResultResponse answer;
    answer.BossHp = raid->CurrentBossHp;
    answer.BossMaxHp = boss->MaxHp;
    result->SetResultDatas(answer);

    const struct
    {
        const char* Place;
        const Object* Root;
        const char* Text;
        std::string Expected;
    } cases[] = {{"list row", &row->Owner(), "HpText", "23456 / 1234567"},
                 {"boss page", &page->Owner(), "Hp", "23,456/1,234,567"},
                 {"result", &result->Owner(), "HpText", "23,456/1,234,567"}};
    for (const auto& test : cases)
        EXPECT_EQ(test.Root->FindDeep(test.Text)->Get<Label>()->Text(), test.Expected) << test.Place;
    // Put back for whatever reads the table next. The checks above are EXPECTs, so a failed one
    // still gets here.
    boss->MaxHp = kept;
}

TEST_F(RaidJourney, AFoundBossIsFoughtByItsFinderAndAFriendSweptKilledAndPaysOnce)
{
    const uint64_t friendId = MakeFriend();
    const Shared<RaidData> found = FindRaid();
    ASSERT_TRUE(found);
    const int maxHp = found->Proto()->MaxHp;

    EnterLobby();
    OpenRaids();
    Shot("raid-window");
    OpenBoss();
    Shot("raid-prepare");
    ASSERT_TRUE(Player.IsVisible("Prepare/Frame/Footer/Help")) << "the finder may call for help";
    EXPECT_FALSE(Player.IsVisible("Prepare/Frame/Footer/Sweep")) << "nothing to sweep before a fight";
    Player.Tap("Prepare/Frame/Footer/Help");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([&] { return !The<Button>("Prepare/Frame/Footer/Help").Interactable; }, "the call for help");
    Player.Tap("Prepare/Frame/Header/Tabs/RankingTab");
    Player.RunSeconds(1);
    Shot("raid-prepare-ranking");
    Player.Tap("Prepare/Frame/Header/Tabs/BossTab");

    Fight(false, "raid-battle");
    ShotSizes("raid-result");
    {
        SCOPED_TRACE("state check 1");
        ExpectStateMatchesServer(Player);
    }
    // The souls fell in this fight, so points above zero show that a win is not needed to earn
    // them.
    const int pointsAfterFirst = User().TotalFriendRaidPoint;
    EXPECT_GT(pointsAfterFirst, 0);
    Player.Tap("PopupRaidResult/Buttons/Confirm");
    Player.WaitUntil([] { return !Raids().Bosses().empty(); }, "the way back to the raids", 60);
    const int hpAfterFinder = Raids().Bosses().front()->CurrentBossHp;
    EXPECT_LT(hpAfterFinder, maxHp);

    // The friend sees the boss, fights it, sweeps it and kills it.
    Game.LogIn(kFriendDevice);
    ASSERT_EQ(User().ID, friendId);
    EnterLobby();
    OpenRaids();
    ASSERT_EQ(Raids().Bosses().size(), 1u);
    EXPECT_EQ(Raids().Bosses().front()->FindUserID, found->FindUserID);
    OpenBoss();
    EXPECT_FALSE(Player.IsVisible("Prepare/Frame/Footer/Help")) << "only the finder calls for help";
    Fight(false);
    Player.Tap("PopupRaidResult/Buttons/Confirm");
    Player.WaitUntil([] { return !Raids().Bosses().empty(); }, "the way back to the raids", 60);
    Player.RunSeconds(0.5f);

    // The fight just lost is what makes Sweep available, in contrast to the finder's first look at
    // this window.
    OpenBoss();
    ASSERT_TRUE(Player.IsVisible("Prepare/Frame/Footer/Sweep"));
    const int hpBeforeSweep = Raids().Bosses().front()->CurrentBossHp;
    Player.Tap("Prepare/Frame/Footer/Sweep");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("SweepResult/Buttons/Close");
    Shot("raid-sweep-result");
    Player.Tap("SweepResult/Buttons/Close");
    // The emptiness test comes first because the list may be refilling when the condition is
    // tried, and an empty one has no front to read.
    Player.WaitUntil(
        [&] { return !Raids().Bosses().empty() && Raids().Bosses().front()->CurrentBossHp < hpBeforeSweep; },
        "the list after the sweep");
    // A raid sweep's answer leaves out the gems that it took: the next load brings them.
    Game.LogIn(kFriendDevice);
    EnterLobby();
    OpenRaids();
    {
        SCOPED_TRACE("state check 2");
        ExpectStateMatchesServer(Player);
    }

    OpenBoss();
    Fight(true);
    Shot("raid-result-killed");
    Player.Tap("PopupRaidResult/Buttons/Confirm");
    Player.WaitUntil([] { return !Raids().Bosses().empty() && Raids().Bosses().front()->CanRecvReward; },
                     "the kill mark", 60);
    Player.RunSeconds(0.5f);
    Shot("raid-window-killed");
    // Read after the kill, so the rise checked below comes from claiming the reward and not from
    // the fight.
    const int points = User().TotalFriendRaidPoint;
    Player.Tap("MainRaidPanel/Bosses/List/RaidBossListCell[0]");
    Player.Wait("Reward/Confirm");
    Shot("raid-reward");
    Player.Tap("Reward/Confirm");
    EXPECT_GT(User().TotalFriendRaidPoint, points);
    EXPECT_TRUE(Raids().Bosses().empty()) << "a claimed reward leaves the list";
    {
        SCOPED_TRACE("state check 3");
        ExpectStateMatchesServer(Player);
    }

    // The season ranking and the raid point store.
    Player.Tap("Info/Ranking");
    Player.Wait("RaidRanking/List");
    Player.RunSeconds(1);
    Shot("raid-ranking");
    Player.Tap("RaidRanking/Close");
    Player.Tap("Info/Store");
    Player.Wait("RewardStore/Goods");
    Player.RunSeconds(0.5f);
    ShotSizes("raid-store");
    EXPECT_TRUE(The<Image>("PopupRaidRewardStoreListCell(Clone)/Picture/Icon").GetSprite())
        << "the raid ticket goods show the built-in ticket icon";
    // A purchase draws on the current points; the total, watched for the earnings above, is a
    // separate number.
    const int held = User().CurrentFriendRaidPoint;
    Player.Tap("RewardStore/Goods/PopupRaidRewardStoreListCell[0]/Exchange");
    Player.WaitUntil([&] { return User().CurrentFriendRaidPoint < held; }, "the purchase");
    Player.RunSeconds(1);
    ShotSizes("raid-store-bought");
    {
        SCOPED_TRACE("state check 4");
        ExpectStateMatchesServer(Player);
    }
}

TEST_F(RaidJourney, EveryRankingBoardShowsItsRowsAndTheOwnPlace)
{
    EnterLobby();
    Player.Tap("Ranks");
    Player.Wait("PopupTotalRanking/Tabs/TotalTab");
    Shot("ranking-total");
    // The clan tab must come last, as the checks after the loop look at the page that it leaves
    // open.
    for (const char* tab : {"ArenaTab", "RaidTab", "ClanTab"})
    {
        Player.Tap(Format("PopupTotalRanking/Tabs/{0}", tab));
        Player.RunSeconds(1.5f);
        Shot(Format("ranking-{0}", tab));
        // The view makes this a comparison of text; two plain character pointers would compare by
        // address.
        if (std::string_view(tab) == "ArenaTab")
            EXPECT_TRUE(Player.IsVisible("ArenaPage/List/ArenaRankingListCell[0]"));
    }
    // The clan board lists the clans that the answer gave, and a player without a clan is offered one.
    EXPECT_TRUE(Player.IsVisible("ClanPage/List/TotalRankingClanCell[0]"));
    EXPECT_TRUE(Player.IsVisible("ClanPage/NoClan/Join"));
    // A ranked clan shows its information.
    Player.Tap("ClanPage/List/TotalRankingClanCell[0]");
    Player.Wait("PopupClanRaidClanInfo/Info");
    Player.RunSeconds(0.5f);
    Shot("ranking-clan-info");
    Player.Tap("PopupClanRaidClanInfo/Close");
    Player.WaitUntilGone("PopupClanRaidClanInfo/Info");
    Player.Tap("PopupTotalRanking/Tabs/RaidTab");
    Player.RunSeconds(1);
    EXPECT_TRUE(Player.IsVisible("RaidPage/List/PopupRaidRankingListCell[0]"));
    Player.Tap("PopupTotalRanking/Close");
    Player.WaitUntilGone("PopupTotalRanking/Tabs");
}

// The souls with a raid bonus fill the first slots; the slots after them stay, empty.
TEST_F(RaidJourney, TheBonusSoulsFillTheFirstSlotsAndLeaveTheRestEmpty)
{
    constexpr int kBonusSouls[] = {304400601, 402300501};
    ASSERT_TRUE(FindRaid());
    // Grants only the souls that the account lacks. The edit changes the server's account, so the
    // client has to log in again to see it.
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        for (const int soul : kBonusSouls)
            if (!account.Souls.contains(soul))
                account.GrantSoul(soul);
    });
    Game.LogIn();
    EnterLobby();
    OpenRaids();
    const std::vector<Ref<SoulSlot>> slots = Raids().Owner().FindDeep("Bonus")->GetAllInChildren<SoulSlot>(true);
    // With two bonus souls at least three slots are needed, or no empty slot would be checked at
    // all.
    ASSERT_GT(slots.size(), std::size(kBonusSouls));
    for (size_t index = 0; index < slots.size(); ++index)
    {
        // Slots 0 and 1 are filled; from 2 on they must be active, yet unset and without a soul's
        // record.
        const bool filled = index < std::size(kBonusSouls);
        EXPECT_TRUE(slots[index]->Owner().IsActiveInScene()) << "slot " << index;
        EXPECT_EQ(slots[index]->IsSet(), filled) << "slot " << index;
        EXPECT_EQ(slots[index]->GetSoulProto() != nullptr, filled) << "slot " << index;
    }
    Shot("raid-bonus-souls");
}

TEST_F(RaidJourney, ARefusedCallForHelpIsNotOfferedAgainAndAFailedEndLeadsBackToTheLobby)
{
    ASSERT_TRUE(FindRaid());
    EnterLobby();
    OpenRaids();
    OpenBoss();
    Game.Server().Stage("/raid/open", {.What = DevServer::Fault::Refuse, .Text = "InvalidParameter"});
    Player.Tap("Prepare/Frame/Footer/Help");
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(1);
    // The question and the notice of the refusal share one path, so this second Yes closes the
    // notice if one came up.
    if (Player.IsVisible("GeneralPopup/Yes"))
        Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(The<Button>("Prepare/Frame/Footer/Help").Interactable) << "a call is made once, whatever its answer";
    // The client counts the raid as opened to friends although the server refused, and the count
    // below shows that no second request was sent.
    EXPECT_TRUE(Raids().Bosses().front()->OpenToFriend);
    EXPECT_EQ(std::ranges::count(Game.Server().Received(), "/raid/open", &DevServer::HttpQuery::Path), 1);

    Game.Server().Stage("/raid/end", {.What = DevServer::Fault::Refuse, .Text = "InvalidParameter"});
    // No result is waited for, since the refused end gives none; what comes instead is the notice
    // confirmed below, after which the raid panel must return.
    Fight(false, "", false);
    Player.Wait("GeneralPopup/Yes", 60);
    Shot("raid-end-refused");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("MainRaidPanel/Bosses/List", 60);
    EXPECT_FALSE(Player.IsVisible("PopupRaidResult/Buttons/Confirm"));
}
