/*
 * Declares the colosseum messages. Several requests inherit their fields from arena or shared
 * types and set just the address and the answer type. Answers that change the player's data have
 * an Apply; for a team change it sits on the request, because the answer brings nothing but a
 * success flag. Applying is a separate step from reading, so a caller can look at an info answer
 * without storing it.
 */
#pragma once

#include "core/state/ColosseumData.h"
#include "net/messages/ArenaMessages.h"

namespace NetworkMessages
{
struct ColosseumInfoResponse
{
    Enumerations::ContentsStatus ColosseumStatus{};
    Shared<ColosseumData> Info;
    std::optional<PartyMap> PartyInfo;
    // Apply stores just how many there are, so the boxes themselves have to be read from this
    // answer.
    std::vector<ArenaRewardBoxListResponse::ArenaRewardBox> Boxes;
    IntervalPoint ProducedPoint;

    void Apply() const;
    static void Describe(Members<ColosseumInfoResponse>& m);
};

struct ColosseumInfoRequest
{
    static constexpr ServerUri kUri{"/colosseum/info"};
    using Response = ColosseumInfoResponse;
};

// The same message, for reading the cycle of reward boxes without a merge.
using ResponseColosseumRewardInfo = ColosseumInfoResponse;
using RequestColosseumRewardInfo = ColosseumInfoRequest;

struct SetColosseumPartyResponse
{
    // Has to be checked before SetColosseumPartyRequest::Apply is called, as that method does not
    // see the answer.
    bool Result = false;

    static void Describe(Members<SetColosseumPartyResponse>& m);
};

struct SetColosseumPartyRequest
{
    static constexpr ServerUri kUri{"/colosseum/set_party"};
    using Response = SetColosseumPartyResponse;

    // Keyed by team number as text, because Apply looks each team up by std::to_string of its
    // index. A key such as "01" would not be found.
    OrderedMap<std::string, std::vector<int>> Parties;

    // Once its answer says that it succeeded: the player's colosseum teams, keyed "1" to `teamCount`, are those sent,
    // empty where none was sent.
    void Apply(int teamCount) const;
    static void Describe(Members<SetColosseumPartyRequest>& m);
};

struct ColosseumBattleStartResponse : VersusStart
{
    Shared<ColosseumBattleOpponentData> Opponent;
    std::string ArenaMode;

    void Apply() const;
    static void Describe(Members<ColosseumBattleStartResponse>& m);
};

// Static members are picked by type, so this has to be sent as ColosseumBattleStartRequest;
// through its base, the address given here would not be used.
struct ColosseumBattleStartRequest : ArenaStartRequest
{
    static constexpr ServerUri kUri{"/colosseum/start"};
    using Response = ColosseumBattleStartResponse;
};

struct ColosseumBattleEndResponse
{
    // May be null, in which case Apply keeps the record already stored.
    Shared<ColosseumData> Info;
    bool IsInstantBox = false;
    int RewardBoxProtoId = 0;
    int Point = 0;
    int GetExp = 0;
    ResponseUtility::AchievementMap ModifiedAchievements;

    // The result popup counts the box itself.
    void Apply() const;
    static void Describe(Members<ColosseumBattleEndResponse>& m);
};

struct ColosseumBattleEndRequest
{
    static constexpr ServerUri kUri{"/colosseum/end"};
    using Response = ColosseumBattleEndResponse;

    // A plain flag, unlike in RequestClanWarEnd, which sends the result as text.
    bool Win = false;
    std::string BattleToken;

    static void Describe(Members<ColosseumBattleEndRequest>& m);
};

// Answers both ColosseumRankRequest and ColosseumFriendRequest, so a change to its keys affects
// both lists.
struct ColosseumRankResponse
{
    std::vector<Shared<ArenaRankData>> RankerList;
    Shared<ArenaRankData> MyRank;

    static void Describe(Members<ColosseumRankResponse>& m);
};

struct ColosseumRankRequest : RankQuery
{
    static constexpr ServerUri kUri{"/colosseum/load_rank"};
    using Response = ColosseumRankResponse;
};

struct ColosseumFriendRequest
{
    static constexpr ServerUri kUri{"/colosseum/load_friend"};
    using Response = ColosseumRankResponse;
};

struct ColosseumNationRankResponse
{
    std::vector<Shared<ArenaRankData>> NationRankList;

    static void Describe(Members<ColosseumNationRankResponse>& m);
};

struct ColosseumNationRankRequest : RankQuery
{
    static constexpr ServerUri kUri{"/colosseum/load_nation_rank"};
    using Response = ColosseumNationRankResponse;
};

struct ColosseumUserInfoResponse
{
    DateTime LastPlayDate;
    std::vector<Shared<BaseSoulData>> Team1;
    std::vector<Shared<BaseSoulData>> Team2;
    std::vector<Shared<BaseSoulData>> Team3;
    ItemMap Items;

    static void Describe(Members<ColosseumUserInfoResponse>& m);
};

struct ColosseumUserInfoRequest
{
    static constexpr ServerUri kUri{"/colosseum/party_info"};
    using Response = ColosseumUserInfoResponse;

    uint64_t OpponentId = 0;
    SupportedCountry Nation{};

    static void Describe(Members<ColosseumUserInfoRequest>& m);
};

struct ColosseumBattleRecordResponse
{
    std::vector<Shared<ArenaBattleRecordData>> List_Datas;

    static void Describe(Members<ColosseumBattleRecordResponse>& m);
};

struct ColosseumBattleRecordRequest
{
    static constexpr ServerUri kUri{"/colosseum/load_records"};
    using Response = ColosseumBattleRecordResponse;
};

struct ColosseumWorldBattleRecordRequest : ArenaWorldBattleRecordRequest
{
    static constexpr ServerUri kUri{"/colosseum/worldRecord"};
    using Response = WorldBattleRecordResponse;
};

struct HarvestArenaPointResponse
{
    // Decides whether the produced points are consumed; it is not added to the total.
    int GetPoint = 0;
    // The player's total, not the gain. It is empty when not sent, and Apply then keeps the total
    // it has.
    std::optional<int> ArenaPoint;

    // The points, and what had been produced is taken once some came.
    void Apply() const;
    static void Describe(Members<HarvestArenaPointResponse>& m);
};

struct HarvestArenaPointRequest
{
    static constexpr ServerUri kUri{"/colosseum/harvest"};
    using Response = HarvestArenaPointResponse;
};

// Adds no fields to the arena request, so a new field there is inherited here as well.
struct ColosseumRewardBoxOpenRequest : ArenaRewardBoxOpenRequest
{
    static constexpr ServerUri kUri{"/colosseum/box_start"};
    using Response = RewardBoxOpenResponse;
};

struct ColosseumRewardBoxEndRequest : ArenaRewardBoxEndRequest
{
    static constexpr ServerUri kUri{"/colosseum/box_end"};
    using Response = RewardBoxEndResponse;
};
} // namespace NetworkMessages
