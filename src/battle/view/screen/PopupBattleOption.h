#pragma once

#include "core/storage/OptionEnums.h"
#include "ui/window/ResultWindow.h"

class Slider;
class TabGroup;
class Toggle;

// The pause menu: go on, stop the battle, or set the sound and the quality.
class PopupBattleOption : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupBattleOption>& m);

    // The answer is true when the battle is to be stopped.
    WindowResult<bool> Open();
    void Close(bool stopBattle);
    void OnBackButton() override;
    // Asks first. The stop button does not.
    Routine CoStopBattle();

private:
    void OnCreate() override;
    void OnClickContinueBattle() { Close(false); }
    void OnClickSetting();
    void OnClickStopBattle() { Close(true); }

    void ShowSoundControls();
    void OnSoundToggle(VolumnGroup group, bool on);
    void OnSoundSlider(VolumnGroup group, float volume);
    void OnSoundMuteToggle(bool isMuted);
    void OnQualityChange(int index);
    void OnRandomDamageToggle(bool on);

    Ref<Object> PopupGameOption;
    // Both in the order of `VolumnGroup`.
    std::vector<Ref<Toggle>> mSoundToggles;
    std::vector<Ref<Slider>> mSoundSliders;
    Ref<Toggle> mSoundMuteToggle;
    Ref<TabGroup> mQualityTabGroup;
    Ref<Object> mRandomDamageObject;
    Ref<Toggle> mRandomDamageToggle;
};
