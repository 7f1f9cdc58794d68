/*
 * Merges the answers of the account calls into the player's data and binds their fields to JSON
 * keys. InitUserResponse::Apply does most of the work: it counts the login streak against the old
 * refresh time, overwrites the daily counters, then clears away expired items and a lost clan. The
 * sync answer only passes on the server's time, and a name change may also bring a new auth token.
 * Besides UserData, the code writes to the stored game save, which holds the streak.
 */
#include "net/messages/UserMessages.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/containers/CollectionExtensions.h"
#include "core/data/json/JsonConverters.h"
#include "core/state/ArenaData.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/StoreData.h"
#include "core/storage/StoredRecords.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"
#include "net/messages/Merges.h"

using namespace NetworkMessages;

namespace
{
constexpr int kDaysInWeek = 7;
// A fixed span of days, not a calendar month.
constexpr int kDaysInMonth = 30;

void Track(std::string_view occasion)
{
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf(occasion));
}

// More than one day away restarts the streak at 1; anything less adds a day. A streak of 6 with 1
// day away becomes 7 and tracks "login_7_days", and the next day's 8 tracks "login_over_7_days".
// With 9 days away it falls back to 1 and "return_7_days" is tracked instead.
void CountLoginDay(int daysAway)
{
    // A reference, so the new streak lands directly in the game save.
    int& streak = StoredRecords::Instance().GameSave.ContinuousLogin;
    streak = daysAway > 1 ? 1 : streak + 1;
    if (streak >= kDaysInWeek)
    {
        Track(streak == kDaysInWeek ? "login_7_days" : "login_over_7_days");
        AnalyticsHelper::LogCustomEvent(streak == kDaysInWeek ? "Nlogin_7days" : "Nlogin_7days_return");
    }
    // Only one return event is sent: 7 to 29 days away give the shorter one, 30 or more the
    // longer.
    if (daysAway >= kDaysInWeek)
        Track(daysAway >= kDaysInMonth ? "return_30_days" : "return_7_days");
}

void RemoveExpiredItem(UserData& user, uint64_t id)
{
    // Fetched before the removal, because the item's EquippedSoulID is needed afterwards to find
    // its wearer. The shared pointer keeps the item alive until then.
    const Shared<ItemData> item = user.GetItemData(id);
    user.RemoveItem(id);
    // An item the player does not hold, or one worn by no known soul, gives null, and there is
    // nothing to unequip.
    const Shared<BaseSoulData> wearer = item ? ValueOr(user.AvailableSouls, item->EquippedSoulID) : nullptr;
    if (!wearer)
        return;
    // Changed returns the edited record, which must be put back into the map to take effect.
    user.AvailableSouls[item->EquippedSoulID] = Merges::Changed(wearer, [&item, id](BaseSoulData& changed) {
        if (item->ProtoIs<ProtoData::EquipmentItemProto>())
            std::ranges::replace(changed.Equipments, id, 0);
        if (item->ProtoIs<ProtoData::CostumeItemProto>())
            std::ranges::replace(changed.Costumes, id, 0);
    });
}
} // namespace

// Most fields simply overwrite the player's. Quests and store products are optional: when absent,
// the player's stay, and when sent, they replace the whole collection, even with an empty one.
void InitUserResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // Must come before the assignment below, since it needs the previous refresh time; afterwards
    // the difference would be 0. The cast drops part days, so 1.9 days count as 1 and the streak
    // goes on.
    CountLoginDay(static_cast<int>((DailyRefreshTime - user.DailyRefreshTime).TotalDays()));

    user.DailyRefreshTime = DailyRefreshTime;
    user.StayConnectRewardedCount = StayConnectRewardedCount;
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    GenericDictionaryExtensions::ApplyModifications(user.OpenStages, OpenStages);
    if (ModifiedQuests)
        user.Quests = *ModifiedQuests;
    user.WeeklyRefreshTime = ArenaRefreshTime;
    user.SevenDayRewardCount = SevenDayRewardCount;
    user.AttendCount = AttendCount;
    user.SetBattlePointCount(BattlePoint);
    user.SetFriendPointCount(FriendPoint);
    user.ClanRaidTicket = ClanRaidTicket;
    user.FreeRunePickCount = FreeRunePickCount;
    user.FreeCardPickCount = FreeCardPickCount;
    user.TowerPlayCount = TowerPlayCount;
    user.TowerMaxSweepCount = TowerMaxSweepCount;
    user.TowerSweepCount = TowerSweepCount;
    user.TowerSweepFreeCount = TowerSweepFreeCount;
    // Copied field by field, so whatever else the player's record holds is left alone.
    user.DailyDungeon.TotalJobCount = DailyDungeon.TotalJobCount;
    user.DailyDungeon.TotalAttrCount = DailyDungeon.TotalAttrCount;
    user.DailyDungeon.TotalPieceCount = DailyDungeon.TotalPieceCount;
    user.DailyDungeon.DayOfWeek = DailyDungeon.DayOfWeek;
    if (StoreProducts)
        user.StoreProducts = *StoreProducts;
    user.DispatchImmediateCount = DispatchImmediateCount;
    user.StoreResetCount = StoreResetCount;
    user.AdRewardInfos = AdRewardInfos;
    user.ClanEvent = ClanEvent;
    Merges::DailyLimits(DailyLimits);
    // Kept in the game save as well, next to the streak counted above.
    StoredRecords::Instance().GameSave.LastInitUserTime = DailyRefreshTime;

    for (const uint64_t id : ExpireItems)
        RemoveExpiredItem(user, id);
    // One expulsion among the events is enough, and several have the same effect. The clan record
    // stays, but with ID 0.
    if (std::ranges::count(ClanEvent, Enumerations::ClanEventType::kExpelled, &ClanEventData::Event) > 0)
        user.MyClan = Merges::Changed(user.MyClan, [](ClanInfo& clan) { clan.ID = 0; });
}

// Only the time is taken over; the mail and friend fields stay in the answer for the caller to
// read.
void UserSyncResponse::Apply() const
{
    NetworkManager::UpdateCurrentServerDate(ServerNow);
}

void BannerItem::Describe(Members<BannerItem>& m)
{
    m.Json("link_url", &BannerItem::LinkUrl)
        .Json("img_name", &BannerItem::Url)
        .Json("link_id", &BannerItem::Index)
        .Json("type", &BannerItem::LinkType)
        .Json("allow_start", &BannerItem::Start)
        .Json("allow_end", &BannerItem::End);
}

// ArenaTicket and ArenaInfo are read here but not merged by Apply, so code that needs them takes
// them from the answer.
void InitUserResponse::Describe(Members<InitUserResponse>& m)
{
    m.Json("initAt", &InitUserResponse::DailyRefreshTime)
        .Json("connectStayReward", &InitUserResponse::StayConnectRewardedCount)
        .Json("achievements", &InitUserResponse::ModifiedAchievements)
        .Json("chapters", &InitUserResponse::OpenStages)
        .Json("initWeek", &InitUserResponse::ArenaRefreshTime)
        .Json("quests", &InitUserResponse::ModifiedQuests)
        .Json("dayCount", &InitUserResponse::SevenDayRewardCount)
        .Json("attendCount", &InitUserResponse::AttendCount)
        .Json("battlePoint", &InitUserResponse::BattlePoint)
        .Json("arenaTicket", &InitUserResponse::ArenaTicket)
        .Json("friendPoint", &InitUserResponse::FriendPoint)
        .Json("clanRaidTicket", &InitUserResponse::ClanRaidTicket)
        .Json("rune_free_count", &InitUserResponse::FreeRunePickCount)
        .Json("card_free_count", &InitUserResponse::FreeCardPickCount)
        .Json("tower_count", &InitUserResponse::TowerPlayCount)
        .Json("tower_max_sweep_count", &InitUserResponse::TowerMaxSweepCount)
        .Json("tower_sweep_count", &InitUserResponse::TowerSweepCount)
        .Json("tower_sweep_free_count", &InitUserResponse::TowerSweepFreeCount)
        .Json("dayDungeon", &InitUserResponse::DailyDungeon)
        .Json("arenaInfos", &InitUserResponse::ArenaInfo)
        .Json("stores", &InitUserResponse::StoreProducts)
        .Json("dispatchGemCount", &InitUserResponse::DispatchImmediateCount)
        .Json("instanceStoreResetCount", &InitUserResponse::StoreResetCount)
        .Json("expiredItems", &InitUserResponse::ExpireItems)
        .Json("adRewardInfo", &InitUserResponse::AdRewardInfos)
        .Json("clanEvent", &InitUserResponse::ClanEvent)
        .Json("timeLimit", &InitUserResponse::DailyLimits);
}

void InitUserRequest::Describe(Members<InitUserRequest>& m)
{
    m.Json("initAt", &InitUserRequest::InitTime);
}

void UserSyncResponse::Describe(Members<UserSyncResponse>& m)
{
    m.Json("hasNewMail", &UserSyncResponse::HasNewMail)
        .Json("awaitFriendList", &UserSyncResponse::AwaitFriendList)
        .Json("server_time", &UserSyncResponse::ServerNow);
}

// The first four switches go through the on/off converter, while the last two are written in their
// fields' own form.
void UpdatePushRequest::Describe(Members<UpdatePushRequest>& m)
{
    m.Json("RemotePush", &UpdatePushRequest::RemotePush, JsonConverters::OnOffConverter())
        .Json("NoticePush", &UpdatePushRequest::NoticePush, JsonConverters::OnOffConverter())
        .Json("NightPush", &UpdatePushRequest::NightPush, JsonConverters::OnOffConverter())
        .Json("RaidPush", &UpdatePushRequest::RaidPush, JsonConverters::OnOffConverter())
        .Json("ArenaPush", &UpdatePushRequest::ArenaPush)
        .Json("DispatchPush", &UpdatePushRequest::DispatchPush);
}

void SetSaveCustomDataResponse::Describe(Members<SetSaveCustomDataResponse>& m)
{
    m.Json("result", &SetSaveCustomDataResponse::result);
}

void SetSaveCustomDataRequest::Describe(Members<SetSaveCustomDataRequest>& m)
{
    m.Json("idx", &SetSaveCustomDataRequest::Idx).Json("customData", &SetSaveCustomDataRequest::customData);
}

void SetLoadCustomDataResponse::Describe(Members<SetLoadCustomDataResponse>& m)
{
    m.Json("customDatas", &SetLoadCustomDataResponse::CustomDatas);
}

void SetLoadCustomDataRequest::Describe(Members<SetLoadCustomDataRequest>& m)
{
    m.Json("idx", &SetLoadCustomDataRequest::Idx);
}

void LobbyBannerInfoResponse::Describe(Members<LobbyBannerInfoResponse>& m)
{
    m.Json("packageBanner", &LobbyBannerInfoResponse::BannerItems)
        .Json("bannerId", &LobbyBannerInfoResponse::id)
        .Json("tap_no", &LobbyBannerInfoResponse::tapNo);
}

// Takes nothing from an answer; it just marks the story as read in the player's data.
void UpdateReadStoryRequest::Apply()
{
    DataManager::UserData()->ReadStory = 1;
}

// The answer does not repeat the new name, so the caller passes in the one it asked for.
void ChangeNickNameResponse::Apply(const std::string& name) const
{
    Merges::IfSent(DataManager::UserData()->ChangeNameCount, ChangeNameCount);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // An empty token means that the current one stays in use.
    if (!AuthToken.empty())
        NetworkManager::SetAuthToken(AuthToken, false);
    // Raised whether or not a token came, after any new one is set and before UserName changes.
    NetworkEvents::Instance().TokenRenewed();
    DataManager::UserData()->UserName = name;
}

// Apply does not look at Result, so a caller that cares about it reads it from the answer.
void ChangeNickNameResponse::Describe(Members<ChangeNickNameResponse>& m)
{
    m.Json("result", &ChangeNickNameResponse::Result)
        .Json("changeNameCount", &ChangeNickNameResponse::ChangeNameCount)
        .Json("achievements", &ChangeNickNameResponse::ModifiedAchievements)
        .Json("authToken", &ChangeNickNameResponse::AuthToken);
}

void ChangeNicknameRequest::Describe(Members<ChangeNicknameRequest>& m)
{
    m.Json("name", &ChangeNicknameRequest::Nickname);
}
