/*
 * Reads and writes the versus messages as JSON in both directions. Requests are compared as whole
 * text, while responses are read from hand-written JSON, applied, and judged by what they leave in
 * the user data. Apply takes no user, so the fixture hands one to DataManager before the test body
 * runs and keeps the same shared object to look at afterwards. gtest builds a new fixture for each
 * test, so changes made by one do not reach the next.
 */
#include "battle/handoff/VersusBattleInfos.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/reflect/Json.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/TeamInfoMessages.h"

#include <gmock/gmock.h>

using namespace NetworkMessages;
using testing::ElementsAre;

namespace
{
class VersusMessages : public testing::Test
{
protected:
    // Members are initialised before this body runs, so mUser is already read when it is handed
    // over.
    VersusMessages() { DataManager::SetUserData(mUser); }

    // Party 2 is here to be replaced: the war lobby test expects it to be gone.
    Shared<UserData> mUser = Json::Read<Shared<UserData>>(R"({"arenaPoint": 30, "ClanParties": {"2": {}}})");
};
} // namespace

TEST_F(VersusMessages, RequestsSpellTheirMembersAsTheServerDoes)
{
    // The whole text is compared, so the spelling, order and presence of members all count. The
    // country KOR goes out as the number 410, and warInclude is written as 1 without being set
    // here.
    const std::pair<std::string, std::string> cases[] = {
        {Json::Write(ArenaUserInfoRequest{5, SupportedCountry::KOR}), R"({"opponetId":5,"nationId":410})"},
        {Json::Write(ColosseumRankRequest{{999, ""}}), R"({"nationId":999,"mode":""})"},
        {Json::Write(ArenaNationRankRequest{}), R"({"nationId":0})"},
        {Json::Write(RequestClanWarSetting_modifiy{.UserCount = 10, .IncludeUserIds = {4}}),
         R"({"userCount":10,"warInclude":1,"includeUserIds":[4]})"},
        {Json::Write(TeamInfoRequest{{.UserID = 5, .TeamNumber = 1}, "410"}),
         R"({"postMan":"NONE","userId":5,"battleType":"arena","partyType":"DEFAULT_PARTY","teamPos":1,"nationId":"410"})"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
    EXPECT_EQ(ClanRaidEndResultRequest::kUri.Uri, "/clan/clan_raid_end");
}

TEST_F(VersusMessages, AClanWhoseMembersHaveNoNationStillReads)
{
    // A nation of -1 must neither stop the reading nor be changed on the way.
    Json::Read<ClanInfoResponse>(R"({"clanid": 9, "clanInfo": {"clanName": "Wicks", "masterNationId": -1, "point": 4},
        "clanUsers": [{"userId": 2, "nationId": -1}]})")
        .Apply();
    EXPECT_EQ(std::tuple(mUser->MyClan->Name, mUser->MyClan->UserClanPoint), std::tuple("Wicks", 4));
    EXPECT_EQ(mUser->MyClan->FindClanUser(2)->NationID, -1);

    // A clan id of 0 changes the ID only. MyClan stays in place and keeps the name it had, so
    // "Other" is not taken over.
    Json::Read<ClanInfoResponse>(R"({"clanid": 0, "clanInfo": {"clanName": "Other"}})").Apply();
    EXPECT_EQ(std::tuple(mUser->MyClan->ID, mUser->MyClan->Name), std::tuple(0u, "Wicks"));

    // One text serves two responses. The search takes "result" and drops the entry with id 0, so
    // one of its two clans is left. The attendCount of 4 is not carried over by either.
    const char* clans =
        R"({"clans": [{"clanId": 0, "attendCount": 4}], "result": [{"clanId": 0}, {"clanId": 3, "attendCount": 4}]})";
    EXPECT_EQ(Json::Read<ClanListResponse>(clans).CreateClanInfoList().at(0)->ClanInfo->ClanAttendCnt, 0);
    const auto found = Json::Read<ClanSearchResponse>(clans).CreateClanInfoList();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::tuple(found[0]->ID, found[0]->ClanInfo->ClanAttendCnt), std::tuple(3u, 0));
}

TEST_F(VersusMessages, TheWarLobbyLeavesExactlyTheServersTeam)
{
    // soul_2 to soul_4 are absent and become 0, so soul_5 still lands at index 4. A rank of 0 is
    // shown as 1.
    Json::Read<ResponseClanWarInfo>(R"({"clanRank": 0, "partyInfo": {"soul_1": 7, "soul_5": 9, "isReady": 1}})")
        .Apply();

    // A size of 1 proves that party 2 was removed and not merged with the new one.
    ASSERT_EQ(mUser->ClanParties.size(), 1u);
    EXPECT_THAT(mUser->ClanParties.at("1")->SoulIDs, ElementsAre(7, 0, 0, 0, 9));
    EXPECT_EQ(mUser->ClanWarPanelInfo->ClanRank, 1);
}

TEST_F(VersusMessages, AnArenaBattleHandsOffItsOpponentAndCountsOnlyKeptBoxes)
{
    // Character 0 is null on purpose: an empty place must not stop the reading.
    const auto start =
        Json::Read<ArenaStartResponse>(R"({"battleToken": "t", "damageMultiplier": 0.5, "packageBuffInfo": [1, 2],
        "opponent": {"id": 4, "characters": {"0": null, "1": {"skinId": 7}}, "items": {"8": {"id": 8}}}})");
    start.Apply();
    const auto info = start.ToArenaInfo(4, 0, {}, {}, SupportedCountry::UNDEFINED);
    EXPECT_TRUE(info->OpponentData->IsHaveMonthItem && info->Dic_OpponentItem.contains(8));
    EXPECT_EQ(std::tuple(info->SelectedTeam, info->BattleToken, info->Multiplier), std::tuple(1, "t", 0.5f));

    // Three endings in a row on one user, all with box 5, count as one box. The first lacks
    // arenaInfos and the second marks its box as instant, so the third one counts. Its 35 points
    // replace the total and are not added to it.
    for (const char* end : {R"({"arenaPoint": 99, "box": 5})", R"({"arenaInfos": {}, "box": 5, "instantBox": true})",
                            R"({"arenaInfos": {}, "arenaPoint": 35, "box": 5})"})
        Json::Read<ArenaEndResponse>(end).Apply();
    EXPECT_EQ(std::tuple(mUser->ArenaPoint, mUser->ArenaBoxCount), std::tuple(35, 1));

    // The stage type picks the counter. A colosseum box must leave the arena count at 1, and a
    // count that is already 0 does not go below it.
    RewardBoxEndResponse().Apply(Enumerations::StageType::COLOSSEUM);
    EXPECT_EQ(std::tuple(mUser->ArenaBoxCount, mUser->ColosseumBoxCount), std::tuple(1, 0));
}
