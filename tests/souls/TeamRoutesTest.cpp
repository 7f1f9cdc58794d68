/*
 * Sends team-saving requests to the server and checks which are accepted and which error the
 * others come back with. The fixture sorts the veteran player's souls into owned and missing ones,
 * and the tests build their teams by indexing those two lists. One test covers ordinary, arena and
 * clan war teams, the other a set of colosseum teams sent together.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/SoulMessages.h"
#include "tests/support/game/ScreenFixture.h"

using namespace NetworkMessages;

namespace
{
class TeamRoutes : public ScreenFixture
{
protected:
    TeamRoutes() : ScreenFixture("veteran")
    {
        // AvailableSouls also lists souls the player does not have, so HasSoul decides which list
        // an id joins.
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            (soul->HasSoul() ? Owned : Missing).push_back(id);
    }

    std::vector<int> Owned;
    std::vector<int> Missing;
};
} // namespace

TEST_F(TeamRoutes, ATeamHoldsFiveOwnedSoulsEachOnce)
{
    // These stop the test before the lists are indexed, since reading past the end of a vector is
    // undefined behaviour.
    ASSERT_GE(Owned.size(), 3u);
    ASSERT_FALSE(Missing.empty());
    const auto save = [&](std::string type, std::string key, std::vector<int> team) {
        return ErrorOf(SetPartyRequest{.PartyType = std::move(type), .Parties = {{std::move(key), std::move(team)}}});
    };
    // A zero is an empty place and may stand between two souls. The arena save reuses both souls,
    // so teams of different kinds may share them.
    EXPECT_EQ(save("DEFAULT_PARTY", "3", {Owned[0], 0, Owned[1], 0, 0}), "");
    EXPECT_EQ(save("ARENA", "1", {Owned[0], Owned[1], 0, 0, 0}), "");
    // Each row breaks one rule. Six places are refused even though five of them are empty, and the
    // highest team number depends on the kind: ARENA already refuses 2.
    for (const auto& [what, type, key, team, error] :
         std::vector<std::tuple<const char*, std::string, std::string, std::vector<int>, std::string>>{
             {"a soul not owned", "DEFAULT_PARTY", "2", {Missing[0], 0, 0, 0, 0}, "InvalidCharacter"},
             {"a soul twice", "DEFAULT_PARTY", "2", {Owned[0], Owned[0], 0, 0, 0}, "InvalidParameter"},
             {"six places", "DEFAULT_PARTY", "2", {Owned[0], 0, 0, 0, 0, 0}, "InvalidParameter"},
             {"a sixth team", "DEFAULT_PARTY", "6", {Owned[0], 0, 0, 0, 0}, "InvalidParameter"},
             {"a second arena team", "ARENA", "2", {Owned[0], 0, 0, 0, 0}, "InvalidParameter"},
             {"another kind", "CLAN", "1", {Owned[0], 0, 0, 0, 0}, "InvalidParameter"},
         })
        EXPECT_EQ(save(type, key, team), error) << what;

    // The two requests differ only in the soul, so its ownership alone decides the answer.
    EXPECT_EQ(ErrorOf(RequestClanWarSetParty{.Cp = 100, .Party = {Missing[0], 0, 0, 0, 0}}), "InvalidCharacter");
    EXPECT_EQ(ErrorOf(RequestClanWarSetParty{.Cp = 100, .Party = {Owned[0], 0, 0, 0, 0}}), "");
}

TEST_F(TeamRoutes, AColosseumSoulFightsInOneTeamOnly)
{
    const std::vector<int> first{Owned[0], Owned[1], 0, 0, 0};
    // Owned[1] stands in both teams here; putting Owned[2] in the second team is all it takes to
    // be accepted.
    EXPECT_EQ(ErrorOf(SetColosseumPartyRequest{.Parties = {{"1", first}, {"2", {Owned[1], 0, 0, 0, 0}}}}),
              "InvalidParameter");
    EXPECT_EQ(ErrorOf(SetColosseumPartyRequest{.Parties = {{"1", first}, {"2", {Owned[2], 0, 0, 0, 0}}}}), "");
}
