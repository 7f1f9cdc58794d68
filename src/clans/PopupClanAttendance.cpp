/*
 * Checks the player in for the day and shows how far the clan has come towards its reward tiers.
 * Open fills the slots from the game settings with nothing highlighted, then starts the request.
 * When the answer arrives, the member count and the reached tier are worked out from the stored
 * clan members, so the request has to be applied before they are counted.
 */
#include "clans/PopupClanAttendance.h"
#include "clans/ClanParts.h"

#include "clans/ClanTexts.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(ClanAttendanceRewardSlot);
REGISTER_COMPONENT(PopupClanAttendance);

using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kTextAttendCondition = 1008;
} // namespace

void ClanAttendanceRewardSlot::Describe(Members<ClanAttendanceRewardSlot>& m)
{
    m.Field(NAMED(mText_Condition)).Field(NAMED(mRewardSlot1)).Field(NAMED(mRewardSlot2)).Field(NAMED(mObj_Select));
}

void ClanAttendanceRewardSlot::Open(int tier, const std::vector<int>& first, const std::vector<int>& second)
{
    const std::vector<int>& counts = DataManager::GameSettings().ClanRewardCount;
    // A tier beyond the configured counts shows 0 instead of reading past the list.
    mText_Condition->SetText(StringTable::GetFormatString(
        kTextAttendCondition, {{"Count", tier < static_cast<int>(counts.size()) ? counts[tier] : 0}}));
    const auto fill = [](ItemSlot& slot, const std::vector<int>& reward) {
        // A reward needs two numbers to fill a slot; with a shorter or empty list the slot is
        // hidden.
        Show(slot.Owner(), reward.size() >= 2);
        if (reward.size() >= 2)
            slot.Setup(ItemRepresentation::Prototype(reward[0], reward[1]));
    };
    fill(*mRewardSlot1, first);
    fill(*mRewardSlot2, second);
}

void ClanAttendanceRewardSlot::OnSelect(bool selected)
{
    Show(mObj_Select, selected);
}

void PopupClanAttendance::Describe(Members<PopupClanAttendance>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRewardSlot)).Field(NAMED(mText_MemberCount)).Action(NAMED(Close));
}

WindowResult<> PopupClanAttendance::Open()
{
    const WindowResult<> result = OpenWindow();
    const auto& rewards = DataManager::GameSettings().ClanAttendReward;
    for (size_t tier = 0; tier < mRewardSlot.size(); ++tier)
    {
        // The popup may have more slots than the settings have rewards. The extra ones get empty
        // lists, which hides both of their item slots.
        const bool has = tier < rewards.size();
        mRewardSlot[tier]->Open(static_cast<int>(tier), has ? rewards[tier].RewardType1 : std::vector<int>{},
                                has ? rewards[tier].RewardType2 : std::vector<int>{});
        mRewardSlot[tier]->OnSelect(false);
    }
    // Clears the text left from an earlier opening until the new count is known.
    mText_MemberCount->SetText("");
    Start(CoWaitForCheckAttendance());
    return result;
}

// The reached tier is the highest whose count the day's check-ins meet.
Routine PopupClanAttendance::CoWaitForCheckAttendance()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanAttendRequest{}, {.Background = true});
    co_await request;
    // After a failure there is no toast, but the count and tier are still shown from the members
    // already held.
    if (request.IsSucceeded())
    {
        request.Result().Apply();
        ToastManager::Show(StringConstants::TOAST_GET_CLAN_ATTENDANT_REWARD, 1.0f);
    }
    const auto& users = MyClan().ClanUsers;
    // Null entries are passed over before Attend is read.
    const auto attended = std::ranges::count_if(users, [](const auto& user) { return user && user->Attend == 1; });
    mText_MemberCount->SetText(Format("{0}/{1}", attended, users.size()));
    const std::vector<int>& counts = DataManager::GameSettings().ClanRewardCount;
    // -1 matches no slot, so nothing is highlighted when even the lowest count isn't met.
    int reached = -1;
    for (size_t tier = 0; tier < counts.size(); ++tier)
    {
        // The last count that is met wins, so the counts must be in ascending order. With counts
        // of 5, 10 and 15 and 12 check-ins, reached goes to 0, then 1, and stays there.
        if (attended >= counts[tier])
            reached = static_cast<int>(tier);
    }
    for (size_t tier = 0; tier < mRewardSlot.size(); ++tier)
        mRewardSlot[tier]->OnSelect(static_cast<int>(tier) == reached);
}
