/*
 * Declares two requests for another player's team, which share one answer type. The second
 * inherits the first's fields and adds a nation.
 */
#pragma once

#include "core/state/ArenaRecords.h"
#include "net/Message.h"

namespace NetworkMessages
{
// Another player's team, for the broadcast screen and the test battle.
struct TeamInfoResponse
{
    std::string NickName;
    int AccountLevel = 0;
    // The braces give a defined zero value until the answer is read.
    SupportedCountry Nation{};
    int Grade = 0;
    SoulMap Souls;
    ItemMap Items;

    Shared<ArenaBattleOpponentData> ToOpponentData() const;
    static void Describe(Members<TeamInfoResponse>& m);
};

struct TeamInfoRequestDev
{
    // Unlike the derived request's address, this one turns InGame off.
    static constexpr ServerUri kUri{.Uri = "/user/teamInfoDev", .InGame = false};
    using Response = TeamInfoResponse;

    std::string PostmanMode = "NONE";
    uint64_t UserID = 0;
    std::string BattleType = "arena";
    std::string PartyType = "DEFAULT_PARTY";
    int TeamNumber = 0;

    static void Describe(Members<TeamInfoRequestDev>& m);
};

struct TeamInfoRequest : TeamInfoRequestDev
{
    // Hides the inherited address; the inherited fields keep their defaults.
    static constexpr ServerUri kUri{"/user/teamInfo"};
    using Response = TeamInfoResponse;

    std::string NationID;

    static void Describe(Members<TeamInfoRequest>& m);
};
} // namespace NetworkMessages
