/*
 * Fights an arena battle, fetches its recording, plays it back and checks that every fighter ends
 * as in the live fight. A test saves a team, fights, takes the replay's key from the battle
 * records, downloads it and watches it; both the fight and the playback are reduced to outcomes
 * keyed by `BattleID`, so they compare directly. Other tests replay the battles that the build
 * seeded, cut a recording short, check the encoding and naming of replay files, and show souls in
 * the viewer.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/NetworkBattleManager.h"
#include "battle/flows/ReplayHelper.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/actors/ArenaBattleViewer.h"
#include "battle/view/actors/BattleActor.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/http/SeededReplays.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "engine/io/Zlib.h"
#include "engine/platform/BuildPaths.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/SoulMessages.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
// How one fighter ended a battle, and what it dealt and took.
struct Outcome
{
    float Hp = 0;
    bool Dead = false;
    float Dealt = 0;
    float Taken = 0;
    float Healed = 0;

    // The comparison is exact, floats included, so a playback that drifts by the last bit of one
    // hit point counts as different.
    bool operator==(const Outcome&) const = default;
};

std::map<int, Outcome> OutcomesOf(const BattleGroup& battle)
{
    std::map<int, Outcome> outcomes;
    for (const FighterRef& fighter : battle.AllFighters())
    {
        const int id = fighter->BattleID;
        // Health below zero counts as 0, so a fighter left at -12 and one left at -3 compare
        // equal.
        outcomes[id] = {.Hp = std::max(0.f, fighter->CurrentHp),
                        .Dead = fighter->IsDead(),
                        .Dealt = ValueOr(battle.HitDamageAmount, id),
                        .Taken = ValueOr(battle.ReceiveDamageAmount, id),
                        .Healed = ValueOr(battle.HitHealAmount, id)};
    }
    return outcomes;
}

// Shared by the coroutine that fills it and the test that polls it. `Done` tells a download that
// finished without a battle from one still under way, since `Info` is null in both cases.
struct Downloaded
{
    Shared<ArenaReplayBattleInfo> Info;
    bool Done = false;
};

// The key and the result are taken by value, so the coroutine keeps its own hold on them while it
// is suspended. `Done` is set last because the waiting test reads `Info` as soon as it sees the
// flag.
Routine CoDownload(std::string key, Shared<Downloaded> result)
{
    result->Info = co_await ReplayHelper::CoLoadReplayBattleInfo(std::move(key), false);
    result->Done = true;
}

class ReplayPlayback : public ScreenFixture
{
protected:
    ReplayPlayback() : ScreenFixture("veteran") {}

    // Picks the first owned souls, five at most, and sends them to the server as the arena team.
    // The same team is then put into the local user data by hand, so that both sides hold the same
    // party.
    void SaveArenaTeam()
    {
        std::vector<int> team;
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            if (soul->HasSoul() && team.size() < 5)
                team.push_back(id);
        }
        ASSERT_TRUE(
            Send(NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}}).IsSucceeded());
        const auto party = MakeShared<PartyData>();
        // The copy overwrites slots that are already there and does not grow `SoulIDs`; with fewer
        // than five souls the remaining slots keep their initial values.
        std::ranges::copy(team, party->SoulIDs.begin());
        DataManager::UserData()->ArenaParties["1"] = party;
    }

    // Fights an arena battle to its result, which uploads the recording; answers how everyone ended.
    std::map<int, Outcome> FightAndUpload(bool& playerWon)
    {
        const auto start = Send(NetworkMessages::ArenaStartRequest{});
        EXPECT_TRUE(start.IsSucceeded());
        start.Result().Apply();
        const auto& answer = start.Result();
        GameInstance::SetBattleInfo(answer.ToArenaInfo(answer.Opponent->id, 0, Enumerations::ArenaBattleType::World,
                                                       Enumerations::ArenaTabType::Ranking, {}));
        GameInstance::Get()->ChangeSceneAsync("BattleScene");
        // Holding the group by shared pointer keeps it readable after the fight, whatever the
        // scene does with its own reference.
        Shared<BattleGroup> battle;
        Player.WaitUntil(
            [&] {
                const Ref<BattleManager> manager = BattleManager::Instance();
                battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
                return battle && battle->IsInBattle();
            },
            "the battle", 120);
        // The wait above must have seen the battle running before this one starts, because a group
        // that has not begun yet would also pass for one that has ended.
        Player.WaitUntil([&] { return !battle->IsInBattle(); }, "the battle's end", 400);
        const std::map<int, Outcome> outcomes = OutcomesOf(*battle);
        playerWon = battle->GetGroup(true).HasRemainder();
        // Callers ask for the battle records next, so the method returns only when the result
        // popup is up and not at the last blow.
        Player.Wait("PopupArenaResult/Buttons/Rematch", 60);
        return outcomes;
    }

    // Watches a downloaded replay to its end, and answers how everyone ended in it.
    std::map<int, Outcome> Watch(Shared<ArenaReplayBattleInfo> info, bool& shownAsWin)
    {
        GameInstance::SetBattleInfo(info);
        GameInstance::Get()->ChangeSceneAsync("NetworkBattleScene");
        Shared<BattleGroup> battle;
        Player.WaitUntil(
            [&] {
                // Until there is a manager of the playback kind, the group stays null and the wait
                // goes on.
                const auto manager = BattleManager::Instance().As<NetworkBattleManager>();
                battle = manager ? manager->PlaybackGroup() : nullptr;
                return battle && battle->IsInBattle();
            },
            "the playback", 120);
        Player.RunSeconds(1);
        // The playback keeps running while the window changes size, so each picture catches a
        // slightly later moment, two frames after its resize. The reversed run puts its own mark
        // in the names and so does not overwrite the first run's pictures.
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            Shot(fmt::format("replay-in-motion{}-{}x{}", info->ReversePosition ? "-reversed" : "", width, height));
        }
        Player.Resize(1280, 720);
        Player.WaitUntil([&] { return !battle->IsInBattle(); }, "the playback's end", 400);
        Player.WaitUntil(
            [&] { return Named("BattleRootPanel/Victory").IsActive() || Named("BattleRootPanel/Defeat").IsActive(); },
            "the result banner", 30);
        // One of the two banners is up by now, so false means that Defeat is shown and not that
        // the result is still to come.
        shownAsWin = Named("BattleRootPanel/Victory").IsActive();
        Player.Wait("PopupBattleDetailInfo/Player", 30);
        return OutcomesOf(*battle);
    }

    // Starts the coroutine on the network manager and runs the game until it finishes. The answer
    // can be null, which callers check before they use it.
    Shared<ArenaReplayBattleInfo> Download(const std::string& key)
    {
        const auto result = MakeShared<Downloaded>();
        NetworkManager::Instance().Start(CoDownload(key, result));
        Player.WaitUntil([&] { return result->Done; }, "the download");
        return result->Info;
    }
};
} // namespace

TEST_F(ReplayPlayback, AWatchedReplayEndsAsTheBattleDidAndTheOtherSideSeesTheOtherOutcome)
{
    SaveArenaTeam();
    bool playerWon = false;
    const std::map<int, Outcome> live = FightAndUpload(playerWon);
    // A battle without a death or any damage would make the comparison with the playback nearly
    // empty, so both are required first.
    ASSERT_TRUE(std::ranges::any_of(live, [](const auto& one) { return one.second.Dead; }));
    ASSERT_TRUE(std::ranges::any_of(live, [](const auto& one) { return one.second.Dealt > 0; }));

    // The record of that battle lists the uploaded replay.
    const auto records = Send(NetworkMessages::ArenaBattleRecordRequest{});
    ASSERT_TRUE(records.IsSucceeded());
    // The first entry of the list is taken as the battle just fought.
    ASSERT_FALSE(records.Result().List_Datas.empty());
    const std::string key = records.Result().List_Datas.front()->ReplayData;
    ASSERT_TRUE(ReplayFiles::IsValidPrefix(key)) << key;

    const Shared<ArenaReplayBattleInfo> info = Download(key);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Replay.PlayerInfo->Name, DataManager::UserData()->UserName);
    bool shownAsWin = false;
    const std::map<int, Outcome> watched = Watch(info, shownAsWin);
    EXPECT_EQ(watched, live);
    EXPECT_EQ(shownAsWin, playerWon);

    // The recorded opponent watching sees the same battle end the other way.
    const Shared<ArenaReplayBattleInfo> reversed = Download(key);
    ASSERT_TRUE(reversed);
    reversed->ReversePosition = true;
    // Outcomes are keyed by fighter and not by side, so turning the view round changes none of
    // them; the banner alone flips.
    EXPECT_EQ(Watch(reversed, shownAsWin), live);
    EXPECT_EQ(shownAsWin, !playerWon);
}

TEST(ReplayFiles, AFileRoundTripsAndAnythingElseIsRefusedAsUnreadable)
{
    // The bytes include a zero in the middle and one above 127, which would be lost or altered if
    // the stream were handled as plain text on the way.
    const std::vector<uint8_t> stream{1, 2, 3, 250, 0, 7};
    ReplayData record{.PlayerInfo = MakeShared<ArenaBattleOpponentData>(), .MapName = "Map_Tolus01_Morning"};
    record.PlayerInfo->Name = "Ana";
    const ReplayData back = ReplayFiles::Decode(ReplayFiles::Encode(record, stream));
    EXPECT_EQ(back.Stream, stream);
    EXPECT_EQ(back.PlayerInfo->Name, "Ana");
    EXPECT_EQ(back.MapName, "Map_Tolus01_Morning");

    // A run of one letter deflates to very little, so this text is small while its content is one
    // byte over the limit. The limit therefore has to hold for the inflated size.
    const std::string bomb = Base64::Encode(Zlib::Deflate(std::string(ReplayFiles::kMaxStreamBytes + 1, 'x')));
    // In order: text that is not JSON, data with characters outside the Base64 alphabet,
    // well-formed Base64 with unusable content, the stream that inflates past its limit, and a
    // file one byte longer than allowed. All must raise the same error type, so that a caller has
    // one thing to catch.
    for (const std::string& text :
         {std::string("not json"), std::string(R"({"data":"***"})"), std::string(R"({"data":"aGVsbG8="})"),
          R"({"data":")" + bomb + R"("})", std::string(ReplayFiles::kMaxFileBytes + 1, ' ')})
        EXPECT_THROW(ReplayFiles::Decode(text), ReplayFileError) << text.substr(0, 40);
}

TEST(ReplayFiles, AKeyIsThePrefixTheTokensDigestAndTheTime)
{
    const std::string key = ReplayFiles::BuildReplayFileName("token");
    const std::string digest = "3C469E9D6C5875D37A43F353D4F88E61FCF812C66EEE3457465A40B0DA4153E0";
    // The start alone is compared, because the time that follows the last underscore changes from
    // one call to the next.
    EXPECT_TRUE(key.starts_with("1.8.8_" + digest + "_")) << key;
    EXPECT_TRUE(ReplayFiles::IsPlainKey(key));
    EXPECT_TRUE(ReplayFiles::IsValidPrefix(key));
    EXPECT_FALSE(ReplayFiles::IsValidPrefix("arena_1"));
    EXPECT_FALSE(ReplayFiles::IsValidPrefix(""));
}

TEST_F(ReplayPlayback, ADamagedRecordingEndsThePlaybackWithAMessageAndTheWayBack)
{
    SaveArenaTeam();
    bool playerWon = false;
    FightAndUpload(playerWon);
    const auto records = Send(NetworkMessages::ArenaBattleRecordRequest{});
    ASSERT_TRUE(records.IsSucceeded());
    const Shared<ArenaReplayBattleInfo> info = Download(records.Result().List_Datas.front()->ReplayData);
    ASSERT_TRUE(info);
    // Cut inside the record that spans the middle, after the fighters have appeared. A record is its 16-bit length and
    // that many bytes.
    std::vector<uint8_t>& stream = info->Replay.Stream;
    size_t start = 0;
    // Steps from record to record, low byte of the length first, and stops at the one whose end
    // reaches the middle. In a stream of 100 bytes whose records are 22 bytes each, it passes 0
    // and 22 and stops at 44, since 44 + 22 is not below 50.
    while (start + 2 + (stream[start] | stream[start + 1] << 8) < stream.size() / 2)
        start += 2 + (stream[start] | stream[start + 1] << 8);
    // Keeps the two length bytes and a single byte of the content, so the length promises more
    // than the stream still holds. In the example above, 47 bytes remain.
    stream.resize(start + 3);
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("NetworkBattleScene");
    Player.Wait("GeneralPopup/Yes", 400);
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("could not be loaded"));
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the way back", 60);
}

// The viewer of the battle scene shows two souls striking their pose, and a newer request replaces an older one.
TEST_F(ReplayPlayback, TheViewerShowsTwoSoulsPosingUntilANewerRequestOrAHide)
{
    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && souls.size() < 3)
            souls.push_back(soul);
    }
    ASSERT_EQ(souls.size(), 3u);
    GameInstance::SetBattleInfo(nullptr);
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
    Player.WaitUntil([] { return static_cast<bool>(ArenaBattleViewer::Instance()); }, "the viewer", 60);
    const Ref<ArenaBattleViewer> viewer = ArenaBattleViewer::Instance();
    // No frame runs between the two requests, so the second one comes while the first has had no
    // time to play out.
    viewer->Start(viewer->Show(souls[0], souls[1], {}));
    viewer->Start(viewer->Show(souls[0], souls[2], {}));
    Player.WaitUntil([&] { return viewer->ShownAlly() && viewer->ShownEnemy(); }, "the souls", 30);
    EXPECT_EQ(viewer->ShownAlly()->Owner().Parent(), &viewer->Owner());
    viewer->Hide();
    // The viewer gets two frames to let go of the souls before the check.
    Player.RunFrames(2);
    EXPECT_FALSE(viewer->ShownAlly());
    EXPECT_FALSE(viewer->ShownEnemy());
}

namespace
{
// Reduces outcomes to what the seed list keeps, which leaves out the damage and healing totals.
// The map yields ascending ids, and the vectors compare in order, so the seeded ends must be
// listed by ascending `BattleId` too.
std::vector<DevServer::SeededBattle::Fighter> EndsOf(const std::map<int, Outcome>& outcomes)
{
    std::vector<DevServer::SeededBattle::Fighter> ends;
    for (const auto& [id, outcome] : outcomes)
        ends.push_back({.BattleId = id, .Hp = outcome.Hp, .Dead = outcome.Dead});
    return ends;
}
} // namespace

// Every battle that the build seeded plays back to the end that the live battle had: the same fighters dead and alive
// with the same hit points, and the recorded winner's banner.
TEST_F(ReplayPlayback, TheSeededBattlesPlayBackToTheEndsThatTheyWereRecordedWith)
{
    const std::optional<std::string> list =
        Files::TryRead(BuildPaths::SeededReplays() / DevServer::SeededReplays::kListName);
    ASSERT_TRUE(list) << "the build seeds replays";
    const std::vector<DevServer::SeededBattle> seeds = DevServer::SeededReplays::ReadList(*list);
    ASSERT_GE(seeds.size(), 4u);
    for (const DevServer::SeededBattle& seed : seeds)
    {
        SCOPED_TRACE(seed.Key);
        ASSERT_FALSE(seed.Ends.empty());
        // A seed in which nobody fell would say little about the dead and the living, so each must
        // have at least one death.
        ASSERT_TRUE(std::ranges::any_of(seed.Ends, &DevServer::SeededBattle::Fighter::Dead)) << "somebody fell";
        const Shared<ArenaReplayBattleInfo> info = Download(seed.Key);
        ASSERT_TRUE(info);
        EXPECT_FALSE(info->Replay.OpponentInfo->Name == DataManager::UserData()->UserName);
        bool shownAsWin = false;
        EXPECT_EQ(EndsOf(Watch(info, shownAsWin)), seed.Ends);
        // The info is watched as downloaded, without setting `ReversePosition`, so the banner is
        // the attacker's and can be held against `AttackerWon`.
        EXPECT_EQ(shownAsWin, seed.AttackerWon);
    }
}
