/*
 * Declares a panel whose Open takes the clan war information but does not read it, so opening puts
 * nothing into the dialog or the time label.
 */
#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;
class DoingClanBattleDialog;

// An empty frame of the same kind; nothing opens it.
class ClanBattlePanel : public PanelWindow<>
{
public:
    static void Describe(Members<ClanBattlePanel>& m);

    WindowResult<> Open(const NetworkMessages::ClanWarInfoResponse&) { return OpenWindow(); }
    void Close() { CloseWindow(); }

private:
    Ref<DoingClanBattleDialog> mDialog;
    Ref<Label> mText_RemainTime;
};
