/*
 * Declares the clan raid requests and answers. A request carries its address in kUri and names the
 * type its answer is read into as Response, so the two are tied at compile time.
 * ContentsStatusResponse stands apart, with a plain path and no request type. Starting, ending and
 * sweeping a clan raid reuse the answer types of the ordinary raid.
 */
#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/state/ClanData.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"

namespace NetworkMessages
{
// The answer to a GET of the game server's address followed by `kPath`.
struct ContentsStatusResponse
{
    static constexpr std::string_view kPath = "/lib/clan_raid_mode";

    Enumerations::ContentsStatus ArenaStatus{};
    Enumerations::ContentsStatus ClanRaidStatus{};

    static void Describe(Members<ContentsStatusResponse>& m);
};

// The map holds the clan's one boss. Its `FindUserID` is the raid id of the requests below.
struct ClanRaidInfoResponse
{
    int MyRank = 0;
    OrderedMap<int, Shared<RaidData>> ClanRaidInfo;

    static void Describe(Members<ClanRaidInfoResponse>& m);
};

struct ClanRaidInfoRequest
{
    static constexpr ServerUri kUri{"/clan/clanRaidList"};
    using Response = ClanRaidInfoResponse;
};

struct ClanRaidStartRequest
{
    static constexpr ServerUri kUri{"/clan/clan_raid_start"};
    using Response = RaidStartResponse;

    int TeamIndex = 0;
    uint64_t RaidID = 0;

    static void Describe(Members<ClanRaidStartRequest>& m);
};

// Adds no fields to RaidEndResultRequest, just the clan address and answer type. Both are resolved
// from the static type, so it has to be sent as this type and not through a base reference.
struct ClanRaidEndResultRequest : RaidEndResultRequest
{
    static constexpr ServerUri kUri{"/clan/clan_raid_end"};
    using Response = RaidEndResultResponse;
};

// Shares its answer type with ClanRaidEndResultRequest, so one handler can take the result of an
// ended raid and of a sweep.
struct ClanRaidSweepResultRequest
{
    static constexpr ServerUri kUri{"/clan/clan_raid_sweep"};
    using Response = RaidEndResultResponse;

    uint64_t ID = 0;

    static void Describe(Members<ClanRaidSweepResultRequest>& m);
};

struct ClanRaidMemberRankingRequest
{
    static constexpr ServerUri kUri{"/clan/clanRaidIdRank"};
    using Response = RaidRankListResponse;

    uint64_t RaidId = 0;

    static void Describe(Members<ClanRaidMemberRankingRequest>& m);
};

struct ClanRaidTotalClanRankListResponse
{
    std::vector<Shared<ClanData>> List_RankData;

    static void Describe(Members<ClanRaidTotalClanRankListResponse>& m);
};

struct ClanRaidTotalClanRankRequest
{
    static constexpr ServerUri kUri{"/clan/clanRaidRank"};
    using Response = ClanRaidTotalClanRankListResponse;
};
} // namespace NetworkMessages
