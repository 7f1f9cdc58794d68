#pragma once

#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class TabGroup;

// A page of the settings popup.
class GameSettingTabBase : public DialogBase
{
public:
    static void Describe(Members<GameSettingTabBase>& m);

    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }
};

// The language page: the languages that this build offers, the current one selected.
class GameSettingTabLanguage : public GameSettingTabBase
{
public:
    static void Describe(Members<GameSettingTabLanguage>& m);

    void Open() override;
    void OnTabSelected(int index);
    void OnToggleDebugString() { ToggleDebugString(); }
    // Puts each text's id before it, and keeps that choice.
    static void ToggleDebugString();

private:
    Ref<TabGroup> mLanguageTabGroup;
};

// The settings, in four pages: account, game, help and language. Every choice is applied and stored at once.
class GameSettingPopup : public PopupWindow<>
{
public:
    static void Describe(Members<GameSettingPopup>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnTabClicked(int index) { RefreshTab(index); }

private:
    void OnCreate() override;
    void RefreshTab(int index);

    Ref<TabGroup> mSettingTabGroup;
    Ref<Label> mVersionText;
    Ref<Object> mLanguageTab;
    std::vector<Ref<GameSettingTabBase>> mTabPages;
};
