/*
 * Declares the popup that sets up a practice battle. The level and the element are kept as private
 * fields, starting at 1 and Fire, and can be read outside through getters only. Open takes the
 * same two values as its defaults and returns a window result that carries no value.
 */
#pragma once

#include "core/data/enums/SoulEnums.h"
#include "ui/window/ResultWindow.h"

class Image;
class SoulSlot;
class TabGroup;
class TextInput;

// A battle against monsters of a chosen level and element, for nothing and at no cost.
class PracticePopup : public PopupWindow<>
{
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 99;

    static void Describe(Members<PracticePopup>& m);

    WindowResult<> Open(int level = kMinLevel,
                        Enumerations::ElementalType elemental = Enumerations::ElementalType::Fire);
    void Close() { CloseWindow(); }
    // Leaves through the same Close as other callers, so CloseWindow is the one way out shown
    // here.
    void OnBackButton() override { Close(); }

    void RefreshTeamInfo(int teamIndex);
    void OnEndLevelEdit(std::string text);
    void ModifyLevel(bool isUp);
    void ChangeElemental();
    void OnStartBattle();
    void OnClickTeamSetting();
    int Level() const { return mLevel; }
    Enumerations::ElementalType Elemental() const { return mElemental; }

private:
    void Refresh();
    Routine CoWaitForTeamSetting();

    int mLevel = kMinLevel;
    Enumerations::ElementalType mElemental = Enumerations::ElementalType::Fire;
    Ref<TextInput> mLevelInputField;
    Ref<Image> mElementalIcon;
    Ref<TabGroup> mTeamTabs;
    std::vector<Ref<SoulSlot>> mTeamSoulSlots;
};
