/*
 * Declares a window that gives no answer back: Open takes the row of the clan to show, and Close
 * ends the window.
 */
#pragma once

#include "core/state/ClanRecords.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// Another clan's profile.
class PopupClanInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanInfo>& m);

    WindowResult<> Open(Shared<ClanListInfo> row);
    void Close() { CloseWindow(); }

private:
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_MemberCount;
    Ref<Label> mText_Introduce;
};
