/*
 * Plays three-round colosseum matches against the development server and checks the teams that
 * fight, the box count, the result window and the versus screen between rounds. One test sends
 * real requests and fights each round in the battle scene, while the others build a match with
 * MatchOf() and hand it straight to the windows. They share global state: DataManager::UserData()
 * holds teams and boxes, and GameInstance holds the battle info that NextBattle::As reads back.
 * Both must be filled before a battle or the result window opens, and the tests that place a
 * hand-made match there clear it at their end.
 */
#include "arena/PopupColosseumResult.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/NextBattle.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BattleScreens.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/gfx/Sprite.h"
#include "engine/reflect/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/ColosseumMessages.h"
#include "tests/support/game/ScreenFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/window/LoadingBase.h"

namespace
{
class Colosseum : public ScreenFixture
{
protected:
    // The account must own at least nine souls: the full match needs six and the result panels
    // nine, and both assert this before they index into their lists.
    Colosseum() : ScreenFixture("veteran") {}

    // A total over all the server has received, not a count since the last call, so one match
    // played to its end has to give exactly 1.
    size_t Ends()
    {
        const auto received = Game.Server().Received();
        return std::ranges::count_if(received, [](const auto& query) { return query.Path == "/colosseum/end"; });
    }

    // The player's side of the round now fought, once it has begun.
    std::set<int> RoundTeam()
    {
        // Kept outside the condition and assigned anew at each poll, so the group read after the
        // wait is the very one that was seen in battle.
        Shared<BattleGroup> battle;
        Player.WaitUntil(
            [&] {
                // While a battle loads there may be no manager yet, or one without groups. Both
                // give null, which counts as not begun.
                const Ref<BattleManager> manager = BattleManager::Instance();
                battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
                return battle && battle->IsInBattle();
            },
            "the round", 120);
        // A set, so the comparison with the saved team ignores the places in which the souls
        // stand.
        std::set<int> souls;
        for (const Ref<SoulController>& soul : battle->GetGroup(true).SoulControllers)
            souls.insert(soul->SoulData()->ProtoID);
        return souls;
    }
};
} // namespace

// Fights a whole match through the battle scene and gives up only the second round. Each round has
// its own two souls, so a round fought by the wrong team shows. The box check follows the wins
// actually counted, not a fixed outcome.
TEST_F(Colosseum, ThreeTeamsFightTheirThreeRoundsAndTheMatchEndsWithOneRequest)
{
    // The strongest souls, two to a team, so that a round fought to its end is won.
    std::vector<Shared<BaseSoulData>> owned;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul())
            owned.push_back(soul);
    }
    // Sorts by level from the highest down, so the first six entries are the strongest and the
    // first team gets the best two.
    std::ranges::sort(owned, std::greater<>(), [](const Shared<BaseSoulData>& soul) { return soul->Level; });
    ASSERT_GE(owned.size(), 6u);
    std::vector<int> souls;
    for (size_t index = 0; index < 6; ++index)
        souls.push_back(owned[index]->ProtoID);
    OrderedMap<std::string, std::vector<int>> parties;
    for (int round = 0; round < 3; ++round)
    {
        // Rounds count from 0 here but the party keys from 1: round 1 fills key "2" with souls[2]
        // and souls[3]. The zeros are empty places.
        parties[std::to_string(round + 1)] = {souls[2 * round], souls[2 * round + 1], 0, 0, 0};
        const auto party = MakeShared<PartyData>();
        party->SoulIDs = parties[std::to_string(round + 1)];
        // The same team goes into the client's state here and to the server in the request below,
        // so both sides hold it when they are compared at the end.
        DataManager::UserData()->ColosseumParties[std::to_string(round + 1)] = party;
    }
    ASSERT_TRUE(Send(NetworkMessages::SetColosseumPartyRequest{.Parties = parties}).IsSucceeded());
    const auto start = Send(NetworkMessages::ColosseumBattleStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    start.Result().Apply();
    // Read after Apply(), so anything the start answer changed is already in the number that the
    // result is measured against.
    const int boxes = DataManager::UserData()->ColosseumBoxCount;
    // Has to be set before the scene change, as the match reaches the battle through it. The
    // opponent and the token come from the server's start answer.
    GameInstance::SetBattleInfo(MakeShared<ColosseumBattleInfo>(0, false, start.Result().Opponent,
                                                                start.Result().BattleToken, SupportedCountry::UNDEFINED,
                                                                Enumerations::ArenaBattleType::World));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");

    std::vector<std::set<int>> teams;
    teams.push_back(RoundTeam());
    // BattleCount is 1 once the second round is up. Without this wait RoundTeam() could find the
    // first round still in battle and return its team twice.
    Player.WaitUntil([&] { return NextBattle::As<ColosseumBattleInfo>()->BattleCount == 1; }, "the second round", 400);
    Player.Wait("PopupArenaLoading/Top/VS", 60);
    Shot("colosseum-round-2");
    teams.push_back(RoundTeam());
    // The second round is given up.
    Player.WaitUntil([&] { return Player.IsVisible("Pause"); }, "the pause button");
    Player.Tap("Pause");
    Player.Tap("PopupBattleOption/Stop");
    Player.WaitUntil([&] { return NextBattle::As<ColosseumBattleInfo>()->BattleResult.size() == 2; },
                     "the second result", 60);
    // A third round comes only at 1 : 1, so the first round must have been won. After a lost first
    // round, giving up the second would end the match at 0 : 2.
    Player.WaitUntil([&] { return NextBattle::As<ColosseumBattleInfo>()->BattleCount == 2; }, "the third round", 60);
    teams.push_back(RoundTeam());
    Player.Wait("PopupColosseumResult/Buttons/Colosseum", 400);
    Player.RunSeconds(1);
    Shot("colosseum-result");

    const ColosseumBattleInfo& match = *NextBattle::As<ColosseumBattleInfo>();
    ASSERT_EQ(match.BattleResult.size(), 3u);
    EXPECT_FALSE(match.BattleResult[1]);
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(teams[round], (std::set{souls[2 * round], souls[2 * round + 1]})) << "round " << round + 1;
    EXPECT_EQ(Ends(), 1u) << "one end request for the match";
    // Two won rounds take the match: {true, false, true} adds one box, {true, false, false} adds
    // none.
    const bool won = std::ranges::count(match.BattleResult, true) >= 2;
    EXPECT_EQ(DataManager::UserData()->ColosseumBoxCount, boxes + (won ? 1 : 0));

    // A rematch past a full box row asks first; declining sends nothing.
    const auto starts = [&] {
        const auto received = Game.Server().Received();
        return std::ranges::count(received, "/colosseum/start", [](const auto& query) { return query.Path; });
    };
    // Already includes the start request of the match itself, so the check below looks for no
    // change rather than for zero.
    const auto sent = starts();
    int& count = DataManager::UserData()->ColosseumBoxCount;
    // Written through the reference into the live state, so the result window sees four boxes. The
    // real number is put back before the lobby, or the client would differ from the server in the
    // last comparison.
    const int kept = std::exchange(count, 4);
    GameInstance::GameSave().AutoArenaBoxMessage = false;
    Player.Tap("PopupColosseumResult/Buttons/Rematch");
    Player.Wait("GeneralPopup/No");
    Player.Tap("GeneralPopup/No");
    // Leaves time for a request to go out after the tap, so that the unchanged count means
    // something.
    Player.RunSeconds(0.5f);
    EXPECT_EQ(starts(), sent);
    EXPECT_TRUE(Player.IsVisible("PopupColosseumResult/Buttons/Rematch"));
    count = kept;
    Player.Tap("PopupColosseumResult/Buttons/Lobby");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
    ExpectStateMatchesServer(Player);
}

namespace
{
// The bronze box, which the item table holds.
constexpr int kBronzeBox = 209048;

// A match of these rounds against a rival whose teams each stand one soul in the middle place.
Shared<ColosseumBattleInfo> MatchOf(std::vector<bool> rounds, bool isPractice = false)
{
    // No start request stands behind this match, so the server has not issued its token. Tests
    // using it either send nothing or have the end request refused.
    const auto opponent = MakeShared<ColosseumBattleOpponentData>();
    opponent->Name = "Rival";
    opponent->Nation = SupportedCountry::JPN;
    const Shared<BaseSoulData> soul = DataManager::UserData()->AvailableSouls.begin()->second;
    // Three teams whatever the number of rounds passed in, so that each round index finds one.
    // Places count from 0: key 2 is the middle of five, which the result row names Theirs3.
    for (int round = 0; round < 3; ++round)
        opponent->TeamDatas.push_back({.List_SoulData = {{2, soul}}});
    auto match = MakeShared<ColosseumBattleInfo>(2, isPractice, opponent, "spent", SupportedCountry::UNDEFINED,
                                                 Enumerations::ArenaBattleType::World);
    // The length of the list tells how many rounds were fought: two losses make a match that ended
    // without a third round.
    match->BattleResult = std::move(rounds);
    return match;
}

// The path must lead to an object with a Label, as nothing is checked on the way.
std::string TextOf(const Object& panel, std::string_view path)
{
    return panel.FindDeep(path)->Get<Label>()->Text();
}

// The colour at the letters' feet, as the label describes it.
std::optional<Color> FeetOf(const Label& label)
{
    // The field is looked up by its name and read through an unchecked cast, so it must stay a
    // std::optional<Color> called "gradient". If the name is not found the answer is empty, which
    // equals no colour.
    const Member* gradient = label.Class().Listed().FindField("gradient");
    return gradient ? *static_cast<const std::optional<Color>*>(gradient->In(&label)) : std::nullopt;
}
} // namespace

// Fills the win and lose panels directly through Setup(), with no battle and no request, and reads
// back their texts, colours and positions.
TEST_F(Colosseum, AResultShowsTheRoundsByTheirOutcomeAndThePointsBeforeAndAfter)
{
    // The player's teams hold three souls, five and one.
    std::vector<int> owned;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul())
            owned.push_back(id);
    }
    ASSERT_GE(owned.size(), 9u);
    // Takes count souls starting at first and fills the places from 0. The calls below use
    // owned[0] to [2], [3] to [7] and [8], nine in all with none shared. The sizes differ so that
    // a column pushed aside by the player's souls would be noticed.
    auto teamOf = [&](size_t first, size_t count) {
        auto party = MakeShared<PartyData>();
        for (size_t place = 0; place < count; ++place)
            party->SoulIDs[place] = owned[first + place];
        return party;
    };
    PartyMap& parties = DataManager::UserData()->ColosseumParties;
    parties["1"] = teamOf(0, 3);
    parties["2"] = teamOf(3, 5);
    parties["3"] = teamOf(8, 1);

    // Only activated, not opened through Open(), which would count a box and send the end request.
    const Ref<PopupColosseumResult> popup = Make<PopupColosseumResult>("PopupColosseumResult");
    popup->Owner().SetActive(true);
    Object& won = *popup->Owner().FindDeep("Won");
    won.SetActive(true);
    // The points given are those after the match and the last number is the change, so the panel
    // works out 1230 - 30 = 1200 for the points before. A local rank of 0 is shown as "-", while
    // the world rank 12 is written out.
    won.Get<ColosseumWinResult>()->Setup(*MatchOf({false, true, true}), 1230, 1500, kBronzeBox, true, 0, 12, 30);
    // Lets the panel be laid out before leftOf() reads positions on the screen.
    Player.RunFrames(1);
    const auto leftOf = [&](int round, std::string_view name) {
        return won.FindDeep(Format("Round{0}", round))->FindDeep(name)->Get<UiRect>()->ScreenRect().Min.x;
    };

    EXPECT_EQ(TextOf(won, "Score"), "2 : 1");
    EXPECT_EQ(TextOf(won, "Points/Before"), "1200");
    EXPECT_EQ(TextOf(won, "Points/After"), "1230");
    EXPECT_EQ(TextOf(won, "ColosseumPoints"), "x 1,500");
    EXPECT_EQ(TextOf(won, "LocalRank"), "-");
    EXPECT_EQ(TextOf(won, "WorldRank"), "World Rank 12");
    EXPECT_EQ(TextOf(won, "Theirs/Name"), "Rival");
    EXPECT_TRUE(won.FindDeep("Box/Opened")->IsActive()) << "the box opened at once";
    for (const auto& [round, text, feet] : {std::tuple{1, "LOSE", ColosseumMatchResultInfo::kLoseFeet},
                                            {2, "WIN", ColosseumMatchResultInfo::kWinFeet},
                                            {3, "WIN", ColosseumMatchResultInfo::kWinFeet}})
    {
        const Object& row = *won.FindDeep(Format("Round{0}", round));
        const Label& outcome = *row.FindDeep("Outcome")->Get<Label>();
        EXPECT_EQ(outcome.Text(), text) << round;
        // The label's own colour is white for both outcomes; the gradient's lower colour is what
        // tells a win from a loss.
        EXPECT_EQ(outcome.GetColor(), Color::White()) << round;
        EXPECT_EQ(FeetOf(outcome), feet) << round;
        EXPECT_EQ(row.FindDeep("Number")->Get<Label>()->Text(), ToText(round));
        // The rival's one soul stands in the middle of five.
        for (int place = 1; place <= 5; ++place)
            EXPECT_EQ(row.FindDeep(Format("Theirs{0}", place))->IsActive(), place == 3) << round << " " << place;
        // The versus mark and the rival's soul keep their column, however many souls the player's team holds.
        EXPECT_FLOAT_EQ(leftOf(round, "Versus"), leftOf(1, "Versus")) << round;
        EXPECT_FLOAT_EQ(leftOf(round, "Theirs3"), leftOf(1, "Theirs3")) << round;
        EXPECT_LT(leftOf(round, "Versus"), leftOf(round, "Theirs3")) << round;
    }
    // The loop above compares with the named constants only, so their values are pinned here.
    EXPECT_EQ(Color::FromBytes(102, 255, 0), ColosseumMatchResultInfo::kWinFeet);
    EXPECT_EQ(Color::FromBytes(164, 117, 115), ColosseumMatchResultInfo::kLoseFeet);

    // A match decided in two rounds hides the third.
    Object& lost = *popup->Owner().FindDeep("Lost");
    lost.SetActive(true);
    // A loss goes through the same sum with a negative change: 980 - (-20) = 1000 points before.
    lost.Get<ColosseumLoseResult>()->Setup(*MatchOf({false, false}), 980, 7, 0, -20);
    EXPECT_EQ(TextOf(lost, "Score"), "0 : 2");
    EXPECT_EQ(TextOf(lost, "Points/Before"), "1000");
    EXPECT_EQ(TextOf(lost, "Points/After"), "980");
    EXPECT_EQ(TextOf(lost, "LocalRank"), "Nation Rank 7");
    EXPECT_FALSE(lost.FindDeep("Round3")->IsActive());
    Shot("colosseum-result-panels");
}

// The server refuses each end request, so a rise in the count can only come from the client. Two
// wins of three earn a box, in a practice too, and a single win earns none.
TEST_F(Colosseum, AWonMatchCountsItsBoxAtOnceBeforeTheServerAnswers)
{
    for (const auto& [rounds, isPractice, gained] : {std::tuple{std::vector{true, true}, false, 1},
                                                     {std::vector{false, true, false}, false, 0},
                                                     {std::vector{true, false, true}, true, 1}})
    {
        // Staged before Open(), since opening the result sends the end request.
        Game.Server().Stage("/colosseum/end", {DevServer::Fault::Refuse, "InvalidParameter"});
        int& boxes = DataManager::UserData()->ColosseumBoxCount;
        const int before = boxes;
        const auto match = MatchOf(rounds, isPractice);
        GameInstance::SetBattleInfo(match);
        Make<PopupColosseumResult>("PopupColosseumResult")->Open(match);
        EXPECT_EQ(boxes, before + gained) << rounds.size() << " rounds, practice " << isPractice;
        // The error window shows that the refusal has arrived, so the second check looks at the
        // count after it was handled.
        Player.Wait("GeneralPopup/Yes");
        Player.Tap("GeneralPopup/Yes");
        EXPECT_EQ(boxes, before + gained) << "a refused end takes nothing back";
        // Takes the case's box back out of the shared state, whether or not it won one.
        boxes = before;
    }
    GameInstance::SetBattleInfo(nullptr);
}

// Between two rounds the versus screen names the round just fought with the score so far, and stands this round's
// rival team against the player's.
TEST_F(Colosseum, BetweenRoundsTheVersusScreenShowsTheRoundJustFoughtAndTheScore)
{
    const auto match = MatchOf({});
    // Held separately, because the loop below replaces the team it is taken from.
    const Shared<BaseSoulData> soul = match->OpponentData->TeamDatas[0].List_SoulData.at(2);
    for (int round = 0; round < 3; ++round)
    {
        // The soul stands in place 0, 1 or 2 depending on the round, so an answer built from
        // another round's team would not match.
        match->OpponentData->TeamDatas[round] = {.List_SoulData = {{round, soul}}, .Dic_Item = {}};
        const Shared<ArenaBattleOpponentData> shown = match->GetArenaOpponentData(round);
        EXPECT_EQ(shown->Name, "Rival");
        EXPECT_EQ(shown->Nation, SupportedCountry::JPN);
        EXPECT_EQ(shown->List_SoulData, match->OpponentData->TeamDatas[round].List_SoulData) << round;
    }

    // The rounds fight with a team of one owned soul.
    for (const std::string key : {"1", "2", "3"})
    {
        const auto party = MakeShared<PartyData>();
        party->SoulIDs = {soul->ProtoID, 0, 0, 0, 0};
        DataManager::UserData()->ColosseumParties[key] = party;
    }
    // An image without a sprite reads as an empty name, so a missing picture fails the comparison
    // instead of being dereferenced.
    const auto spriteOf = [](std::string_view path) {
        const auto& sprite = LoadingBase::Host()->FindDeep(path)->Get<Image>()->GetSprite();
        return sprite ? sprite->Name : "";
    };
    // The picture names the round just fought, not the coming one: {true, false} shows round 2
    // with one win in blue and one loss in pink.
    for (const auto& [rounds, round, won, lost] :
         {std::tuple{std::vector{true}, "img_round_1", "img_num_blue_1", "img_num_pink_0"},
          {std::vector{false}, "img_round_1", "img_num_blue_0", "img_num_pink_1"},
          {std::vector{true, false}, "img_round_2", "img_num_blue_1", "img_num_pink_1"}})
    {
        SCOPED_TRACE(round);
        match->BattleResult = rounds;
        // Counts from 0, so the number of results is also the index of the coming round: after one
        // result it is 1, the second round.
        match->BattleCount = static_cast<int16_t>(rounds.size());
        GameInstance::SetBattleInfo(match);
        // Takes the match from the battle info, so results and count must be set before this call.
        BattleScreens::ColosseumRoundOpener();
        Player.Wait("PopupArenaLoading/Score/Round");
        EXPECT_EQ(spriteOf("Score/Round"), round);
        EXPECT_EQ(spriteOf("Score/Won"), won);
        EXPECT_EQ(spriteOf("Score/Lost"), lost);
        if (rounds.size() == 2)
            Shot("colosseum-between-rounds");
        Player.WaitUntil([] { return Scenes::Active().Name() == "BattleScene"; }, "the round's battle", 120);
        Player.RunSeconds(1);
    }
    GameInstance::SetBattleInfo(nullptr);
}
