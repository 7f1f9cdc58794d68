/*
 * Shows the HP bonus that souls get from synergies, as a badge on a single soul and as a popup
 * listing the synergies. The badge adds up the rates of the synergies its soul carries and
 * disappears when the sum is zero. The popup puts the synergies the player can already form first,
 * and each cell gathers the owned souls that carry its synergy. Pressing apply in a cell goes up
 * to the popup, which closes with that synergy and those souls as its result.
 */
#include "souls/team/SoulSynergyInfo.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulScrollView.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(SoulSynergyInfo);
REGISTER_COMPONENT(SynergyInfoListCell);
REGISTER_COMPONENT(SynergyInfoScrollView);
REGISTER_COMPONENT(PopupSynergyInfo);

using Enumerations::ItemPropertyType;

namespace
{

bool Carries(const ProtoData::SoulProto& soul, int synergyId)
{
    return std::ranges::count(soul.Synergies, synergyId) > 0;
}

std::string PercentOf(float fraction)
{
    // Rates are held as fractions and the property text takes whole percents, so 0.05 is passed as
    // 5.
    return DescriptionStringHelper::BuildPropertyString(ItemPropertyType::HpPercent, fraction * 100);
}
} // namespace

void SoulSynergyInfo::Describe(Members<SoulSynergyInfo>& m)
{
    m.Field(NAMED(mText));
}

float SoulSynergyInfo::Bonus(const ProtoData::SoulProto& soul, const SynergyMap& synergies)
{
    float bonus = 0;
    // The count stored with a synergy selects its rate, and rates of several synergies add up:
    // 0.05 and 0.03 give 0.08, which the badge shows as 8 percent.
    for (const auto& [synergy, count] : synergies)
        if (Carries(soul, synergy->ID))
            bonus += synergy->HpPercentAt(count);
    return bonus;
}

void SoulSynergyInfo::Setup(Shared<BaseSoulData> soul, const SynergyMap* synergies)
{
    mSoulData = std::move(soul);
    // The map is copied, so the caller's may change or go away while GetDescription still reads
    // this one. A null pointer clears what an earlier Setup left.
    mSynergies = synergies ? *synergies : SynergyMap();
    const float bonus = mSoulData && synergies ? Bonus(*mSoulData->Proto(), mSynergies) : 0;
    mTooltipAvailable = bonus > 0;
    // No soul, no map or no matching synergy all lead to a bonus of 0, which switches the whole
    // object off.
    Owner().SetActive(bonus > 0);
    mText->SetText(Format("+{0:P0}", bonus));
}

std::string SoulSynergyInfo::GetTitle() const
{
    return StringTable::GetString(StringConstants::SYNERGY_EFFECT);
}

std::string SoulSynergyInfo::GetDescription() const
{
    std::string lines;
    if (mSoulData)
        for (const auto& [synergy, count] : mSynergies)
            if (Carries(*mSoulData->Proto(), synergy->ID))
                lines += synergy->BuildName() + " : " + PercentOf(synergy->HpPercentAt(count)) + "\n";
    // Without a soul or a carried synergy no line is built, and the tooltip gets the text for an
    // empty list.
    return lines.empty() ? StringTable::GetString(StringConstants::SYNERGY_EMPTY) : lines;
}

void SynergyInfoListCell::Describe(Members<SynergyInfoListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_Title)).Field(NAMED(mText_Desc)).Field(NAMED(mScrollView));
    m.Optional(NAMED(mButton_Apply)).Action(NAMED(OnClickApply));
}

void SynergyInfoListCell::UpdateContent(const Shared<ProtoData::SynergyProto>& proto)
{
    Proto = proto;
    const auto carriers = proto->Carriers();
    // Cells are reused for other rows as the list scrolls, so the souls of the previous synergy
    // must go first.
    List_ApplySoulData.clear();
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && Carries(*soul->Proto(), proto->ID))
            List_ApplySoulData.push_back(soul);

    // Only a synergy with an extra HP rate gets the "or more" style of count text and the added
    // sentence with that rate.
    const bool growing = proto->IncreaseHpAdd > 0;
    const std::string count = std::to_string(proto->MinCount);
    std::string description = StringTable::GetFormatString(growing ? StringConstants::SYNERGY_PARTY_MIN_COUNT_OVER
                                                                   : StringConstants::SYNERGY_PARTY_MIN_COUNT,
                                                           {{"Number", count}});
    description += "/" + PercentOf(proto->IncreaseHp);
    if (growing)
        description += StringTable::GetFormatString(StringConstants::SYNERGY_DAMAGE_INCREASE_HP_ADD,
                                                    {{"Number", Format("{0:P1}", proto->IncreaseHpAdd)}});
    mText_Title->SetText(proto->BuildName());
    mText_Desc->SetText(description);
    mScrollView->SetCellData(carriers);

    if (mButton_Apply)
    {
        mButton_Apply->Owner().SetActive(!proto->SystemSynergy);
        // The button needs enough owned carriers: with MinCount 3, two souls leave it disabled and
        // three enable it. It is hidden altogether for system synergies.
        mButton_Apply->Interactable = std::ssize(List_ApplySoulData) >= proto->MinCount;
    }
}

void SynergyInfoListCell::OnClickApply()
{
    if (const auto popup = GetInParents<PopupSynergyInfo>())
        popup->OnClickApply(*this);
}

void PopupSynergyInfo::Describe(Members<PopupSynergyInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Action(NAMED(Close));
}

std::vector<Shared<ProtoData::SynergyProto>> PopupSynergyInfo::Rows()
{
    std::map<int, int> ownedCarriers;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul())
            for (const int synergy : soul->Proto()->Synergies)
                ++ownedCarriers[synergy];

    std::vector<Shared<ProtoData::SynergyProto>> rows;
    for (const auto& synergy : DataManager::Synergies().Values())
        if (!synergy->IsLocked() && synergy->IsCurrentlyAvailable())
            rows.push_back(synergy);
    // Indexing adds a 0 for a synergy no owned soul carries, which is why the map cannot be const.
    const auto achievable = [&](const auto& synergy) { return ownedCarriers[synergy->ID] >= synergy->MinCount; };
    std::ranges::sort(rows, [&](const auto& a, const auto& b) {
        // False sorts before true, so the negation puts achievable synergies first and IDs order
        // each group: an achievable 7 comes before an unachievable 2.
        return std::pair{!achievable(a), a->ID} < std::pair{!achievable(b), b->ID};
    });
    return rows;
}

WindowResult<std::optional<SynergyChoice>> PopupSynergyInfo::Open()
{
    auto result = OpenWindow();
    mScrollView->SetCellData(Rows());
    return result;
}

void PopupSynergyInfo::OnClickApply(const SynergyInfoListCell& cell)
{
    // Takes the souls as the cell last gathered them in UpdateContent; they are not looked up
    // again here.
    CloseWindow(SynergyChoice{cell.Proto, cell.List_ApplySoulData});
}
