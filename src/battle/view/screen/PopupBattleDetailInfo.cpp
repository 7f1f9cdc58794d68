/*
 * Compares the damage dealt, damage taken and healing of the souls in a battle as growing bars.
 * Open gathers the records, first raises mMaxima over the sides in question and then fills the
 * rows, so bars of one kind share a scale and can be compared across teams. RecordsOf hides
 * whether the battle was fought here or played back from remote data. A row's Setup must run
 * before its SetupProgress, since Setup stops the routines that grow the bars.
 */
#include "battle/view/screen/PopupBattleDetailInfo.h"

#include "battle/fighters/RemoteController.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BarFill.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"

#include <numbers>

REGISTER_COMPONENT(BattleDetailSoulSlot);
REGISTER_COMPONENT(PopupBattleDetailInfo);

namespace
{
constexpr float kBroadcastSeconds = 5;

// The player's records are replaced, not changed, when an answer raises a soul: the stage result's experience lands
// after the battle, so an own soul shows its record as it is now rather than as it went in.
Shared<BaseSoulData> CurrentRecord(const SoulController& fighter, bool isOwn)
{
    const Shared<UserData>& user = DataManager::UserData();
    // Enemy souls and borrowed friend souls aren't in the player's own collection, so they show
    // the record they fought with.
    if (!isOwn || fighter.IsFriendSoul || !user)
        return fighter.SoulData();
    const Shared<BaseSoulData> owned = ValueOr(user->AvailableSouls, fighter.SoulData()->ProtoID);
    // Falls back to the battle's record when the collection has no entry for this kind, or has one
    // without the soul.
    return owned && owned->HasSoul() ? owned : fighter.SoulData();
}

struct SoulRecord
{
    Shared<BaseSoulData> Soul;
    // By bar.
    std::array<float, 3> Amounts;
};

std::vector<SoulRecord> RecordsOf(const BattleGroup& group, bool isPlayer)
{
    std::vector<SoulRecord> records;
    // The amounts are keyed by BattleID in both branches; only the source of the soul's record
    // differs.
    if (group.IsRemote)
    {
        // A played-back soul is known by its kind, grade and level alone.
        for (const Ref<RemoteController>& fighter : group.GetGroup(isPlayer).RemoteSoulControllers)
        {
            const int id = fighter->BattleID;
            records.push_back(
                {MakeShared<BaseSoulData>(
                     BaseSoulData{.Level = fighter->Level, .Grade = fighter->Grade, .ProtoID = fighter->SoulProto->ID}),
                 {ValueOr(group.HitDamageAmount, id), ValueOr(group.ReceiveDamageAmount, id),
                  ValueOr(group.HitHealAmount, id)}});
        }
        return records;
    }
    for (const Ref<SoulController>& fighter : group.GetGroup(isPlayer).SoulControllers)
    {
        const int id = fighter->BattleID;
        // In a reversed battle the group's player side isn't the user's own, so the user's
        // collection must not be consulted for it.
        records.push_back({CurrentRecord(*fighter, isPlayer && !group.ReversePosition),
                           {ValueOr(group.HitDamageAmount, id), ValueOr(group.ReceiveDamageAmount, id),
                            ValueOr(group.HitHealAmount, id)}});
    }
    return records;
}
} // namespace

void BattleDetailSoulSlot::Describe(Members<BattleDetailSoulSlot>& m)
{
    m.Base<SoulFace>().Field(NAMED(mSlotRoot)).Field(NAMED(mStarRoot));
    m.Field(NAMED(mText_Damage)).Field(NAMED(mImage_Bar));
}

void BattleDetailSoulSlot::Setup(Shared<BaseSoulData> soul)
{
    SoulData = std::move(soul);
    // A row may be filled again while its bars still grow, and an old routine would go on writing
    // the old numbers.
    StopAllRoutines();
    mSlotRoot->SetActive(SoulData != nullptr);
    if (!SoulData)
        return;
    const ProtoData::SoulProto& proto = *SoulData->Proto();
    ShowFace(proto, BundleNames::Face_Box());
    InterfaceUtility::EnableChildGradeStar(*mStarRoot, SoulData->Grade, proto.iDefaultGrade, SoulData->Grade_Step);
    mLevelText->SetText(InterfaceUtility::FormatLevel(SoulData->Level));
}

void BattleDetailSoulSlot::SetupProgress(float amount, float maximum, size_t bar)
{
    // Runs one routine per bar, so the three bars of a row grow side by side.
    Start(CoGrowBar(amount, maximum, bar));
}

Routine BattleDetailSoulSlot::CoGrowBar(float amount, float maximum, size_t bar)
{
    for (float elapsed = 0; elapsed < 1; elapsed += Time::Delta())
    {
        // Eases out along a quarter sine: for an amount of 1000, half a second in shows about 707,
        // and the last part grows slowly.
        ShowBar(std::sin(elapsed * std::numbers::pi_v<float> / 2) * amount, maximum, bar);
        co_await NextFrame();
    }
    // The loop ends before the sine reaches its peak, so the exact amount is set once at the end.
    ShowBar(amount, maximum, bar);
}

void BattleDetailSoulSlot::ShowBar(float amount, float maximum, size_t bar)
{
    mImage_Bar.at(bar)->SetFillAmount(BarFill::Share(amount, maximum));
    // The fraction is cut off, so 99.9 reads as 99 while the bar uses the full value.
    mText_Damage.at(bar)->SetText(InterfaceUtility::FormatCurrency(static_cast<int64_t>(amount)));
}

void PopupBattleDetailInfo::Describe(Members<PopupBattleDetailInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEnemySlotRoot)).Field(NAMED(mPlayerSoulSlots)).Field(NAMED(mEnemySoulSlots));
}

WindowResult<> PopupBattleDetailInfo::Open(Shared<BattleGroup> group, bool isPvP)
{
    WindowResult<> result = OpenWindow();
    // The maxima must be complete before any row is shown, because ShowSide hands them to the
    // routines by value and later changes wouldn't reach a bar already growing.
    RaiseMaxima(*group, true);
    if (isPvP)
        RaiseMaxima(*group, false);

    mEnemySlotRoot->SetActive(isPvP);
    // The rows are by viewer, not by group side. With ReversePosition set, the group's enemy side
    // fills the player rows and its player side the enemy rows.
    ShowSide(*group, !group->ReversePosition, mPlayerSoulSlots);
    if (isPvP)
        ShowSide(*group, group->ReversePosition, mEnemySoulSlots);

    // While broadcasting, the window closes by itself after kBroadcastSeconds, without waiting for
    // input.
    if (DataManager::UserData() && DataManager::UserData()->IsBroadcasting)
        Start(CoCloseForBroadcast());
    return result;
}

void PopupBattleDetailInfo::Close()
{
    // Also cancels a pending broadcast close, which could otherwise fire after the user has
    // already closed the window.
    StopAllRoutines();
    CloseWindow();
}

void PopupBattleDetailInfo::RaiseMaxima(const BattleGroup& group, bool isPlayer)
{
    for (const SoulRecord& record : RecordsOf(group, isPlayer))
    {
        for (size_t bar = 0; bar < mMaxima.size(); ++bar)
            mMaxima[bar] = std::max(mMaxima[bar], record.Amounts[bar]);
    }
}

void PopupBattleDetailInfo::ShowSide(const BattleGroup& group, bool isPlayer,
                                     const std::vector<Ref<BattleDetailSoulSlot>>& rows)
{
    const std::vector<SoulRecord> records = RecordsOf(group, isPlayer);
    for (size_t index = 0; index < rows.size(); ++index)
    {
        // Rows beyond the number of souls are hidden: with 5 rows and 3 records, the last two go.
        // Records beyond the number of rows are not shown.
        rows[index]->Owner().SetActive(index < records.size());
        if (index >= records.size())
            continue;
        rows[index]->Setup(records[index].Soul);
        for (size_t bar = 0; bar < mMaxima.size(); ++bar)
            rows[index]->SetupProgress(records[index].Amounts[bar], mMaxima[bar], bar);
    }
}

Routine PopupBattleDetailInfo::CoCloseForBroadcast()
{
    co_await Seconds(kBroadcastSeconds);
    Close();
}
