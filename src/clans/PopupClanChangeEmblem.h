#pragma once

#include "ui/window/ResultWindow.h"

class ClanEmblemScrollView;

// Chooses a new emblem for the player's clan; answers whether it was saved.
class PopupClanChangeEmblem : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupClanChangeEmblem>& m);

    WindowResult<bool> Open();
    void OnClickCell(int index);
    void OnClickApply();
    void Close();
    void OnBackButton() override { Close(); }
    int SelectedEmblem() const { return mLastSelectedIcon; }

private:
    void OnCreate() override;
    Routine CoApply();

    Ref<ClanEmblemScrollView> mScrollView;
    int mLastSelectedIcon = 0;
    bool mSaved = false;
};
