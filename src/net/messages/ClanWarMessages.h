/*
 * Declares two sets of clan war messages, those under /n_clan/war first and those under /clan/war
 * after them. A request names its address and its answer type, and a request without fields has no
 * Describe. Some messages change the player's data through an Apply, while a start answer is
 * turned into the battle's own hand-off by ToAClanWarInfo or ToBattleInfo. A start answer carries
 * a battle token, and the end request of the same set has a field for one.
 */
#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "net/Message.h"
#include "net/messages/ResponseUtility.h"

// Hand-offs to the battle, which builds them from these answers.
struct ClanBattleInfo;
// Declaring the two types is enough here, because they appear just inside Shared in the return
// types of ToBattleInfo and ToAClanWarInfo. Code that builds or reads them needs their full
// definitions.
struct ClanWarBattleInfo;

namespace NetworkMessages
{
// The rank counts from 0.
struct ResponseClanWarInfo
{
    int ClanRankTier = 0;
    int ClanRank = 0;
    int ClanScore = 0;
    int ClanRankCount = 0;
    int MaxAttendCount = 0;
    Shared<ClanWarInfo> ClanwarInfo;
    // The leading :: is needed because the member has the same name as its type; without it the
    // name would change its meaning inside the struct.
    Shared<::PartyInfo> PartyInfo;

    // Sets the war team and the lobby panel from this answer; the rank it stores is ClanRank + 1.
    void Apply() const;
    static void Describe(Members<ResponseClanWarInfo>& m);
};

struct RequestClanWarLobby
{
    static constexpr ServerUri kUri{"/n_clan/war/lobby"};
    using Response = ResponseClanWarInfo;
};

struct ResponseClanUserList
{
    std::vector<Shared<ClanWarUserData>> UserList;

    static void Describe(Members<ResponseClanUserList>& m);
};

struct RequestClanUserList
{
    static constexpr ServerUri kUri{"/n_clan/war/user_list"};
    using Response = ResponseClanUserList;
};

struct ResponseClanTeamSetting
{
    int SetUserCount = 0;
    int WarInclude = 0;
    std::vector<uint64_t> IncludeUserIds;

    // Fills ClanAttendData by position, so the three values must stay in the order in which that
    // type takes them.
    ClanAttendData GetAttendData() const { return {SetUserCount, WarInclude, IncludeUserIds}; }
    static void Describe(Members<ResponseClanTeamSetting>& m);
};

struct RequestClanWarTeamList
{
    static constexpr ServerUri kUri{"/n_clan/war/setting"};
    using Response = ResponseClanTeamSetting;
};

using ResponseClanWarSetting_modifiy = ResponseClanTeamSetting;

struct RequestClanWarSetting_modifiy
{
    static constexpr ServerUri kUri{"/n_clan/war/setting_modify"};
    using Response = ResponseClanWarSetting_modifiy;

    int UserCount = 0;
    // Starts at 1 while the answer's field starts at 0, so a request whose WarInclude is never set
    // sends 1.
    int WarInclude = 1;
    // Signed ids, where the answer holds unsigned ones. The two vectors are different types, so a
    // list read from the answer cannot be assigned here directly and has to be converted element
    // by element.
    std::vector<int64_t> IncludeUserIds;

    static void Describe(Members<RequestClanWarSetting_modifiy>& m);
};

struct ResponseClanWarSetReady
{
    int SetReady = 0;

    static void Describe(Members<ResponseClanWarSetReady>& m);
};

struct RequestClanWarSetReady
{
    static constexpr ServerUri kUri{"/n_clan/war/set_ready"};
    using Response = ResponseClanWarSetReady;

    int Ready = 0;

    static void Describe(Members<RequestClanWarSetReady>& m);
};

// Empty, but still needed as the Response of RequestClanWarSetParty; what has to be stored comes
// from the request itself.
struct ResponseClanWarSetParty
{
};

struct RequestClanWarSetParty
{
    static constexpr ServerUri kUri{"/n_clan/war/set_party"};
    using Response = ResponseClanWarSetParty;

    // Apply copies this into the lobby panel, so it must be the power of the same team as Party.
    int Cp = 0;
    std::vector<int> Party;

    // Its answer carries nothing: once it has come, the war's team is the one sent, at the power shown.
    void Apply() const;
    static void Describe(Members<RequestClanWarSetParty>& m);
};

struct ResponseClanRankList
{
    int ClanRankTier = 0;
    int ClanRank = 0;
    int ClanScore = 0;
    std::vector<Shared<ClanRankListData>> ClanRankList;

    static void Describe(Members<ResponseClanRankList>& m);
};

struct RequestClanRankList
{
    static constexpr ServerUri kUri{"/n_clan/war/rank_list"};
    using Response = ResponseClanRankList;
};

struct ResponseClanWarBattleInfo
{
    int ClanWinCount = 0;
    int ClanLoseCount = 0;
    int UserAtkCount = 0;
    int MatchClanId = 0;
    std::string MatchClanName;
    int MatchWinCount = 0;
    int MatchLoseCount = 0;
    int IsUnearnedWin = 0;

    static void Describe(Members<ResponseClanWarBattleInfo>& m);
};

struct RequestClanWarBattleInfo
{
    static constexpr ServerUri kUri{"/n_clan/war/battle_info"};
    using Response = ResponseClanWarBattleInfo;
};

struct ResponseClanWarPersonalRecode
{
    std::vector<Shared<ClanWarPersonalData>> UserHistory;

    // Returns a reference into this answer, so it must not be used after the answer is gone.
    const auto& GetListRecodeData() const { return UserHistory; }
    static void Describe(Members<ResponseClanWarPersonalRecode>& m);
};

struct RequestClanWarPersonalRecode
{
    static constexpr ServerUri kUri{"/n_clan/war/user_history"};
    using Response = ResponseClanWarPersonalRecode;
};

struct ResponseClanOppenentUserList
{
    int MatchClanId = 0;
    std::string MatchClanName;
    std::vector<Shared<ClanWarOppenentData>> OpponentList;

    static void Describe(Members<ResponseClanOppenentUserList>& m);
};

struct RequestClanOppenentUserList
{
    static constexpr ServerUri kUri{"/n_clan/war/opponent_user"};
    using Response = ResponseClanOppenentUserList;
};

struct ResponseClanWarStart
{
    int AtkCount = 0;
    // Has its counterpart in RequestClanWarEnd, sent under the same key, so it has to be kept
    // until the battle is over.
    std::string BattleToken;
    Shared<ClanBattleOpponentData> OpponentInfo;
    Shared<ClanMatchInfo> MatchClanInfo;

    // A clan war is always fought with team 1.
    Shared<ClanWarBattleInfo> ToAClanWarInfo(uint64_t opponentId) const;
    static void Describe(Members<ResponseClanWarStart>& m);
};

struct RequestClanWarStart
{
    static constexpr ServerUri kUri{"/n_clan/war/start"};
    using Response = ResponseClanWarStart;

    uint64_t TargetUserId = 0;

    static void Describe(Members<RequestClanWarStart>& m);
};

struct ResponseClanWarEnd
{
    int WinCount = 0;
    int LoseCount = 0;

    static void Describe(Members<ResponseClanWarEnd>& m);
};

// The result is "win" or "lose".
struct RequestClanWarEnd
{
    static constexpr ServerUri kUri{"/n_clan/war/end"};
    using Response = ResponseClanWarEnd;

    std::string BattleToken;
    std::string BattleResult;

    static void Describe(Members<RequestClanWarEnd>& m);
};

struct ResponseClanWarHistory
{
    std::vector<Shared<ClanBattleRecordData>> BattleHistory;

    static void Describe(Members<ResponseClanWarHistory>& m);
};

struct RequestClanWarHistory
{
    static constexpr ServerUri kUri{"/n_clan/war/history"};
    using Response = ResponseClanWarHistory;
};

// From here on: the older clan battle. The mode is "NOT" or "OK".
struct ClanWarJoinCheckResponse
{
    bool Result = false;
    // Not what gets stored: ClanWarJoinCheckRequest::Apply uses the request's own Mode.
    std::string Mode;

    static void Describe(Members<ClanWarJoinCheckResponse>& m);
};

struct ClanWarJoinCheckRequest
{
    static constexpr ServerUri kUri{"/clan/war/warJoin"};
    using Response = ClanWarJoinCheckResponse;

    // Sent to the server and later stored by Apply as the clan's WarMode, so it must not change
    // between sending and applying.
    std::string Mode;

    // Once its answer has come: the player's clan takes part or not. Where the load brought no record of the clan,
    // one is kept for this switch alone.
    void Apply() const;
    static void Describe(Members<ClanWarJoinCheckRequest>& m);
};

struct ClanWarInfoResponse
{
    Enumerations::ClanBattleType WarStatus{};
    DateTime WarLimitTime;
    bool IsStart = false;
    int WarGetPoint = 0;
    int WarWinCount = 0;
    int WarLoseCount = 0;
    Shared<ClanData> AtkClan;
    Shared<ClanData> DefClan;
    std::vector<Shared<ClanBattleData>> WarList;

    static void Describe(Members<ClanWarInfoResponse>& m);
};

struct ClanWarInfoRequest
{
    static constexpr ServerUri kUri{"/clan/war/warInfo"};
    using Response = ClanWarInfoResponse;
};

struct ClanWarMatchResponse
{
    bool Result = false;
    bool WarDuelId = false;

    static void Describe(Members<ClanWarMatchResponse>& m);
};

struct ClanWarMatchRequest
{
    static constexpr ServerUri kUri{"/clan/war/warMatch"};
    using Response = ClanWarMatchResponse;

    int LimitTime = 0;

    static void Describe(Members<ClanWarMatchRequest>& m);
};

struct ClanWarStartResponse
{
    std::string BattleToken;
    ResponseUtility::QuestMap ModifiedQuests;
    Shared<ArenaBattleOpponentData> Opponent;
    float Multiplier = 0;

    // Passes on just the changed quests. The token, opponent and multiplier stay in this answer
    // until the caller uses them.
    void Apply() const { ResponseUtility::ApplyToUserData(ModifiedQuests); }
    // Takes the team from the caller, since ClanWarStartRequest sends none and the answer names
    // none.
    Shared<ClanBattleInfo> ToBattleInfo(int teamIndex) const;
    static void Describe(Members<ClanWarStartResponse>& m);
};

struct ClanWarStartRequest
{
    static constexpr ServerUri kUri{"/clan/war/warStart"};
    using Response = ClanWarStartResponse;
};

// Has no Apply, so receiving these points does not by itself change the player's data.
struct ClanWarEndResponse
{
    int GetPoint = 0;
    int ClanWarPoint = 0;
    int ClanWarTotalPoint = 0;

    static void Describe(Members<ClanWarEndResponse>& m);
};

struct ClanWarEndRequest
{
    static constexpr ServerUri kUri{"/clan/war/warEnd"};
    using Response = ClanWarEndResponse;

    std::string BattleToken;
    std::string ReplayData;
    std::string ResultClanWar;

    static void Describe(Members<ClanWarEndRequest>& m);
};
} // namespace NetworkMessages
