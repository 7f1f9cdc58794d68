/*
 * Fills the raid tab with the player's rank, total points and bonus souls, and routes its buttons
 * to other windows. Open redraws everything from the rank it is given and the user data, so it can
 * be called again to refresh. The ranking and the raid point store are popups handed in from
 * outside, each opened in a small routine that waits for its result.
 */
#include "raids/RaidTabInfo.h"

#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "raids/RaidParts.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "store/StoreOpeners.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(RaidTabInfo);
REGISTER_COMPONENT(RankerPlayerInformation);

using Enumerations::StageType;
using namespace RaidParts;

namespace
{
constexpr int kTextRank = 781;
} // namespace

void RaidTabInfo::Describe(Members<RaidTabInfo>& m)
{
    m.Field(NAMED(mText_Ranking)).Field(NAMED(mText_RaidGetPoint)).Field(NAMED(mSoulBonus)).Field(NAMED(mSoulSlotList));
    // The raid window hands the tab its two popups.
    m.Optional(NAMED(mRaidRanking)).Optional(NAMED(mRewardStore)).Action(NAMED(OnClickRanking));
    m.Action(NAMED(OnClickExchangeReward)).Action(NAMED(OnClickRewardInfo)).Action(NAMED(OnClickRaidStore));
}

void RaidTabInfo::Open(int rank)
{
    // Slots are emptied first, because the loop below fills only as many as there are bonus souls.
    for (const Ref<SoulSlot>& slot : mSoulSlotList)
        slot->Clear();
    mText_Ranking->SetText(rank == 0 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
    mText_RaidGetPoint->SetText(PointText(User().TotalFriendRaidPoint));
    size_t shown = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        const auto proto = soul->Proto();
        // Souls beyond the number of slots are passed over: with 3 slots and 5 bonus souls, the
        // first 3 in the order of AvailableSouls are shown.
        if (!proto || !proto->EventStatBonus() || shown >= mSoulSlotList.size())
            continue;
        mSoulSlotList[shown]->SetStageType(StageType::FRIENDRAID);
        mSoulSlotList[shown++]->Setup(proto);
    }
    mSoulBonus->SetActive(shown > 0);
}

void RaidTabInfo::OnClickRanking()
{
    Start(CoWaitForRanking());
}

Routine RaidTabInfo::CoWaitForRanking()
{
    co_await mRaidRanking->Open();
}

// The general store, on its raid point goods.
void RaidTabInfo::OnClickExchangeReward()
{
    StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::FRIENDRAIDPOINT);
}

void RaidTabInfo::OnClickRaidStore()
{
    // The popup is an optional member, so without one the click does nothing.
    if (mRewardStore)
        Start(CoWaitForStore());
}

Routine RaidTabInfo::CoWaitForStore()
{
    co_await mRewardStore->Open();
}

void RaidTabInfo::OnClickRewardInfo()
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::POPUP_CONTENTS_DEVELOPE);
}
