#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/state/CustomerDatas.h"
#include "core/state/UserData.h"
#include "net/Message.h"
#include "net/messages/ResponseUtility.h"

enum class BannerLinkType
{
    NONE,
    URL,
    PACKAGE,
    EVENT,
    PICKUP
};
ENUM_NAMES(BannerLinkType, NONE, URL, PACKAGE, EVENT, PICKUP)

// One of the lobby's banners.
struct BannerItem
{
    std::string LinkUrl;
    // The picture's name.
    std::string Url;
    // The package, event or pickup that it leads to.
    int Index = 0;
    BannerLinkType LinkType{};
    DateTime Start;
    DateTime End;

    static void Describe(Members<BannerItem>& m);
};

namespace NetworkMessages
{
struct LoadRequest
{
    static constexpr ServerUri kUri{"/user/load"};
    using Response = UserData;
};

// The daily reset.
struct InitUserResponse
{
    DateTime DailyRefreshTime;
    int StayConnectRewardedCount = 0;
    ResponseUtility::AchievementMap ModifiedAchievements;
    OrderedMap<int, Shared<OpenStageData>> OpenStages;
    // The next weekly refresh.
    DateTime ArenaRefreshTime;
    // These two are whole maps, which replace the stored ones.
    std::optional<ResponseUtility::QuestMap> ModifiedQuests;
    std::optional<OrderedMap<int, StoreProductData>> StoreProducts;
    int SevenDayRewardCount = 0;
    int AttendCount = 0;
    IntervalPoint BattlePoint;
    int ArenaTicket = 0;
    int FriendPoint = 0;
    IntervalPoint ClanRaidTicket;
    int FreeRunePickCount = 0;
    int FreeCardPickCount = 0;
    int TowerPlayCount = 0;
    int TowerMaxSweepCount = 0;
    int TowerSweepCount = 0;
    int TowerSweepFreeCount = 0;
    DailyDungeonData DailyDungeon;
    Shared<ArenaData> ArenaInfo;
    int DispatchImmediateCount = 0;
    int StoreResetCount = 0;
    std::vector<uint64_t> ExpireItems;
    std::vector<Shared<AdRewardInfo>> AdRewardInfos;
    std::vector<Shared<ClanEventData>> ClanEvent;
    // The day's free entries and summons, refilled by the reset; absent, the stored ones stay.
    Shared<GachaDailyLimitInfo> DailyLimits;

    void Apply() const;
    static void Describe(Members<InitUserResponse>& m);
};

struct InitUserRequest
{
    static constexpr ServerUri kUri{"/user/initUser"};
    using Response = InitUserResponse;

    // The daily refresh time that the client holds.
    DateTime InitTime;

    static void Describe(Members<InitUserRequest>& m);
};

struct UserSyncResponse
{
    bool HasNewMail = false;
    // The users whose friend requests wait for an answer.
    std::vector<uint64_t> AwaitFriendList;
    DateTime ServerNow;

    // Only sets the server clock.
    void Apply() const;
    static void Describe(Members<UserSyncResponse>& m);
};

struct UserSyncRequest
{
    static constexpr ServerUri kUri{"/user/sync"};
    using Response = UserSyncResponse;
};

struct UpdatePushRequest
{
    static constexpr ServerUri kUri{"/user/updatePushMode"};
    using Response = SimpleResponse;

    bool RemotePush = false;
    bool NoticePush = false;
    bool NightPush = false;
    bool RaidPush = false;
    bool ArenaPush = false;
    bool DispatchPush = false;

    static void Describe(Members<UpdatePushRequest>& m);
};

struct SetSaveCustomDataResponse
{
    std::string result;

    static void Describe(Members<SetSaveCustomDataResponse>& m);
};

struct SetSaveCustomDataRequest
{
    static constexpr ServerUri kUri{"/user/setCustomData"};
    using Response = SetSaveCustomDataResponse;

    Enumerations::CustomDataType Idx{};
    std::string customData;

    static void Describe(Members<SetSaveCustomDataRequest>& m);
};

struct SetLoadCustomDataResponse
{
    Shared<CustomerDatas> CustomDatas;

    static void Describe(Members<SetLoadCustomDataResponse>& m);
};

struct SetLoadCustomDataRequest
{
    static constexpr ServerUri kUri{"/user/getCustomData"};
    using Response = SetLoadCustomDataResponse;

    Enumerations::CustomDataType Idx = Enumerations::CustomDataType::ReadAll;

    static void Describe(Members<SetLoadCustomDataRequest>& m);
};

struct LobbyBannerInfoResponse
{
    std::optional<OrderedMap<int, Shared<BannerItem>>> BannerItems;
    int id = 0;
    int tapNo = 0;

    static void Describe(Members<LobbyBannerInfoResponse>& m);
};

struct LobbyBannerInfoRequest
{
    static constexpr ServerUri kUri{"/event/event_banner_info"};
    using Response = LobbyBannerInfoResponse;
};

struct UpdateReadStoryRequest
{
    static constexpr ServerUri kUri{"/user/updateReadStory"};
    using Response = SimpleResponse;

    // Its answer carries nothing: once it has come, the story is read.
    static void Apply();
};

// A new name comes with a new token.
struct ChangeNickNameResponse
{
    bool Result = false;
    std::optional<int> ChangeNameCount;
    ResponseUtility::AchievementMap ModifiedAchievements;
    std::string AuthToken;

    // With the name that was sent, which the answer leaves out.
    void Apply(const std::string& name) const;
    static void Describe(Members<ChangeNickNameResponse>& m);
};

struct ChangeNicknameRequest
{
    static constexpr ServerUri kUri{"/user/changeName"};
    using Response = ChangeNickNameResponse;

    std::string Nickname;

    static void Describe(Members<ChangeNicknameRequest>& m);
};
} // namespace NetworkMessages
