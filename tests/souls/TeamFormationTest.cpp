/*
 * Drives the team window and the team row through taps, drags and the back key, then checks three
 * places: what the screen shows, what the window holds in its TeamBuffer, and what reached the
 * development server or the player's stored parties. Opening the panel gives a WindowResult that
 * is done once the window closes and carries the index of the team then shown. Indices count from
 * zero while team keys and names count from one, so index 1 is team "2". Inside a team the value 0
 * marks an empty place. Edits stay in the buffer until the window is left, so the request counts
 * are read after closing.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "net/messages/ArenaMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/team/SoulViewForBattleFormation.h"
#include "souls/team/TeamSettingPanel.h"
#include "souls/team/TeamSoulSlot.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/window/WindowManager.h"

#include <boost/json.hpp>

#include <map>
#include <set>

using Enumerations::StageType;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
constexpr const char* kSaveTeams = "/character/new_set_party";
constexpr const char* kTeamSlots = "Formation/Team/Slots/Slot";

// A key without a team gives an empty vector, not five zeros. Callers that index the result
// therefore need the team to be stored.
std::vector<int> StoredTeam(const PartyMap& teams, const std::string& key)
{
    const Shared<PartyData> team = ValueOr(teams, key);
    return team ? team->SoulIDs : std::vector<int>();
}

// Bodies come in the order the server holds its queries, so back() is the latest. A body to this
// path that is not a JSON object makes the parse or as_object throw and fails the test.
std::vector<boost::json::object> BodiesTo(const DevServer::Server& server, std::string_view path)
{
    std::vector<boost::json::object> bodies;
    for (const auto& query : server.Received())
        if (query.Path == path)
            bodies.push_back(boost::json::parse(query.Body).as_object());
    return bodies;
}

// A JSON object here is walked in the order its keys were read, so ElementsAre on the result also
// checks the order in which the teams were sent.
std::vector<std::string> KeysOf(const boost::json::object& teams)
{
    std::vector<std::string> keys;
    for (const auto& team : teams)
        keys.emplace_back(team.key());
    return keys;
}

// Holds one panel for a whole test, so a test may open it again after closing it, with a different
// mode or team.
class TeamFormation : public ScreenFixture
{
protected:
    TeamFormation() : ScreenFixture("veteran")
    {
        Panel = Make<TeamSettingPanel>("PanelTeamSetting");
        // The arena's team comes with the arena's page, as the arena window opens before its team.
        Send(NetworkMessages::ArenaInfoRequest{}).Result().Apply();
    }

    // Places count from 1 here but from 0 in the stored vectors: place 3 is
    // "Formation/Team/Slots/Slot3" and element [2] of the team.
    std::string SlotPath(int number) const { return kTeamSlots + std::to_string(number); }
    // Puts the soul shown at that place of the list into a team place, by taps.
    void Place(int slotNumber, int listIndex)
    {
        // The place has to be chosen first, since the tap on the list acts on the chosen place.
        // The list index counts from 0.
        Player.Tap(SlotPath(slotNumber));
        Player.Tap("Souls/SoulListCell[" + std::to_string(listIndex) + "]");
    }
    // Reads through SoulData without a check, so it is for filled places only. Tests that expect
    // an empty place compare SoulData with nullptr instead.
    int SoulIn(int slotNumber) { return The<TeamSoulSlot>(SlotPath(slotNumber)).SoulData->ProtoID; }
    // The half second lets the window finish leaving before the caller looks at the answer, the
    // requests or the window count.
    void Close()
    {
        Player.Back();
        Player.RunSeconds(0.5f);
    }
    // Counts over everything the server has received, not since the last call, so a test compares
    // with the total so far.
    int Requests(std::string_view path) { return static_cast<int>(BodiesTo(Game.Server(), path).size()); }

    Ref<TeamSettingPanel> Panel;
};
} // namespace

TEST_F(TeamFormation, EachModeHasItsNumberOfTeams)
{
    // Two tabs are enough to tell the modes apart: with 1 team neither shows, with 3 only Team2
    // shows, and with 5 both do.
    for (const auto& [stageType, tabs] : {std::pair{StageType::ARENA, 1}, std::pair{StageType::CLANBATTLE, 1},
                                          std::pair{StageType::COLOSSEUM, 3}, std::pair{StageType::DUNGEON, 5}})
    {
        const WindowResult<int> answer = Panel->Open(0, stageType);
        Player.RunFrames();
        EXPECT_EQ(Player.IsVisible("Teams/Team2"), tabs >= 2) << static_cast<int>(stageType);
        EXPECT_EQ(Player.IsVisible("Teams/Team5"), tabs == 5) << static_cast<int>(stageType);
        Close();
        EXPECT_TRUE(answer.IsDone());
    }
    EXPECT_EQ(Requests(kSaveTeams), 0) << "Nothing was changed.";
}

TEST_F(TeamFormation, AListSoulFillsTheChosenPlaceOrSwapsWithItsOwn)
{
    const WindowResult<int> answer = Panel->Open(0, StageType::NONE);
    const int first = SoulIn(1);
    const int second = SoulIn(2);
    Player.Tap(SlotPath(1));
    Shot("team-place-chosen");
    // The team's own souls head the list; the second of them swaps into the first place.
    Player.Tap("Souls/SoulListCell[1]");
    EXPECT_EQ(SoulIn(1), second);
    EXPECT_EQ(SoulIn(2), first);

    // After the swap the list has kept its order, so cell 1 is still the soul that now stands in
    // place 1. Tapping it for its own place must neither remove it nor swap it away.
    Player.Tap(SlotPath(1));
    Player.Tap("Souls/SoulListCell[1]");
    EXPECT_EQ(SoulIn(1), second) << "The soul that is already there stays.";
    // A chosen place is addressed under Overlay, which is why letting go of it and pressing its
    // Remove button use that path and not SlotPath.
    Player.Tap("Overlay/Slot1");

    Player.Tap(SlotPath(3));
    Player.Tap("Overlay/Slot3/Buttons/Remove");
    EXPECT_EQ(The<TeamSoulSlot>(SlotPath(3)).SoulData, nullptr);
    Close();
    EXPECT_EQ(answer.Value(), 0);
    const auto bodies = BodiesTo(Game.Server(), kSaveTeams);
    ASSERT_EQ(bodies.size(), 1u);
    // Three kinds of edit were made to one team, yet they leave as a single request that names
    // that team alone.
    EXPECT_THAT(KeysOf(bodies[0].at("party").as_object()), ElementsAre("1"));
    EXPECT_EQ(StoredTeam(DataManager::UserData()->Parties, "1")[2], 0);
}

TEST_F(TeamFormation, DraggingSwapsTwoPlacesAndCountsThePowerUp)
{
    Panel->Open(0, StageType::NONE);
    const int first = SoulIn(1);
    const int third = SoulIn(3);
    Player.Drag(Player.Locate(SlotPath(1)), Player.Locate(SlotPath(3)));
    EXPECT_EQ(SoulIn(1), third);
    EXPECT_EQ(SoulIn(3), first);

    // Taking a soul out and letting Auto fill the gap again gives a sure rise in power. The wait
    // between them lets the display of the first change end, so that the arrow seen later belongs
    // to the rise.
    Player.Tap(SlotPath(5));
    Player.Tap("Overlay/Slot5/Buttons/Remove");
    Player.RunSeconds(1.5f);
    Player.Tap("Auto");
    // The arrow is looked for 0.3 seconds into the count and again 1.8 seconds after the tap, when
    // the count must be over.
    Player.RunSeconds(0.3f);
    EXPECT_TRUE(Player.IsVisible("Power/Up"));
    Shot("team-power-counting");
    Player.RunSeconds(1.5f);
    EXPECT_FALSE(Player.IsVisible("Power/Up"));
}

// A shown team without a soul saves nothing, not even the other teams' edits; the caller still hears which team was
// shown, and the window leaves.
TEST_F(TeamFormation, ClosingOnAnEmptiedTeamSavesNothingAndAnswers)
{
    const WindowResult<int> answer = Panel->Open(1, StageType::DUNGEON);
    Player.Tap("Auto");
    // Makes sure team 2 really has an edit waiting. Without it, the later count of zero requests
    // would prove nothing.
    ASSERT_NE(Panel->TeamBuffer().at("2"), StoredTeam(DataManager::UserData()->Parties, "2"));
    Player.Tap("Teams/Team3");
    // Auto works as a switch here: the first tap fills the team and the second, on the filled
    // team, empties it.
    Player.Tap("Auto");
    Player.Tap("Auto");
    ASSERT_FALSE(Player.IsVisible(SlotPath(1) + "/Power"));
    Close();

    ASSERT_TRUE(answer.IsDone());
    // The panel was opened on index 1, but Team3 was shown at the end, so the answer is 2.
    EXPECT_EQ(answer.Value(), 2);
    EXPECT_EQ(Requests(kSaveTeams), 0);
    EXPECT_EQ(WindowManager::Instance()->WindowBaseCount(), 1);
}

// Leaving by the back key or by the home button closes at once on an emptied stored team, which stays as stored.
TEST_F(TeamFormation, LeavingAnEmptiedStoredTeamKeepsItAndCloses)
{
    const std::vector<int> stored = StoredTeam(DataManager::UserData()->Parties, "1");
    ASSERT_GT(std::ranges::count_if(stored, [](int id) { return id != 0; }), 0);
    for (const std::string_view leave : {"Back", "Home"})
    {
        const WindowResult<int> answer = Panel->Open(0, StageType::DUNGEON);
        // One tap is enough because the stored team is already full. The second round opens on the
        // stored team again, not on the emptied one, so the same tap works there too.
        Player.Tap("Auto");
        ASSERT_EQ(The<TeamSoulSlot>(SlotPath(1)).SoulData, nullptr);
        leave == "Back" ? Player.Back() : Player.Tap(leave);
        Player.RunSeconds(0.5f);
        EXPECT_FALSE(Player.IsVisible("\"Put at least one soul in the team.\"")) << leave;
        EXPECT_FALSE(Player.IsVisible(SlotPath(1))) << leave;
        ASSERT_TRUE(answer.IsDone()) << leave;
        EXPECT_EQ(answer.Value(), 0) << leave;
    }
    EXPECT_EQ(Requests(kSaveTeams), 0);
    EXPECT_EQ(StoredTeam(DataManager::UserData()->Parties, "1"), stored);
}

// The leader skill's text is the leader's skill's description, and empty while no soul leads.
TEST_F(TeamFormation, TheLeaderSkillTextIsEmptyWithoutALeader)
{
    Panel->Open(0, StageType::NONE);
    // This is a reference to the slot's own field, not a copy. It turns null when the soul is
    // removed below, so it is followed only before that.
    const auto& leader = The<TeamSoulSlot>(SlotPath(1)).SoulData;
    ASSERT_TRUE(leader && leader->LeaderSkill());
    EXPECT_EQ(Named("Leader").FindDeep("Description")->Get<Label>()->Text(),
              DescriptionStringHelper::GetDescription(*leader->LeaderSkill()));
    Player.Tap(SlotPath(1));
    Player.Tap("Overlay/Slot1/Buttons/Remove");
    ASSERT_EQ(The<TeamSoulSlot>(SlotPath(1)).SoulData, nullptr);
    EXPECT_EQ(Named("Leader").FindDeep("Description")->Get<Label>()->Text(), "");
}

TEST_F(TeamFormation, AnEmptiedTeamShowsNeitherItsPowerNorItsCaption)
{
    Panel->Open(1, StageType::DUNGEON);
    Player.Tap("Teams/Team3");
    Player.Tap("Auto");
    Player.Tap("Auto");
    EXPECT_FALSE(Player.IsVisible("Leader/Power/Value"));
    EXPECT_FALSE(Player.IsVisible("Leader/Power/Caption"));

    // One soul is enough to bring both back. The team is filled through the list and not by Auto,
    // so a team with four empty places is covered as well.
    Place(1, 0);
    Player.RunSeconds(1);
    EXPECT_TRUE(Player.IsVisible("Leader/Power/Value"));
    EXPECT_TRUE(Player.IsVisible("Leader/Power/Caption"));
}

TEST_F(TeamFormation, TheClanSendsNothingForAnEmptiedTeam)
{
    const WindowResult<int> answer = Panel->Open(0, StageType::CLANBATTLE);
    Player.Tap("Auto");
    // Whether the first tap filled or emptied the team depends on what the clan team held at the
    // start. Looking at place 1 and tapping again if it is filled ends with an empty team in both
    // cases.
    if (The<TeamSoulSlot>(SlotPath(1)).SoulData)
        Player.Tap("Auto");
    Close();
    EXPECT_TRUE(answer.IsDone());
    EXPECT_EQ(Requests("/n_clan/war/set_party"), 0);
}

// The arena's one team is not left empty: the back key and the home button say so and stay, sending nothing, until a
// soul stands in it again.
TEST_F(TeamFormation, AnEmptiedArenaTeamIsNotLeftButSaidSo)
{
    const std::vector<int> stored = StoredTeam(DataManager::UserData()->ArenaParties, "1");
    ASSERT_GT(std::ranges::count_if(stored, [](int id) { return id != 0; }), 0);
    const WindowResult<int> answer = Panel->Open(0, StageType::ARENA);
    Player.Tap("Auto");
    if (The<TeamSoulSlot>(SlotPath(1)).SoulData)
        Player.Tap("Auto");
    ASSERT_EQ(The<TeamSoulSlot>(SlotPath(1)).SoulData, nullptr);
    // Answering the popup leaves the team empty and the window open, so the second way of leaving
    // starts from the same state as the first.
    for (const std::string_view leave : {"Back", "Home"})
    {
        leave == "Back" ? Player.Back() : Player.Tap(leave);
        Player.Wait("GeneralPopup/Yes");
        EXPECT_TRUE(Player.IsVisible(Driver::Text("Every team needs at least one soul."))) << leave;
        Shot(fmt::format("team-arena-empty-{}", leave));
        Player.Tap("GeneralPopup/Yes");
        Player.RunSeconds(0.5f);
        EXPECT_FALSE(answer.IsDone()) << leave;
        EXPECT_TRUE(Player.IsVisible(SlotPath(1))) << leave << ": the window stays";
    }
    EXPECT_EQ(Requests(kSaveTeams), 0);
    EXPECT_EQ(StoredTeam(DataManager::UserData()->ArenaParties, "1"), stored);

    Place(1, 0);
    const int placed = SoulIn(1);
    Close();
    ASSERT_TRUE(answer.IsDone());
    // The arena saves through the same path as the ordinary teams, unlike the clan and the
    // colosseum. The total of 1 also shows that the refused attempts to leave sent nothing.
    EXPECT_EQ(Requests(kSaveTeams), 1);
    // A team is stored with all five places, so a single soul in front is followed by four zeros.
    EXPECT_EQ(StoredTeam(DataManager::UserData()->ArenaParties, "1"), std::vector<int>({placed, 0, 0, 0, 0}));
}

// The clan save used to close the panel twice.
TEST_F(TeamFormation, TheClanTeamIsSavedOnceWithItsPower)
{
    const WindowResult<int> answer = Panel->Open(0, StageType::CLANBATTLE);
    Player.Tap("Auto");
    // The reverse of the check used to empty a team: if the first tap cleared it, a second one
    // fills it, so a leader is there to compare.
    if (!The<TeamSoulSlot>(SlotPath(1)).SoulData)
        Player.Tap("Auto");
    const int leader = SoulIn(1);
    Close();
    EXPECT_TRUE(answer.IsDone());
    const auto bodies = BodiesTo(Game.Server(), "/n_clan/war/set_party");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_GT(bodies[0].at("cp").as_int64(), 0);
    // With only one team, the clan's party is sent as a plain array of souls and not as an object
    // keyed by team. It is still stored under "1".
    EXPECT_EQ(bodies[0].at("party").as_array().at(0).as_int64(), leader);
    EXPECT_EQ(StoredTeam(DataManager::UserData()->ClanParties, "1")[0], leader);
    EXPECT_EQ(WindowManager::Instance()->WindowBaseCount(), 1);
}

// A synergy used to put souls of another colosseum team into this one.
TEST_F(TeamFormation, AColosseumTeamTakesNoSoulOfAnotherTeam)
{
    Panel->Open(0, StageType::COLOSSEUM);
    const auto rows = PopupSynergyInfo::Rows();
    ASSERT_FALSE(rows.empty());
    // Collects the owned souls that carry the synergy of the first row, in the order of
    // AvailableSouls. That order matters, because the first one found is expected to lead team 1
    // once the synergy is applied.
    std::vector<int> carriers;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && std::ranges::count(soul->Proto()->Synergies, rows[0]->ID) > 0)
            carriers.push_back(id);
    ASSERT_GE(carriers.size(), 2u);

    Player.Tap("Synergy");
    Player.Tap("Synergies/SynergyInfoListCell[0]/Apply");
    Player.RunSeconds(0.5f);
    // A copy, taken before team 2 is touched. It serves both to look for shared souls and, at the
    // end, to show that editing team 2 left team 1 as it was.
    const auto teamOne = Panel->TeamBuffer().at("1");
    EXPECT_EQ(SoulIn(1), carriers[0]);

    Player.Tap("Teams/Team2");
    Player.Tap("Synergy");
    Player.Tap("Synergies/SynergyInfoListCell[0]/Apply");
    Player.RunSeconds(0.5f);
    // Zeros are skipped because empty places may occur in both teams. The same check is made after
    // the synergy and after Auto, as each picks souls in its own way.
    for (const int soul : Panel->TeamBuffer().at("2"))
        EXPECT_TRUE(soul == 0 || std::ranges::count(teamOne, soul) == 0) << soul;
    Player.Tap("Auto");
    for (const int soul : Panel->TeamBuffer().at("2"))
        EXPECT_TRUE(soul == 0 || std::ranges::count(teamOne, soul) == 0) << soul;
    Close();
    const auto bodies = BodiesTo(Game.Server(), "/colosseum/set_party");
    ASSERT_EQ(bodies.size(), 1u);
    // The third team was not edited, so it is not sent. The order of the two keys is left open
    // here.
    EXPECT_THAT(KeysOf(bodies[0].at("party").as_object()), UnorderedElementsAre("1", "2"));
    EXPECT_EQ(StoredTeam(DataManager::UserData()->ColosseumParties, "1"), teamOne);
}

TEST_F(TeamFormation, ADispatchedSoulStaysOutOfTeamsOutsideTheArenas)
{
    auto& souls = DataManager::UserData()->AvailableSouls;
    Panel->Open(1, StageType::DUNGEON);
    Player.Tap("Auto");
    Player.Tap("Auto");
    const int away = The<SoulScrollView>("Souls").CellData().at(0)->ProtoID;
    // The soul is marked as dispatched while the panel is already open, so the refusal below has
    // to come from the state at the time of the tap, not from when the window opened.
    DataManager::UserData()->DispatchedSoulList.push_back(away);
    ASSERT_TRUE(souls[away]->IsDispatched());

    Place(1, 0);
    EXPECT_EQ(The<TeamSoulSlot>(SlotPath(1)).SoulData, nullptr);
    Player.Tap("Auto");
    for (const int soul : Panel->TeamBuffer().at("2"))
        EXPECT_NE(soul, away);
    Close();

    Panel->Open(0, StageType::ARENA);
    // The arena team is emptied first, so that the soul found in place 1 at the end can only have
    // come from the list.
    Player.Tap("Auto");
    if (The<TeamSoulSlot>(SlotPath(1)).SoulData)
        Player.Tap("Auto");
    const auto& shown = The<SoulScrollView>("Souls").CellData();
    // The soul's position is looked up afresh, as the list of another mode need not begin with the
    // same soul. The distance from begin() is the cell's index.
    const auto at = std::ranges::find_if(shown, [&](const auto& soul) { return soul->ProtoID == away; });
    ASSERT_NE(at, shown.end());
    Place(1, static_cast<int>(at - shown.begin()));
    EXPECT_EQ(SoulIn(1), away);
}

TEST_F(TeamFormation, ASynergyBadgeShowsTheSumOfWhatTheSoulCarries)
{
    const auto synergy = MakeShared<ProtoData::SynergyProto>(
        ProtoData::SynergyProto{.ID = 1, .IncreaseHp = 0.1f, .IncreaseHpAdd = 0.05f, .MinCount = 3});
    ProtoData::SoulProto carrier;
    carrier.Synergies = {1};
    ProtoData::SoulProto other;
    // The carrier has synergy 1, so its two HP shares are added: 0.1 + 0.05 = 0.15. The second
    // soul carries no synergy and gets 0 from the same list.
    EXPECT_FLOAT_EQ(SoulSynergyInfo::Bonus(carrier, {{synergy, 4}}), 0.15f);
    EXPECT_FLOAT_EQ(SoulSynergyInfo::Bonus(other, {{synergy, 4}}), 0);
}

namespace
{
class TeamJourney : public JourneyFixture
{
protected:
    // Through the title, and past the popups of the day.
    void EnterLobby()
    {
        StartGame();
        Player.Wait("Team/Edit");
        // Gives the first popup time to appear. The loop ends as soon as no Confirm is visible, so
        // starting it too early would skip the popups, and the pause inside it does the same for
        // each next one.
        Player.RunSeconds(3);
        while (Player.IsVisible("Confirm"))
        {
            Player.Tap("Confirm");
            Player.RunSeconds(1.5f);
        }
    }
};
} // namespace

TEST_F(TeamJourney, TwoTeamsEditedByTapAndByDragAreSavedTogetherAndKept)
{
    EnterLobby();
    Player.Tap("Team/Edit");
    Player.Tap("Teams/Team2");
    Player.Tap("Auto");
    Player.Tap(std::string(kTeamSlots) + "1");
    Player.Tap("Souls/SoulListCell[9]");
    Player.Tap("Teams/Team4");
    Player.Tap("Auto");
    Player.Drag(Player.Locate(std::string(kTeamSlots) + "1"), Player.Locate(std::string(kTeamSlots) + "4"));
    Shot("team-four-dragged");
    const auto& panel = *SoulOpeners::TeamSettingPanel();
    // A copy is needed, since the panel is only borrowed and the relaunch below comes before the
    // comparison.
    const auto edited = panel.TeamBuffer();
    Player.Back();
    Player.Wait("Team/Edit");

    ASSERT_EQ(RequestsTo(kSaveTeams), 1);
    const auto bodies = BodiesTo(Game.Server(), kSaveTeams);
    EXPECT_THAT(KeysOf(bodies.back().at("party").as_object()), ElementsAre("2", "4"));

    Relaunch();
    EnterLobby();
    // Taken after the second login, so the comparison is with what the relaunched game loaded and
    // not with data left from the first run.
    const auto& teams = DataManager::UserData()->Parties;
    EXPECT_EQ(StoredTeam(teams, "2"), edited.at("2"));
    EXPECT_EQ(StoredTeam(teams, "4"), edited.at("4"));
    // Guards against two empty teams comparing equal.
    EXPECT_NE(edited.at("4")[0], 0);
}

namespace
{
// Holds a row built on its own, without the panel around it, and feeds it teams directly.
class TeamRow : public ScreenFixture
{
protected:
    TeamRow() : ScreenFixture("veteran") { Row = Make<TeamSoulSlotList>("TeamSoulSlotList"); }

    int Filled() const { return Row->SoulSlotCount(); }

    Ref<TeamSoulSlotList> Row;
};
} // namespace

TEST_F(TeamRow, ShowsAStoredTeamOrFiveEmptyPlaces)
{
    Row->RefreshMyTeamInfo("1", StageType::DUNGEON);
    Player.RunFrames();
    Shot("team-row");
    EXPECT_EQ(Filled(), 5);
    EXPECT_GT(Row->GetTeamBattlePower(), 0);
    EXPECT_EQ(Player.Read("Heading/Name"), "Team 1");

    Row->RefreshMyTeamInfo("4", StageType::DUNGEON);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Row->GetTeamBattlePower(), 0);
    EXPECT_EQ(Player.Read("Heading/Power"), "0");
    EXPECT_EQ(Player.Read("Heading/Name"), "Team 4");
    EXPECT_TRUE(TeamSoulSlotList::CanSoulSetting("4", StageType::NONE));

    // Only team "1" exists for the clan, and it shares the data of the ordinary team 1. Asking for
    // "3" must therefore still fill all five places.
    DataManager::UserData()->ClanParties = {{"1", DataManager::UserData()->Parties.at("1")}};
    Row->RefreshMyTeamInfo("3", StageType::CLANBATTLE);
    EXPECT_EQ(Filled(), 5) << "The clan's war has one team, whichever is asked for.";

    std::vector<Shared<BaseSoulData>> three;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && three.size() < 3)
            three.push_back(soul);
    // The row was full just before, so the empty fourth and fifth places also show that a shorter
    // team clears the souls left from the earlier one.
    Row->RefreshOtherTeamInfo(three, StageType::ARENA);
    EXPECT_EQ(Row->GetSoulSlots(2)->SoulData, three[2]);
    EXPECT_EQ(Row->GetSoulSlots(3)->SoulData, nullptr);
    EXPECT_EQ(Row->GetSoulSlots(4)->SoulData, nullptr);
}

TEST_F(TeamRow, ByIndexTheChooserMovesQuietlyAndTheTeamAfterItShows)
{
    const auto row =
        Show(R"(<TeamSoulSlotList name="Chosen" chooser="true"/>)")->Find("Chosen")->Get<TeamSoulSlotList>();
    auto& chooser = Below<DropDown>("Chosen", "Team");
    chooser.SetOptions({"1", "2", "3", "4", "5"});
    int raised = 0;
    // Counts how often the row reports a choice. Moving the chooser from code must not count as
    // the player choosing, so the total stays 0 after both refreshes.
    row->SetTeamSoulAction([&](int) { ++raised; });
    struct Case
    {
        int Index;
        const char* Name;
    };
    for (const Case& c : {Case{3, "Team 4"}, Case{0, "Team 1"}})
    {
        row->RefreshMyTeamInfo(c.Index, StageType::NONE);
        EXPECT_EQ(chooser.Value(), c.Index);
        EXPECT_EQ(Below<Label>("Chosen", "Name").Text(), c.Name);
    }
    EXPECT_EQ(Filled(), 0) << "The row made by the fixture is not the one shown.";
    EXPECT_EQ(raised, 0);
}

TEST_F(TeamRow, ACardKeepsItsPictureWhenItsPopupLetsGoOfIt)
{
    Row->RefreshMyTeamInfo("1", StageType::NONE);
    Player.RunFrames();
    ASSERT_TRUE(Player.IsVisible("Place1/Soul/Card"));
    // The row still shows this soul, so letting go of the image from outside must not blank the
    // card.
    Row->GetSoulSlots(0)->UnloadImage();
    Player.RunFrames();
    EXPECT_TRUE(Player.IsVisible("Place1/Soul/Card"));
}

TEST_F(TeamRow, APlaceIsOfferedOnlyWhileOwnedSoulsAreLeft)
{
    auto& player = *DataManager::UserData();
    const auto owned =
        std::ranges::count_if(player.AvailableSouls, [](const auto& soul) { return soul.second->HasSoul(); });
    auto team = MakeShared<PartyData>();
    team->SoulIDs = {1, 0, 0, 0, 0};
    player.Parties["2"] = team;
    // The team has one soul and four empty places. An empty place alone is not enough: with
    // exactly one owned soul there is nobody left to put in it.
    EXPECT_EQ(TeamSoulSlotList::CanSoulSetting("2", StageType::NONE), owned > 1);
    bool kept = false;
    std::vector<int> others;
    for (const auto& [id, soul] : player.AvailableSouls)
        if (soul->HasSoul() && std::exchange(kept, true))
            others.push_back(id);
    for (const int id : others)
    {
        // The entry is replaced by a changed copy, so anything else that shares the earlier data
        // keeps its grade.
        auto unowned = MakeShared<BaseSoulData>(*player.AvailableSouls.at(id));
        unowned->Grade = 0;
        player.AvailableSouls[id] = unowned;
    }
    EXPECT_FALSE(TeamSoulSlotList::CanSoulSetting("2", StageType::NONE));
}

TEST_F(TeamRow, AFormationViewShowsOneSoulStandingAtATime)
{
    const auto view = Show(R"(<Object name="View" component="SoulViewForBattleFormation"/>)")->Find("View");
    auto& formation = *view->Get<SoulViewForBattleFormation>();
    const auto soul = DataManager::UserData()->AvailableSouls.begin()->second;
    formation.LoadModel(soul);
    Player.RunFrames(3);
    ASSERT_EQ(view->Children().size(), 1u);
    // Loading the very same soul again must replace the model and not add a second child.
    formation.LoadModel(soul);
    Player.RunFrames(3);
    EXPECT_EQ(view->Children().size(), 1u) << "The earlier model goes.";
    formation.UnloadModel();
    Player.RunFrames(1);
    EXPECT_TRUE(view->Children().empty());
}

TEST_F(TeamFormation, TheSynergyListPutsWhatTheSoulsCanCompleteFirst)
{
    std::map<int, int> owned;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul())
            for (const int synergy : soul->Proto()->Synergies)
                ++owned[synergy];
    const auto rows = PopupSynergyInfo::Rows();
    ASSERT_FALSE(rows.empty());
    // The lookup adds a zero for a synergy no owned soul carries, so such a row counts as out of
    // reach unless it needs none.
    const auto achievable = [&](const auto& row) { return owned[row->ID] >= row->MinCount; };
    // Checks only that no reachable row follows an unreachable one. With 4 carriers owned, a row
    // needing 3 must stand before one that needs 3 and has 2. The order inside each group is left
    // open.
    EXPECT_TRUE(std::ranges::is_partitioned(rows, achievable));
    for (const auto& row : rows)
        EXPECT_FALSE(row->IsLocked());

    Panel->Open(0, StageType::NONE);
    const auto before = Panel->TeamBuffer().at("1");
    Player.Tap("Synergy");
    Player.RunSeconds(0.5f);
    Player.Back();
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Panel->TeamBuffer().at("1"), before) << "Closing the list applies nothing.";
    // Shows that the back key closed only the list and left the team window open beneath it.
    EXPECT_TRUE(Player.IsVisible("Auto"));
}

TEST_F(TeamFormation, AClassTabShowsOnlyThatClassAtOnce)
{
    Panel->Open(0, StageType::NONE);
    // Reads the data behind the list, not the cells on screen, and no frame is run after the tap,
    // so the filter has to take effect within the tap itself.
    const auto classesShown = [] {
        std::set<Enumerations::CharacterType> classes;
        for (const Shared<BaseSoulData>& soul : The<SoulScrollView>("Souls").CellData())
            classes.insert(soul->Proto()->eClassType);
        return classes;
    };
    // The full list must hold several classes, or a tab that filters nothing could pass.
    ASSERT_GT(classesShown().size(), 1u);

    for (const auto& [tab, type] : {std::pair{"Archer", Enumerations::CharacterType::Archer},
                                    std::pair{"Priest", Enumerations::CharacterType::Priest}})
    {
        Player.Tap(std::string("Classes/") + tab);
        EXPECT_THAT(classesShown(), ElementsAre(type)) << tab;
    }
    Player.Tap("Classes/All");
    EXPECT_GT(classesShown().size(), 1u);
}

// A wider screen gives its spare width to the list, while the team card keeps its five places whole at every shape and
// the dim of a chosen place stops where the list begins.
TEST_F(TeamFormation, AWideScreenWidensTheListAndEveryShapeKeepsTheTeamWhole)
{
    Panel->Open(0, StageType::NONE);
    std::map<int, std::pair<size_t, float>> columnsAndTeamWidth;
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunFrames(2);
        const Rect team = The<UiRect>("Formation/Team").ScreenRect();
        for (int number = 1; number <= 5; ++number)
        {
            const Rect slot = The<UiRect>(SlotPath(number)).ScreenRect();
            // The overlap of two rectangles equals the slot only if the whole slot lies inside the
            // team card.
            EXPECT_EQ(team.Intersection(slot), slot) << number << ' ' << width;
        }
        const Rect view = The<UiRect>("Souls").ScreenRect();
        std::set<float> columns;
        for (const Ref<Recycling::RecyclingCell>& cell : The<SoulScrollView>("Souls").CellObjects())
        {
            // Cells that are switched off are not part of what is shown, so their positions must
            // not count towards the columns.
            if (!cell->Owner().IsActiveInScene())
                continue;
            const Rect place = cell->Owner().Get<UiRect>()->ScreenRect();
            EXPECT_GE(place.Min.x, view.Min.x) << cell->DataIndex << ' ' << width;
            EXPECT_LE(place.Max.x, view.Max.x) << cell->DataIndex << ' ' << width;
            // Cells of one column share their left edge, so the number of different edges is the
            // number of columns.
            columns.insert(place.Min.x);
        }
        // The width is taken in the element's own units, so that shapes of different pixel size
        // can be compared.
        columnsAndTeamWidth[width] = {columns.size(), The<UiRect>("Formation").LocalRect().Width()};

        Player.Tap(SlotPath(1));
        const Rect dim = The<UiRect>("Dim").ScreenRect();
        EXPECT_NEAR(dim.Max.x, The<UiRect>("List").ScreenRect().Min.x, 1.f) << width;
        // Lets go of the chosen place, so the next shape is measured with nothing chosen.
        Panel->OnClickDim();
    }
    Player.Resize(1280, 720);

    EXPECT_GE(columnsAndTeamWidth[1280].first, 4u);
    // The narrower shape keeps as many columns as the first one, and only the wide one gains some.
    EXPECT_EQ(columnsAndTeamWidth[1024].first, columnsAndTeamWidth[1280].first);
    EXPECT_GT(columnsAndTeamWidth[2560].first, columnsAndTeamWidth[1280].first);
    EXPECT_FLOAT_EQ(columnsAndTeamWidth[2560].second, columnsAndTeamWidth[1280].second)
        << "the team card grows no wider than its places need";
}
