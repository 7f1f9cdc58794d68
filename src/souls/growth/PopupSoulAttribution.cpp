/*
 * Shows the attributions of a soul slot by slot, lists those its class can roll, and runs the
 * re-roll of a slot. Opening the main window stores the soul and refreshes its slots; a click on a
 * slot starts a routine that asks for consent, sends the request, applies the reply and refreshes
 * again. Slots are numbered from 1 and belong to the grade one above them, so slot 2 goes with
 * grade 3. The same slot number indexes the soul's attributions, its change counts and the free
 * and price settings, while the slot widgets are indexed from 0.
 */
#include "souls/growth/PopupSoulAttribution.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(SoulAttributionProtoCell);
REGISTER_COMPONENT(SoulAttributionScrollView);
REGISTER_COMPONENT(PopupSoulAttributionList);
REGISTER_COMPONENT(PopupSoulAttributionElement);
REGISTER_COMPONENT(PopupSoulAttribution);

using namespace OptionalParts;
using Category = Enumerations::ESoulAttributionCategory;

namespace
{
constexpr int kTextTitle = 3226;
constexpr int kTextFreeRoll = 3245;
constexpr int kTextPaidRoll = 3233;
constexpr int kTextNotRolled = 3246;

int At(const std::vector<int>& values, size_t index)
{
    // An index past the end reads as 0, so settings with fewer entries than there are slots need
    // no check at the call.
    return index < values.size() ? values[index] : 0;
}

void ShowSide(Label& name, Label& amount, Category category, Enumerations::ItemPropertyType property)
{
    name.SetText(DescriptionStringHelper::GetPropertyName(property));
    amount.SetText(DescriptionStringHelper::GetAttributionValue(category, property));
}
} // namespace

void SoulAttributionProtoCell::Describe(Members<SoulAttributionProtoCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mDescription)).Field(NAMED(mDescription_Value));
}

void SoulAttributionProtoCell::UpdateContent(const SoulAttributionLine& line)
{
    // Stops at the shorter of the line and mDescription. mDescription_Value is read with the same
    // index and no check of its own, so it needs an entry for each description label in use.
    for (size_t side = 0; side < line.size() && side < mDescription.size(); ++side)
    {
        const SoulAttributionItemInfo& info = line[side];
        // Visibility is set both ways on each update, so a side that an earlier line had hidden
        // comes back when the cell receives a line that fills it.
        Show(&mDescription[side]->Owner(), info.active);
        Show(&mDescription_Value[side]->Owner(), info.active);
        if (!info.active)
            continue;
        mDescription[side]->SetText(DescriptionStringHelper::GetPropertyName(info.propertyType));
        // The value type picks the form: a percentage gets a plus sign and a trailing percent
        // sign, an absolute value only the plus sign. For another type the value label keeps the
        // text it had.
        if (info.typeProperty == Enumerations::PropertyValueType::PCT)
            mDescription_Value[side]->SetText("+" + Format("{0:F1}", info.propertyValue) + " %");
        else if (info.typeProperty == Enumerations::PropertyValueType::ABS)
            mDescription_Value[side]->SetText("+" + ToText(info.propertyValue));
    }
}

void PopupSoulAttributionList::Describe(Members<PopupSoulAttributionList>& m)
{
    m.Base<WindowBase>().Field(NAMED(mAttributionScrollView)).Action(NAMED(Close));
}

WindowResult<> PopupSoulAttributionList::Open(Shared<BaseSoulData> soul)
{
    const WindowResult<> result = OpenWindow();
    // The lines depend only on the soul's class, so reopening for the same ProtoID reuses them.
    // The comparison needs the previous soul, which is why mSoulData is replaced only afterwards.
    // The soul passed in must not be null.
    if (!mIsFilledItems || !mSoulData || mSoulData->ProtoID != soul->ProtoID)
        FillItems(*soul);
    mSoulData = std::move(soul);
    return result;
}

bool PopupSoulAttributionList::ISCheck(const BaseSoulData& soul, const ProtoData::SoulAttributionProto& row)
{
    using enum Enumerations::CharacterType;
    // Rows meant for all classes are accepted before the class is looked at, so a class that the
    // switch doesn't list still gets those and nothing else.
    if (row.IsALL())
        return true;
    switch (soul.Proto()->eClassType)
    {
    case Knight: return row.IsKnight();
    case Assassin: return row.IsAssassin();
    case Archer: return row.IsArcher();
    case Wizard: return row.IsWizard();
    case Shaman: return row.IsShaman();
    case Priest: return row.IsPriest();
    default: return false;
    }
}

void PopupSoulAttributionList::FillItems(const BaseSoulData& soul)
{
    // Indexed by the numeric value of the category, so ATK and DEF have to be 0 and 1. That order
    // also puts attack on the left of a line.
    std::array<std::vector<SoulAttributionItemInfo>, 2> sides;
    for (const Category category : {Category::ATK, Category::DEF})
    {
        const auto& rows = DataManager::SoulAttributionProtos();
        const auto group = rows.find(category);
        // A category without rows leaves its side empty, and the lines below fill it with inactive
        // entries.
        if (group == rows.end())
            continue;
        // Only the first of a row's values is listed, or 0 if it has none.
        for (const auto& row : group->second.Values())
            if (ISCheck(soul, *row))
                sides[static_cast<size_t>(category)].push_back(
                    {.active = true,
                     .key = category,
                     .propertyType = row->type,
                     .typeProperty = row->typeProperty,
                     .propertyValue = row->values.empty() ? 0.f : row->values.front()});
    }
    std::vector<SoulAttributionLine> lines;
    // Pairs the two sides by position until the longer one ends or kMostLines is reached. With 4
    // attack and 6 defence rows there are 6 lines, and the last two have a default left entry,
    // which is inactive and so hidden by the cell. With 12 rows on a side, the last 3 are left
    // out.
    for (size_t line = 0; line < kMostLines && (line < sides[0].size() || line < sides[1].size()); ++line)
        lines.push_back({line < sides[0].size() ? sides[0][line] : SoulAttributionItemInfo{},
                         line < sides[1].size() ? sides[1][line] : SoulAttributionItemInfo{}});
    mAttributionScrollView->SetCellData(std::move(lines));
    mIsFilledItems = true;
}

void PopupSoulAttributionElement::Describe(Members<PopupSoulAttributionElement>& m)
{
    m.Base<UiComponent>().Field(NAMED(lockDisplay)).Field(NAMED(emptyDisplay)).Field(NAMED(infoDisplay));
    m.Field(NAMED(emptyDisplayText)).Field(NAMED(atkPropertyText)).Field(NAMED(atkPropertyValue));
    m.Field(NAMED(defPropertyText)).Field(NAMED(defPropertyValue)).Field(NAMED(objRedDot));
    m.Optional(NAMED(mRollButton)).Optional(NAMED(mGradeText));
}

void PopupSoulAttributionElement::Setup(bool locked, const Shared<SoulAttribution>& attribution, int freeCount,
                                        const BaseSoulData& soul, int slot)
{
    // The label shows the grade rather than the slot: slot 1 reads "2".
    if (mGradeText)
        mGradeText->SetText(ToText(slot + 1));
    Show(lockDisplay, locked);
    Show(mRollButton, !locked);
    // A locked slot hides the other displays and returns before the attribution is read, so it may
    // be null or left over here.
    if (locked)
    {
        Show(emptyDisplay, false);
        Show(infoDisplay, false);
        Show(objRedDot, false);
        return;
    }
    // A soul with no count recorded for this slot counts as never re-rolled.
    const int changes = slot < std::ssize(soul.AttributionChangeCounts) ? soul.AttributionChangeCounts[slot] : 0;
    // The dot marks free re-rolls that remain: with 3 free and 1 used, 2 are left and it shows;
    // with 3 used it goes away.
    Show(objRedDot, freeCount - changes > 0);
    using enum Enumerations::ItemPropertyType;
    // One property other than None is enough to count as rolled. A null attribution, or one with
    // None on both sides, shows the empty display.
    const bool rolled = attribution && (attribution->ATKProperty != None || attribution->DEFProperty != None);
    Show(infoDisplay, rolled);
    Show(emptyDisplay, !rolled);
    if (!rolled)
    {
        // The text gets the slot's full free allowance, not what is left of it.
        emptyDisplayText->SetText(StringTable::GetFormatString(kTextNotRolled, {{"MaxCount", freeCount}}));
        return;
    }
    ShowSide(*atkPropertyText, *atkPropertyValue, Category::ATK, attribution->ATKProperty);
    ShowSide(*defPropertyText, *defPropertyValue, Category::DEF, attribution->DEFProperty);
}

void PopupSoulAttribution::Describe(Members<PopupSoulAttribution>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mSoulStat)).Optional(NAMED(mSoulTabInfo)).Field(NAMED(_elements));
    m.Optional(NAMED(mSoulAttributionList)).Action(NAMED(OnClickSoulAttributionList)).Action(NAMED(OnClickRefresh));
    m.Action(NAMED(OnClickSlot));
    m.Action(NAMED(Close));
}

WindowResult<> PopupSoulAttribution::Open(Shared<BaseSoulData> soul)
{
    const WindowResult<> result = OpenWindowAnimated();
    if (!mSoulData || mSoulData->ProtoID != soul->ProtoID)
        mIsFilledItems = false;
    mSoulData = std::move(soul);
    Refresh();
    return result;
}

void PopupSoulAttribution::Refresh()
{
    const auto& free = DataManager::GameSettings().SoulUpgradeFree;
    // Entry 0 of the soul's lists is skipped, and slot 1 goes to the first widget. The loop also
    // ends when there are fewer widgets than slots.
    for (int slot = 1; slot <= kSlots && slot - 1 < std::ssize(_elements); ++slot)
    {
        const auto& attributions = mSoulData->Attributions;
        // A slot is open while its number is below the soul's grade: at grade 3, slots 1 and 2 are
        // open and 3 to 5 are locked. OnClickRefresh applies the same limit in terms of grades, so
        // change both together.
        _elements[slot - 1]->Setup(slot >= mSoulData->Grade,
                                   slot < std::ssize(attributions) ? attributions[slot] : nullptr, At(free, slot),
                                   *mSoulData, slot);
    }
    mSoulStat->Open(mSoulData);
    mSoulTabInfo->RefreshItems(false);
}

void PopupSoulAttribution::OnClickSoulAttributionList()
{
    mSoulAttributionList->Open(mSoulData);
}

void PopupSoulAttribution::OnClickRefresh(int grade)
{
    // A click is dropped while an earlier roll still runs, including while its question is on
    // screen, so two requests can't overlap. Grades 2 to 6 map to slots 1 to 5, and a grade above
    // the soul's own would be a locked slot.
    if (!mRolling.IsRunning() && grade >= 2 && grade <= kSlots + 1 && grade <= mSoulData->Grade)
        mRolling = Start(CoRefreshSoulAttribution(grade));
}

Routine PopupSoulAttribution::CoRefreshSoulAttribution(int grade)
{
    const auto& settings = DataManager::GameSettings();
    const size_t slot = grade - 1;
    const int changes = slot < mSoulData->AttributionChangeCounts.size() ? mSoulData->AttributionChangeCounts[slot] : 0;
    // May be zero or negative once the allowance is used up; either way the paid branch is taken.
    const int free = At(settings.SoulUpgradeFree, slot) - changes;
    if (free >= 1)
    {
        auto answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(kTextTitle,
                                StringTable::GetFormatString(
                                    kTextFreeRoll, {{"Count", free}, {"MaxCount", At(settings.SoulUpgradeFree, slot)}}))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }
    else
    {
        const int price = At(settings.SoulUpgradeCash, slot);
        auto answer = PopupManager::Instance()
                          ->Open()
                          .SetSampleYesNo(kTextTitle, kTextPaidRoll)
                          .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(price))
                          .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
        // Checked only after the player agrees to the price. If the gems fall short, the
        // lack-of-gems popup opens and no request goes out.
        if (InterfaceUtility::IsNotEnoughGem(price))
        {
            PopupManager::Instance()->OpenLackGem();
            co_return;
        }
    }

    // Carries the grade, not the slot index, and nothing about whether this roll is free or what
    // it costs.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ChangeSoulAttributionRequest{.SoulID = mSoulData->ProtoID, .Grade = grade});
    co_await request;
    // A failed request ends here, with the soul's data and the window left as they were.
    if (!request.IsSucceeded())
        co_return;
    // Has to come before the lookup below, which would otherwise fetch the record from before the
    // roll.
    request.Result().Apply();
    AnalyticsHelper::LogCustomEvent("Nbuy_chr_property_user");
    // The merge replaced the soul's record: the window and its pages take up the new one.
    mSoulData = ValueOr(DataManager::UserData()->AvailableSouls, mSoulData->ProtoID);
    // The window may sit outside a MainSoulPanel; then there is no panel to update, and only this
    // window refreshes.
    if (const auto window = mSoulStat->GetInParents<MainSoulPanel>())
        window->SelectSoul(mSoulData);
    Refresh();
    ShellOpeners::GoPackageMission();
}
