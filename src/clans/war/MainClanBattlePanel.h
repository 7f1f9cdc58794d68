#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class DoingClanBattleDialog;
class PopupClanBattleSetting;

// The running clan battle and its countdown.
class MainClanBattlePanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainClanBattlePanel>& m);

    WindowResult<> Open(const NetworkMessages::ClanWarInfoResponse& info);
    void Close() { CloseWindow(); }
    Ref<PopupClanBattleSetting> SettingPopup() const { return mSetting; }

    // "{hours}:{minutes}:{seconds}" of what is left; the hours are not capped at a day, and never below zero.
    static std::string RemainText(TimeSpan left);

private:
    void OnUpdate() override;

    Ref<DoingClanBattleDialog> mDialog;
    Ref<Label> mText_RemainTime;
    Ref<PopupClanBattleSetting> mSetting;
    DateTime mEndTime;
    bool mRunning = false;
};
