/*
 * Collects the classes, grades, enchant limit and tiers for the automatic selection and answers
 * them as a filter when the window closes. A switch lives in three places, the toggle, the stored
 * settings and the filter's sets, and the value-changed handlers carry the toggle's state into the
 * other two. Opening starts from an emptied filter with the switches off, apart from the first
 * grade toggle, and the select-all switch rewrites jobs, grades and tiers together. Confirming,
 * cancelling and going back all save the settings, so cancelling does not bring earlier switches
 * back.
 */
#include "items/inventory/InventoryAutoSellFilter.h"

#include "core/state/DataManager.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/parts/OptionalParts.h"

using Enumerations::CharacterType;
using Enumerations::InventoryAutoEnchantBelowType;
using Enumerations::ItemGradeType;
using namespace OptionalParts;

REGISTER_COMPONENT(InventoryAutoSellFilter);

namespace
{
constexpr int kTextSelectAll = 3295;
constexpr int kTextSelectNone = 3296;
constexpr int kTextEnchantBelow = 1996;

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}
} // namespace

void InventoryAutoSellFilter::Describe(Members<InventoryAutoSellFilter>& m)
{
    m.Base<WindowBase>().Field(NAMED(mToggleList_Job)).Field(NAMED(mToggleList_Grade));
    m.Field(NAMED(mToggleList_Enchant)).Field(NAMED(mToggleList_Tier)).Field(NAMED(mText_Enchants));
    m.Field(NAMED(mText_SelectAllButton)).Field(NAMED(mToggleSelectAll));
    m.Action(NAMED(OnClickSelectAll)).Action(NAMED(OnValueChangedJobToggle)).Action(NAMED(OnValueChangedGradeToggle));
    m.Action(NAMED(OnValueChangedEnchantToggle)).Action(NAMED(OnValueChangedTierToggle));
    m.Action(NAMED(OnClickConfirm)).Action(NAMED(OnClickCancel)).Action(NAMED(OnBackButton));
}

WindowResult<InventoryAutoSellFilter::ResultFilter> InventoryAutoSellFilter::Open()
{
    const auto result = OpenWindow();
    const auto& limits = DataManager::GameSettings().AutoFillterEnchants;
    // A label without a matching entry in the settings shows 0 instead of reading past the end:
    // with three labels and two limits, the third shows 0.
    for (size_t index = 0; index < mText_Enchants.size(); ++index)
        mText_Enchants[index]->SetText(
            StringTable::GetFormatString(kTextEnchantBelow, {{"Enchant", index < limits.size() ? limits[index] : 0}}));
    mFilter = {};
    mSelectAll = false;
    mToggleSelectAll->SetOnSilently(false);
    // Reads mSelectAll and edits mFilter, so both have to be reset before this call.
    UpdateButtonSelectDec();
    // The stored limit is none by now.
    for (const Ref<Toggle>& toggle : mToggleList_Enchant)
        toggle->SetOnSilently(false);
    // What is left on is what the sets hold.
    for (size_t index = 0; index < mToggleList_Grade.size(); ++index)
        if (mToggleList_Grade[index]->IsOn())
            mFilter.Hash_SelectGradeType.insert(static_cast<ItemGradeType>(index));
    return result;
}

void InventoryAutoSellFilter::UpdateButtonSelectDec()
{
    mText_SelectAllButton->SetTextId(mSelectAll ? kTextSelectAll : kTextSelectNone);
    // While this is set the value-changed handlers return early, so a bulk change neither stores
    // nor edits the filter one switch at a time.
    mMuted = true;
    for (size_t index = 0; index < mToggleList_Job.size(); ++index)
    {
        // Jobs and tiers count from 1 but their lists from 0, so toggle 0 stands for value 1.
        // Grades use the list index itself.
        Save().InvenJobToggles[static_cast<CharacterType>(index + 1)] = mSelectAll;
        mToggleList_Job[index]->SetOnSilently(mSelectAll);
    }
    // Starts at 1: the first grade toggle keeps its state, and its entry in the filter is kept
    // too. This is why Open reads the grade toggles after this method has run.
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
    {
        Save().InvenGradeToggles[static_cast<ItemGradeType>(index)] = mSelectAll;
        mToggleList_Grade[index]->SetOnSilently(mSelectAll);
    }
    Save().InvenEnchantToggles = InventoryAutoEnchantBelowType::NONE;
    for (size_t index = 0; index < mToggleList_Tier.size(); ++index)
    {
        Save().InvenTierToggle[static_cast<int>(index) + 1] = mSelectAll;
        mToggleList_Tier[index]->SetOnSilently(mSelectAll);
    }
    mMuted = false;
    // The sets are emptied first and refilled only when everything is selected. With three tier
    // toggles Hash_SelectTier ends as {1, 2, 3} or stays empty, and an empty set does not narrow
    // the choice.
    mFilter.Hash_SelectCharacterType.clear();
    mFilter.Hash_SelectTier.clear();
    // The enchant switches keep their state, and the set with them.
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
        mFilter.Hash_SelectGradeType.erase(static_cast<ItemGradeType>(index));
    if (!mSelectAll)
        return;
    for (size_t index = 0; index < mToggleList_Job.size(); ++index)
        mFilter.Hash_SelectCharacterType.insert(static_cast<CharacterType>(index + 1));
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
        mFilter.Hash_SelectGradeType.insert(static_cast<ItemGradeType>(index));
    for (size_t index = 0; index < mToggleList_Tier.size(); ++index)
        mFilter.Hash_SelectTier.insert(static_cast<int>(index) + 1);
}

void InventoryAutoSellFilter::OnClickSelectAll(bool isOn)
{
    mSelectAll = isOn;
    UpdateButtonSelectDec();
}

// Inserting a value already in the set, or erasing one that is absent, changes nothing, so a
// repeated event does no harm.
template <class Set, class Value>
void AddOrRemove(Set& set, Value value, bool isOn)
{
    if (isOn)
        set.insert(value);
    else
        set.erase(value);
}

void InventoryAutoSellFilter::OnValueChangedJobToggle(int index)
{
    // The index counts from 1 here. An index of 0 or one past the list makes at() throw before
    // anything is stored.
    const bool isOn = mToggleList_Job.at(index - 1)->IsOn();
    if (mMuted)
        return;
    Save().InvenJobToggles[static_cast<CharacterType>(index)] = isOn;
    AddOrRemove(mFilter.Hash_SelectCharacterType, static_cast<CharacterType>(index), isOn);
}

void InventoryAutoSellFilter::OnValueChangedGradeToggle(int index)
{
    const bool isOn = mToggleList_Grade.at(index)->IsOn();
    if (mMuted)
        return;
    Save().InvenGradeToggles[static_cast<ItemGradeType>(index)] = isOn;
    AddOrRemove(mFilter.Hash_SelectGradeType, static_cast<ItemGradeType>(index), isOn);
}

void InventoryAutoSellFilter::OnValueChangedEnchantToggle(int index)
{
    const bool isOn = mToggleList_Enchant.at(index)->IsOn();
    if (mMuted)
        return;
    const auto limit = static_cast<InventoryAutoEnchantBelowType>(index);
    // One limit is kept at a time: switching toggle 2 on replaces the earlier limit with 2, and
    // switching a toggle off stores NONE and leaves the set empty.
    Save().InvenEnchantToggles = isOn ? limit : InventoryAutoEnchantBelowType::NONE;
    // The limits are exclusive.
    mFilter.Hash_SelectEnchantType.clear();
    if (isOn)
        mFilter.Hash_SelectEnchantType.insert(limit);
}

void InventoryAutoSellFilter::OnValueChangedTierToggle(int index)
{
    const bool isOn = mToggleList_Tier.at(index - 1)->IsOn();
    if (mMuted)
        return;
    Save().InvenTierToggle[index] = isOn;
    AddOrRemove(mFilter.Hash_SelectTier, index, isOn);
}

void InventoryAutoSellFilter::OnClickCancel()
{
    mFilter.IsCanceled = true;
    mFilter.Hash_SelectCharacterType.clear();
    mFilter.Hash_SelectGradeType.clear();
    mFilter.Hash_SelectEnchantType.clear();
    Close();
}

void InventoryAutoSellFilter::OnBackButton()
{
    // Only the flag marks the cancellation here. The sets stay as chosen, so a receiver has to
    // test IsCanceled before using them.
    mFilter.IsCanceled = true;
    Close();
}

void InventoryAutoSellFilter::Close()
{
    // The handlers changed only the GameSave record; this call saves it, after a cancel as well.
    StoredRecords::Instance().Save();
    CloseWindow(mFilter);
}
