#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/SocialEnums.h"
#include "core/data/enums/StoreEnums.h"

namespace ProtoData
{
struct PackageProto;
}

// The kinds of badge.
enum class ENoticeType
{
    NewMail,
    NewFriend,
    NewChat,
    NewEvent,
    NewSoul,
    UpgradeSoul,
    LibrarySoul,
    UpgradeSoulPiece,
    NewMission,
    NewQuest,
    NewAchievement,
    FreeSummon,
    NewGrowth,
    PlayDailyDungeon,
    PlayInfinityTower,
    PlayDispath,
    PlayRaid,
    NewPVP,
    PlayArena,
    PlayColosseum,
    FreeShop
};
ENUM_NAMES(ENoticeType, NewMail, NewFriend, NewChat, NewEvent, NewSoul, UpgradeSoul, LibrarySoul, UpgradeSoulPiece,
           NewMission, NewQuest, NewAchievement, FreeSummon, NewGrowth, PlayDailyDungeon, PlayInfinityTower,
           PlayDispath, PlayRaid, NewPVP, PlayArena, PlayColosseum, FreeShop)

// The rules that decide which badges are lit. They keep no state and send no request.
class NoticeManager
{
public:
    static constexpr int MonthlyPackageID_1 = 1001005;
    static constexpr int MonthlyPackageID_2 = 1001006;

    static const NoticeManager& Instance();

    // False for the kinds that only the server's answers light.
    bool IsNoticeActive(ENoticeType kind) const;

    bool HasNewSoul() const;
    bool HasUpgradeSoul() const;
    bool HasUpgradeSoulPiece() const;
    bool HasRewardableQuest() const;
    bool HasRewardableAchievement() const;

    bool HasFreeAdsReward() const;
    bool HasFreeGachaSoul() const;
    bool HasFreeRune() const;
    bool IsFreeGift(Enumerations::StoreDisplayAreaType area) const;
    bool IsFreeShop() const;

    bool IsPlayableDailyDungeon() const;
    bool IsPlayableDailyDungeon(Enumerations::DailyDungeonType kind) const;
    bool IsPlayableInfinityTower() const;
    bool IsPlayableRaid() const { return false; }
    bool IsPlayableArena() const;
    bool IsPlayableColosseum() const;

    // Without a kind, these ask about the jewel and the training dispatches.
    bool IsPlayableDispatch() const;
    bool IsDevelopableDispatch() const;
    bool IsDevelopableDispatch(Enumerations::DispatchType kind) const;
    bool CanSendDispatches() const;
    bool CanSendDispatches(Enumerations::DispatchType kind) const;
    bool CanReceiveReward() const;
    bool CanReceiveReward(Enumerations::DispatchType kind) const;

    bool IsMonthlySubscription(const ProtoData::PackageProto& package) const;
    // Whether a monthly package of the player's is about to run out.
    bool IsMonthlyPackageSale() const;
    bool IsMonthlyPackageSale(const ProtoData::PackageProto& package) const;
};
