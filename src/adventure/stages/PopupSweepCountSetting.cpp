/*
 * Lets the player pick how many times to sweep a stage, then sends the sweep and passes its result
 * on. Open reads the tickets held, the sweeps left and the stage's maximum into members that
 * ApplySweepCount works from. Every new count, whether typed, stepped or kept after a visit to the
 * store, goes through ApplySweepCount, which limits it and redraws the costs, the button and the
 * field. CoWaitForSweep sends that limited count and touches the player's data only once the
 * request has succeeded.
 */
#include "adventure/stages/PopupSweepCountSetting.h"

#include "adventure/stages/PopupSweepResult.h"
#include "adventure/stages/StoryStages.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/ItemStacks.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "store/StoreOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

#include <charconv>

REGISTER_COMPONENT(PopupSweepCountSetting);

namespace
{
// Of item type consumable: the sweep ticket.
constexpr int kSweepTicket = 232001;

// Gives the first item with the ticket's ProtoID, or null when there is none, which the callers
// count as zero tickets.
Shared<ItemData> SweepTicket()
{
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (item->ProtoID == kSweepTicket)
            return item;
    }
    return nullptr;
}

// "cost/owned", red when too few are held; battle points group their digits, tickets do not.
std::string CostAgainstOwned(int cost, int owned, bool grouped)
{
    // Holding exactly the cost still counts as enough: 36 against 36 is white, 36 against 35 is
    // red.
    const char* colour = owned < cost ? "<#FF0000>" : "<#FFFFFF>";
    const auto number = [grouped](int value) {
        return grouped ? InterfaceUtility::FormatCurrency(value) : ToText(value);
    };
    return Format("{0}{1}/{2}", colour, number(cost), number(owned));
}
} // namespace

void PopupSweepCountSetting::Describe(Members<PopupSweepCountSetting>& m)
{
    m.Base<WindowBase>()
        .Field(NAMED(mText_BattlePoint))
        .Field(NAMED(mText_SweepTicket))
        .Field(NAMED(mInputField_Count));
    m.Field(NAMED(mText_SweepLimitCount)).Field(NAMED(mButton_Sweep));
    m.Action(NAMED(OnEndEditCount)).Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickMin));
    m.Action(NAMED(OnClickMax))
        .Action(NAMED(OnClickSweep))
        .Action(NAMED(OnClickGoToShop))
        .Optional(NAMED(mSweepResult));
}

WindowResult<> PopupSweepCountSetting::Open(int stageId)
{
    const WindowResult<> result = OpenWindow();
    mStageProtoID = stageId;
    const Shared<ItemData> ticket = SweepTicket();
    mCurrentTicketCount = ticket ? ticket->Count : 0;
    const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stageId);
    mSweepCount = open ? open->SweepCount : 0;
    const auto sweep = DataManager::Sweeps().Find(stageId);
    mMaxCount = sweep ? sweep->SweepMaxCount : 0;
    // Comes last, because the limits are read from the members set above.
    ApplySweepCount(1);
    return result;
}

// Takes any wish and cuts it to the tightest limit. Say the wish is the largest int, the stage and
// the single try both allow 10, 3 tickets are held, 5 sweeps are left, and 50 points at 12 each
// pay for 4: the count goes 10, 10, 3, 3, 3. The points label then reads 36/50.
void PopupSweepCountSetting::ApplySweepCount(int wished)
{
    const StoryStages::Row stage = DataManager::Stages().Find(mStageProtoID);
    const int cost = stage ? stage->BattlePoint : 0;
    const int points = DataManager::UserData()->BattlePoint.Current;
    // The test keeps a cost of zero, as when the stage has no row, out of the division.
    const int affordable = cost > 0 ? static_cast<int>(std::floor(static_cast<double>(points) / cost)) : 0;
    int count = std::max(wished, 1);
    count = std::min(count, mMaxCount);
    count = std::min(count, DataManager::GameSettings().MaxSweepCountPerTry);
    // The limits from tickets, sweeps left and points never go below 1, so a player who lacks one
    // of them still sees the price of a single sweep, while the button below is off.
    count = std::min(count, std::max(mCurrentTicketCount, 1));
    count = std::min(count, std::max(mSweepCount, 1));
    count = std::min(count, std::max(affordable, 1));
    // A stage without a sweep row has a maximum of 0, which this lifts back to 1.
    count = std::max(count, 1);
    mButton_Sweep->Interactable = affordable >= 1 && mCurrentTicketCount >= 1 && mSweepCount > 0;
    mItemCount = count;
    mInputField_Count->SetText(ToText(count));

    const auto sweep = DataManager::Sweeps().Find(mStageProtoID);
    const int ticketsPerSweep = sweep ? sweep->TicketCount : 1;
    mText_BattlePoint->SetText(CostAgainstOwned(cost * count, points, true));
    mText_SweepTicket->SetText(CostAgainstOwned(ticketsPerSweep * count, mCurrentTicketCount, false));
    const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, mStageProtoID);
    mText_SweepLimitCount->SetText(StringTable::GetFormatString(
        StringConstants::SWEEP_LIMIT_COUNT_ACCOUNT,
        {{"COUNT", open ? open->SweepCount : 0}, {"LIMITCOUNT", DataManager::GameSettings().MaxSweepCountPerTry}}));
}

void PopupSweepCountSetting::OnEndEditCount(std::string text)
{
    int wished = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wished);
    // The whole text must be a number that fits an int: "12a" or an empty field changes nothing,
    // while "-3" is read and becomes 1.
    if (error == std::errc() && end == text.data() + text.size())
        ApplySweepCount(wished);
}

// Tickets bought in the store count as soon as it closes.
Routine PopupSweepCountSetting::CoWaitForShop()
{
    co_await StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::COUNSUMABLE);
    const Shared<ItemData> ticket = SweepTicket();
    mCurrentTicketCount = ticket ? ticket->Count : 0;
    ApplySweepCount(mItemCount);
}

Routine PopupSweepCountSetting::CoWaitForSweep()
{
    // Copied before the wait, since the members can change while the request is under way.
    const int count = mItemCount;
    const int stageId = mStageProtoID;
    // The saved team index starts at 0 and the request's position at 1.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::AdventureSweepRequest{
        .StageID = stageId, .TeamPos = GameInstance::GameSave().StageTeamIndex + 1, .SweepCount = count});
    co_await request;
    // On failure the window stays open with its count, and no tickets are taken.
    if (!request.IsSucceeded())
        co_return;
    CloseWindow();
    const auto result = request.Result().Apply();
    if (mSweepResult)
        mSweepResult->Open(result, count, stageId);
    // The answer leaves the tickets out, as one goes with each sweep.
    if (const Shared<ItemData> ticket = SweepTicket())
        ItemStacks::UseUp(*ticket, count);
    request.Result().ApplySweepCount(stageId);
}
