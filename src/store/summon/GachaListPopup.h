#pragma once

#include "ui/window/ResultWindow.h"

class SoulProtoScrollView;

// The souls that a summon can give, from the highest grade.
class GachaListPopup : public PopupWindow<>
{
public:
    static void Describe(Members<GachaListPopup>& m);

    // With the event flag, the souls of event summons.
    WindowResult<> Open(bool withEvent);
    void OnClickCell(int index);
    void Close() { CloseWindow(); }

private:
    void OnCreate() override;

    Ref<SoulProtoScrollView> mSoulList;
};

// What summon events are; its contents are its layout's.
class PopupSummonEventInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupSummonEventInfo>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
};
