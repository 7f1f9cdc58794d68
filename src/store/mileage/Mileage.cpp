/*
 * Shows the player's accumulated mileage as a bar with reward steps, and the rewards of steps
 * reached by a purchase. PopupMileage builds one MileageStepItem per eligible table row, spreads
 * them between two markers and sizes the bar from their positions and thresholds. Each step places
 * its line at the end of the frame and then reports back, and the last report sizes the bar again.
 * A click on a step lists its rewards in the general reward popup. Purchases arrive through an
 * event subscribed to at static initialization, which opens PopupMileageReward.
 */
#include "store/mileage/Mileage.h"

#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/Grayscale.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(PopupCheckMileageReward);
REGISTER_COMPONENT(MileageStepItem);
REGISTER_COMPONENT(PopupMileage);
REGISTER_COMPONENT(PopupMileageReward);
REGISTER_COMPONENT(MileageItemSlot);

using OptionalParts::Show;

namespace
{
constexpr int kTitleRewards = 398;
constexpr int kTextStepRewards = 1160030;
// Lines hang from the bar to their step; a step of four digits sits a little lower.
constexpr float kLineBase = 140;
constexpr float kLineLonger = 10;
constexpr int kLongScore = 1000;

int Mileage()
{
    return DataManager::UserData()->AccumulateMileage;
}

// A purchase that reaches mileage steps shows their rewards.
const bool kShowsRewards = [] {
    NetworkMessages::PurchaseEvents::Instance().MileageRewardsDue.Subscribe([](const std::vector<int>& steps) {
        // Without a hub the event is dropped, not queued, so those rewards get no popup later.
        if (ShellOpeners::HasHub())
            StoreOpeners::OpenMileageReward(steps);
    });
    // The value itself carries nothing; initializing the constant is what runs the subscription,
    // once per program run.
    return true;
}();
} // namespace

// The check popup.

void PopupCheckMileageReward::Describe(Members<PopupCheckMileageReward>& m)
{
    m.Action(NAMED(Setup));
}

// Entries with id 0 are skipped as empty, so the result can be shorter than the row's array, or
// empty.
std::vector<ItemRepresentation> PopupCheckMileageReward::RewardsOf(const ProtoData::MileageProto& row)
{
    std::vector<ItemRepresentation> rewards;
    for (const auto& reward : row.MileageRewardArr)
    {
        if (reward.id != 0)
            rewards.push_back(ItemRepresentation::Prototype(static_cast<int>(reward.id), reward.Value));
    }
    return rewards;
}

void PopupCheckMileageReward::Setup(const Shared<ProtoData::MileageProto>& row)
{
    PopupManager::Instance()
        ->OpenReward(false)
        .SetSample(kTitleRewards,
                   StringTable::GetFormatString(kTextStepRewards, InterfaceUtility::FormatCurrency(row->Score)))
        .SetYes(StringConstants::CONFIRM)
        .SetRewardItem(RewardsOf(*row));
}

// A step.

void MileageStepItem::Describe(Members<MileageStepItem>& m)
{
    // The optional parts each have a fallback: grayscale is looked up on the object, checkPopup is
    // found through the parent popup, and completeTxtColor has a default.
    m.Base<UiComponent>().Field(NAMED(txtHurdle)).Field(NAMED(lineRect)).Optional(NAMED(grayscale));
    m.Field(NAMED(completeObj)).Optional(NAMED(checkPopup)).Optional(NAMED(completeTxtColor)).Action(NAMED(OnClick));
}

void MileageStepItem::Setup(Ref<PopupMileage> popup, Shared<ProtoData::MileageProto> row,
                            std::function<void()> callback)
{
    owner = std::move(popup);
    // Must be set before UpdateState, which compares against StepCount; without a row that is 0,
    // and the step would count as reached at a mileage of 0.
    proto = std::move(row);
    Owner().SetActive(true);
    UpdateState();
    // A step's threshold in plain digits; only the total is grouped.
    txtHurdle->SetText(ToText(proto->Score));
    Start(CoPlaceLine(std::move(callback)));
}

// Its middle: the step is placed by its left edge.
float MileageStepItem::X()
{
    return GetRect().AnchoredPosition().x + GetRect().SizeDelta().x / 2;
}

Routine MileageStepItem::CoPlaceLine(std::function<void()> callback)
{
    // Positions are read only at the end of the frame, after Init has placed the step and its
    // neighbours.
    co_await EndOfFrame();
    const Vec2 low = owner->MinTr();
    const Vec2 high = owner->MaxTr();
    const float x = X();
    const float spread = high.x - low.x;
    // Interpolates between the heights of the two markers at this step's x, then takes off the
    // base. With markers at (-300, 200) and (300, 260) and x = 0 this gives 60 * 300 / 600 + 200 -
    // 140 = 90, or 100 for a score of 1000 or more. Markers at the same x would divide by zero, so
    // the slope is then left out.
    float height = (spread != 0 ? (high.y - low.y) * (x - low.x) / spread : 0) + low.y - kLineBase;
    if (proto->Score >= kLongScore)
        height += kLineLonger;
    // Only the height changes, and it stops at 0 where a marker lies lower than the base.
    lineRect->SetSizeDelta({lineRect->SizeDelta().x, std::max(0.f, height)});
    if (callback)
        callback();
}

// Redraws the step from the current total and returns whether it is reached; a total equal to the
// threshold counts. UpdateProgress relies on the return value, so this is both a refresh and a
// test.
bool MileageStepItem::UpdateState()
{
    const bool reached = Mileage() >= StepCount();
    Show(completeObj, reached);
    if (!grayscale)
        grayscale = Get<Grayscale>();
    if (grayscale)
        grayscale->SetEnabled(reached);
    txtHurdle->SetColor(reached ? completeTxtColor : Color::White());
    return reached;
}

void MileageStepItem::SetActive(bool open)
{
    // The flag is inverted: open hides the completion mark. Neither the object's own active state
    // nor the text colour changes, and the next UpdateState sets the mark again from the mileage.
    Show(completeObj, !open);
}

void MileageStepItem::OnClick()
{
    // A step without a popup of its own uses the PopupCheckMileageReward component that sits on
    // the enclosing mileage popup's object.
    if (proto)
        (checkPopup ? checkPopup : Owner().GetInParents<PopupMileage>()->Owner().Get<PopupCheckMileageReward>())
            ->Setup(proto);
}

// The mileage popup.

void PopupMileage::Describe(Members<PopupMileage>& m)
{
    m.Base<WindowBase>().Field(NAMED(normalItem)).Field(NAMED(minorItem)).Field(NAMED(majorItem));
    m.Field(NAMED(itemLayout)).Field(NAMED(progressBar)).Field(NAMED(txtTotal)).Field(NAMED(minTr)).Field(NAMED(maxTr));
    m.Optional(NAMED(theta)).Action(NAMED(Close));
}

// In the frame of the steps' layout, as the steps' own positions are.
Vec2 PopupMileage::MinTr()
{
    return minTr->AnchoredPosition();
}

Vec2 PopupMileage::MaxTr()
{
    return maxTr->AnchoredPosition();
}

WindowResult<> PopupMileage::Open()
{
    const WindowResult<> result = OpenWindow();
    // Reset before Init, whose steps count up to items.size() as their lines are placed.
    repositionItemCnt = 0;
    // Steps are built on the first opening and kept; later openings only refresh them against the
    // current mileage.
    if (items.empty())
        Init();
    else
    {
        for (const Ref<MileageStepItem>& item : items)
            item->UpdateState();
    }
    txtTotal->SetText(InterfaceUtility::FormatCurrency(Mileage()));
    UpdateProgress();
    return result;
}

// The last row of the table is the major step, the one before it a minor one. They are spread evenly along the
// layout, which is the bar's length.
void PopupMileage::Init()
{
    const auto& rows = DataManager::MileageProtos().Values();
    std::vector<Shared<ProtoData::MileageProto>> shown;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        // Rows with event type 0 get no step, yet they still count in the index, so the major and
        // minor roles go by place in the whole table.
        if (rows[index]->EventType == 0)
            continue;
        Ref<MileageStepItem> item;
        if (index + 1 == rows.size())
            item = majorItem;
        else
        {
            // Normal and minor steps are clones of templates, while the major one is the layout's
            // own object and is used directly.
            const Object& original = index + 2 == rows.size() ? *minorItem : *normalItem;
            item = Instantiate(original, itemLayout)->Get<MileageStepItem>();
        }
        items.push_back(item);
        shown.push_back(rows[index]);
    }
    // The templates are hidden once cloned; Setup activates each clone.
    normalItem->SetActive(false);
    minorItem->SetActive(false);
    // The last row may have been skipped above, and the major step would then stand in the layout
    // without a row.
    if (std::ranges::find(items, majorItem) == items.end())
        majorItem->Owner().SetActive(false);
    const float width = maxTr->AnchoredPosition().x - minTr->AnchoredPosition().x;
    for (size_t index = 0; index < items.size(); ++index)
    {
        // With markers 600 apart, four steps land at 0, 200, 400 and 600 from the lower one. A
        // lone step sits on the lower marker, which avoids dividing by zero.
        const float x =
            minTr->AnchoredPosition().x +
            (items.size() > 1 ? width * static_cast<float>(index) / static_cast<float>(items.size() - 1) : 0);
        UiRect& rect = items[index]->GetRect();
        // Shifts by half the width so that the step's middle falls on x, the value that X() gives
        // back.
        rect.SetAnchoredPosition({x - rect.SizeDelta().x / 2, rect.AnchoredPosition().y});
        items[index]->Setup(this, shown[index], [this] { CountUpRepositionItem(); });
    }
}

// Counts the leading run of reached steps, which needs thresholds in ascending order, then adds
// the width up to the last reached step and the share of the way to the next. With none reached
// the bar has no width; with all reached, at() gives null for the next step and the share is 0.
void PopupMileage::UpdateProgress()
{
    size_t reached = 0;
    while (reached < items.size() && items[reached]->UpdateState())
        ++reached;
    const auto at = [&](size_t index) { return index < items.size() ? items[index].Get() : nullptr; };
    const float base = reached >= 1 ? GetStepWidth(at(0), at(reached - 1)) : 0;
    const float remain = reached >= 1 ? GetRemainWidth(at(reached - 1), at(reached)) : 0;
    progressBar->SetSizeDelta({base + remain, progressBar->SizeDelta().y});
}

float PopupMileage::GetStepWidth(MileageStepItem* left, MileageStepItem* right) const
{
    if (!left || !right)
        return 0;
    // The added 3 gives the bar some width even when only the first step is reached and both
    // arguments are the same step.
    return (right->X() - left->X()) * theta + 3;
}

float PopupMileage::GetRemainWidth(MileageStepItem* left, MileageStepItem* right) const
{
    if (!left || !right || right->StepCount() == left->StepCount())
        return 0;
    // At a mileage of 150 between steps of 100 and 200 the share is 0.5; for steps 80 apart and a
    // theta of 1.249 that adds 49.96. The check for equal thresholds above keeps this from
    // dividing by zero.
    const float share =
        static_cast<float>(Mileage() - left->StepCount()) / static_cast<float>(right->StepCount() - left->StepCount());
    return share * (right->X() - left->X()) * theta;
}

void PopupMileage::CountUpRepositionItem()
{
    // Fires once per build, when the last step has placed its line; the count then equals the
    // number of steps.
    if (++repositionItemCnt == static_cast<int>(items.size()))
        UpdateProgress();
}

// The reward popup.

void PopupMileageReward::Describe(Members<PopupMileageReward>& m)
{
    m.Base<WindowBase>().Field(NAMED(txtLastStep)).Field(NAMED(slots)).Action(NAMED(OpenMileagePopup));
    m.Action(NAMED(OnClickClose));
}

WindowResult<> PopupMileageReward::Open(const std::vector<int>& stepIds)
{
    const WindowResult<> result = OpenWindow();
    OnToRoot = [this] { return Close(); };
    size_t used = 0;
    for (const int id : stepIds)
    {
        const auto row = DataManager::MileageProtos().Find(static_cast<uint64_t>(id));
        if (!row)
            continue;
        for (const auto& reward : row->MileageRewardArr)
        {
            // Slots fill across all steps in order: with three slots and two rewards per step, the
            // second step shows just its first. This leaves the inner loop only, and later steps
            // stop here at once.
            if (used == slots.size())
                break;
            // Rewards missing from the item table take no slot, so no gap appears between the
            // shown ones.
            if (!DataManager::Items().Find(static_cast<int>(reward.id)))
                continue;
            slots[used]->Owner().SetActive(true);
            slots[used++]->Setup(ItemRepresentation::Prototype(static_cast<int>(reward.id), reward.Value));
        }
    }
    for (size_t index = used; index < slots.size(); ++index)
        slots[index]->Owner().SetActive(false);
    // The label takes the last id in the list, not the highest score, so the caller's order
    // matters. An empty list or an unknown id shows 0.
    const auto last =
        stepIds.empty() ? nullptr : DataManager::MileageProtos().Find(static_cast<uint64_t>(stepIds.back()));
    txtLastStep->SetText(ToText(last ? last->Score : 0));
    return result;
}

void PopupMileageReward::OpenMileagePopup()
{
    // Returning to the root comes first, so that the mileage popup opens on top of it and is not
    // yet up when the other windows are left.
    WindowManager::Instance()->GotoRootPanel();
    LobbyOpeners::OpenMileage();
}

bool PopupMileageReward::Close()
{
    if (mResult)
        CloseWindow();
    // The object goes even if no result was pending, so a closed popup cannot be opened again.
    Owner().Destroy();
    return true;
}

// The list cell.

void MileageItemSlot::Describe(Members<MileageItemSlot>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mSlot));
}

void MileageItemSlot::UpdateContent(const ItemRepresentation& item)
{
    mSlot->Setup(item);
}
