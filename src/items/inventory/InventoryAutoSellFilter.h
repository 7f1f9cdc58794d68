#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "ui/window/ResultWindow.h"

#include <set>

class Label;
class Toggle;

// What the automatic selection picks: each set that is not empty narrows the choice.
struct AutoSellChoice
{
    bool IsCanceled = false;
    std::set<Enumerations::CharacterType> Hash_SelectCharacterType;
    std::set<Enumerations::ItemGradeType> Hash_SelectGradeType;
    std::set<Enumerations::InventoryAutoEnchantBelowType> Hash_SelectEnchantType;
    std::set<int> Hash_SelectTier;
};

// The choice of classes, grades, an enchant limit and tiers for the automatic selection. The switches are stored as
// they change.
class InventoryAutoSellFilter : public PopupWindow<AutoSellChoice>
{
public:
    using ResultFilter = AutoSellChoice;
    static void Describe(Members<InventoryAutoSellFilter>& m);

    WindowResult<ResultFilter> Open();
    void OnClickSelectAll(bool isOn);
    void OnValueChangedJobToggle(int index);
    void OnValueChangedGradeToggle(int index);
    void OnValueChangedEnchantToggle(int index);
    void OnValueChangedTierToggle(int index);
    void OnClickConfirm() { Close(); }
    void OnClickCancel();
    void OnBackButton() override;

private:
    void UpdateButtonSelectDec();
    void Close();

    std::vector<Ref<Toggle>> mToggleList_Job;
    std::vector<Ref<Toggle>> mToggleList_Grade;
    std::vector<Ref<Toggle>> mToggleList_Enchant;
    std::vector<Ref<Toggle>> mToggleList_Tier;
    std::vector<Ref<Label>> mText_Enchants;
    Ref<Label> mText_SelectAllButton;
    Ref<Toggle> mToggleSelectAll;
    ResultFilter mFilter;
    bool mSelectAll = false;
    bool mMuted = false;
};
