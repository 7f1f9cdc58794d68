/*
 * Answers whether a notice of a given kind should show, from the player's data, the static tables
 * and the saved list of new souls. `IsNoticeActive` maps a kind to one check or to several joined
 * by "or", and the checks share the helpers at the top for levels, missions and dispatches. The
 * monthly package checks stand apart from it. No results are kept, so each call works its answer
 * out afresh and needs the player's data to be loaded.
 */
#include "ui/rules/NoticeManager.h"

#include "core/state/DataManager.h"
#include "core/state/DispatchData.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "net/NetworkManager.h"

using namespace Enumerations;

namespace
{
constexpr int kPieceSynthesis = 3;
constexpr double kRenewalDays = 5;

const UserData& User()
{
    return *DataManager::UserData();
}

const ProtoData::ProtoGameSettings& Rules()
{
    return DataManager::GameSettings();
}

bool HasReached(int accountLevel)
{
    return User().AccountLevel >= accountLevel;
}

template <class Missions>
bool AnyUnclaimed(const Missions& missions)
{
    return std::ranges::any_of(missions,
                               [](const auto& entry) { return entry.second->Status == ProgressStatus::Completed; });
}

// Only the pieces of souls that have outgrown their first grade are spare.
bool CanSynthesizePieces(int grade)
{
    const auto& costs = DataManager::SoulPieceUpgradeCosts;
    const auto cost = std::ranges::find_if(costs, [grade](const SoulPieceUpgradeCost& row) {
        return row.ChangeType == kPieceSynthesis && row.Grade == grade;
    });
    if (cost == costs.end())
        return false;
    // With a need of 100 at grade 1, souls that began at grade 1 and now stand at 2 and 3, holding
    // 60 and 50 pieces, give 110 and pass; one still at grade 1 adds nothing.
    int64_t pieces = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        if (soul->Grade > grade && soul->Proto()->iDefaultGrade == grade)
            pieces += soul->CardPieceCount();
    }
    return pieces >= cost->NeedCount;
}

int DispatchLevel(DispatchType kind)
{
    if (kind == DispatchType::Jewel)
        return User().DispatchJewelLevel;
    return kind == DispatchType::Training ? User().DispatchTrainingLevel : User().DispatchSpecialLevel;
}

std::vector<Shared<DispatchData>> RunningDispatches(DispatchType kind)
{
    std::vector<Shared<DispatchData>> running;
    for (const auto& row : DataManager::Dispatchs().Values())
    {
        // A row counts as long as it holds data, so a dispatch whose time has run out is still in
        // the list; `CanReceiveReward` relies on that.
        if (row->Data && row->Data->Type == kind)
            running.push_back(row->Data);
    }
    return running;
}
} // namespace

const NoticeManager& NoticeManager::Instance()
{
    static const NoticeManager sInstance;
    return sInstance;
}

bool NoticeManager::IsNoticeActive(ENoticeType kind) const
{
    // A broad kind joins the checks of its narrower ones, so it shows whenever one of them does,
    // and a check added to a narrow kind belongs in the broad one too. `UpgradeSoulPiece` is not
    // part of `NewSoul`.
    switch (kind)
    {
        using enum ENoticeType;
    case NewSoul: return HasNewSoul() || HasUpgradeSoul();
    case UpgradeSoul: return HasUpgradeSoul();
    case LibrarySoul: return HasNewSoul();
    case UpgradeSoulPiece: return HasUpgradeSoulPiece();
    case NewMission: return HasRewardableQuest() || HasRewardableAchievement();
    case NewQuest: return HasRewardableQuest();
    case NewAchievement: return HasRewardableAchievement();
    case FreeSummon: return HasFreeAdsReward() || HasFreeGachaSoul() || HasFreeRune();
    case NewGrowth: return IsPlayableDailyDungeon() || IsPlayableInfinityTower() || IsPlayableDispatch();
    case PlayDailyDungeon: return IsPlayableDailyDungeon();
    case PlayInfinityTower: return IsPlayableInfinityTower();
    case PlayDispath: return IsPlayableDispatch();
    case NewPVP: return IsPlayableArena() || IsPlayableColosseum();
    case PlayArena: return IsPlayableArena();
    case PlayColosseum: return IsPlayableColosseum();
    case FreeShop: return IsFreeShop();
    default: return false;
    }
}

bool NoticeManager::HasNewSoul() const
{
    // The saved list may name a soul that is missing from the player's data, which gives null, or
    // one that is not owned; neither lights the notice.
    return std::ranges::any_of(StoredRecords::Instance().GameSave.NewlyAddedSoul, [](int id) {
        const Shared<BaseSoulData> soul = ValueOr(User().AvailableSouls, id);
        return soul && soul->HasSoul();
    });
}

bool NoticeManager::HasUpgradeSoul() const
{
    return std::ranges::any_of(User().AvailableSouls, [](const auto& entry) {
        const BaseSoulData& soul = *entry.second;
        return soul.HasSoul() && (soul.IsGradeUpgradable() || soul.IsSkillUpgradable());
    });
}

bool NoticeManager::HasUpgradeSoulPiece() const
{
    return CanSynthesizePieces(1) || CanSynthesizePieces(2);
}

bool NoticeManager::HasRewardableQuest() const
{
    return AnyUnclaimed(User().Quests);
}

bool NoticeManager::HasRewardableAchievement() const
{
    return AnyUnclaimed(User().Achievements);
}

bool NoticeManager::HasFreeAdsReward() const
{
    return std::ranges::any_of(User().AdRewardInfos,
                               [](const Shared<AdRewardInfo>& ad) { return DateTime::UtcNow() >= ad->retryTime; });
}

bool NoticeManager::HasFreeGachaSoul() const
{
    return DateTime::UtcNow() > User().GachaDailyDungeonInfo->SoulNextReaminTime;
}

bool NoticeManager::HasFreeRune() const
{
    return DateTime::UtcNow() > User().GachaDailyDungeonInfo->RuneNextReaminTime;
}

bool NoticeManager::IsFreeGift(StoreDisplayAreaType area) const
{
    for (const auto& package : DataManager::Packages().Values())
    {
        if (package->Display_Area_Type != area || package->Payment_Type != StorePaymentType::Free)
            continue;
        // Without a record the default fills in the whole limit: a gift with a limit of 1 is
        // offered until a record brings it to 0.
        const StoreProductData record =
            ValueOr(User().StoreProducts, package->ID, {.PurchaseLimitCount = package->TotalLimitCount});
        // The record counts what is left of the limit.
        if (record.PurchaseLimitCount > 0)
            return true;
    }
    return false;
}

bool NoticeManager::IsFreeShop() const
{
    using enum StoreDisplayAreaType;
    return IsFreeGift(DAILY) || IsFreeGift(WEEKLY) || IsFreeGift(MONTHLY);
}

bool NoticeManager::IsPlayableDailyDungeon() const
{
    using enum DailyDungeonType;
    return HasReached(Rules().ContentsUnlockLevel_DailyDungeon) &&
           (IsPlayableDailyDungeon(Class) || IsPlayableDailyDungeon(Attribute) || IsPlayableDailyDungeon(Piece));
}

bool NoticeManager::IsPlayableDailyDungeon(DailyDungeonType kind) const
{
    // The level list starts with the kind of value 1, so a kind of value 3 reads element 2.
    return HasReached(Rules().ContentsUnlockLevel_DailyDungeonContents.at(static_cast<int>(kind) - 1)) &&
           User().DailyDungeon.GetFreeCount(kind) > 0;
}

bool NoticeManager::IsPlayableInfinityTower() const
{
    return HasReached(Rules().ContentsUnlockLevel_InfinityTower) && User().TowerSweepFreeCount > 0;
}

bool NoticeManager::IsPlayableArena() const
{
    return HasReached(Rules().ContentsUnlockLevel_Arena) && User().ArenaTicket() > 0;
}

bool NoticeManager::IsPlayableColosseum() const
{
    // Unlike in the arena, one ticket is not enough here; the notice needs two.
    return HasReached(Rules().ContentsUnlockLevel_Colosseum) && User().ColosseumTicket() > 1;
}

bool NoticeManager::IsPlayableDispatch() const
{
    // The unlock level guards only development. Sending is held back by a dispatch level of 0
    // instead, and a reward shows at any account level.
    return (HasReached(Rules().ContentsUnlockLevel_Dispatch) && IsDevelopableDispatch()) || CanSendDispatches() ||
           CanReceiveReward();
}

bool NoticeManager::IsDevelopableDispatch() const
{
    return IsDevelopableDispatch(DispatchType::Jewel) || IsDevelopableDispatch(DispatchType::Training);
}

bool NoticeManager::IsDevelopableDispatch(DispatchType kind) const
{
    for (const auto& row : DataManager::Dispatchs().Values())
    {
        // The row one above the present level settles the answer: at level 2 that is the row of
        // level 3, with its gold and account level. When no unlocked row follows, as at the top
        // level, the result is false.
        if (row->Type == kind && !row->IsLock() && row->Level == DispatchLevel(kind) + 1)
            return User().Gold >= row->UseGold && HasReached(row->NeedAccountLevel);
    }
    return false;
}

bool NoticeManager::CanSendDispatches() const
{
    return CanSendDispatches(DispatchType::Jewel) || CanSendDispatches(DispatchType::Training);
}

bool NoticeManager::CanSendDispatches(DispatchType kind) const
{
    // Other kinds are turned away first, as `DispatchLevel` would give them the special level.
    if ((kind != DispatchType::Jewel && kind != DispatchType::Training) || DispatchLevel(kind) == 0)
        return false;
    // Here the kind's value is the index itself, without the 1 that the dungeon kinds take off.
    // `std::ssize` keeps the count signed for the comparison.
    return std::ssize(RunningDispatches(kind)) < Rules().DispatchSendMaxCount.at(static_cast<int>(kind));
}

bool NoticeManager::CanReceiveReward() const
{
    return CanReceiveReward(DispatchType::Jewel) || CanReceiveReward(DispatchType::Training);
}

bool NoticeManager::CanReceiveReward(DispatchType kind) const
{
    return std::ranges::any_of(RunningDispatches(kind), [](const Shared<DispatchData>& dispatch) {
        return dispatch->RemainTime() <= TimeSpan();
    });
}

bool NoticeManager::IsMonthlySubscription(const ProtoData::PackageProto& package) const
{
    return package.ID == MonthlyPackageID_1 || package.ID == MonthlyPackageID_2;
}

bool NoticeManager::IsMonthlyPackageSale() const
{
    return IsMonthlyPackageSale(*DataManager::Packages()[MonthlyPackageID_1]) ||
           IsMonthlyPackageSale(*DataManager::Packages()[MonthlyPackageID_2]);
}

bool NoticeManager::IsMonthlyPackageSale(const ProtoData::PackageProto& package) const
{
    // Without a record there is no `InitDateTime` to measure, and `at` below would throw.
    if (!IsMonthlySubscription(package) || !User().StoreProducts.contains(package.ID))
        return false;
    const DateTime tomorrow = NetworkManager::Now().Date().AddDays(1);
    // The count starts at the coming midnight. On Monday at 15:00 that is Tuesday 0:00, so an
    // `InitDateTime` of Friday 0:00 is 3 days away and passes, while Tuesday 0:00 gives 0 and the
    // next Monday 0:00 gives 6, and both fail.
    const double days = (User().StoreProducts.at(package.ID).InitDateTime - tomorrow).TotalDays();
    return days > 0 && days <= kRenewalDays;
}
