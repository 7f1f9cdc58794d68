#pragma once

#include "ui/window/ResultWindow.h"

class Image;
class Label;
class SoulSlot;
struct ClanSoulData;

// A clan war member's team, as the war lists open it.
class PopupClanUserInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanUserInfo>& m);

    WindowResult<> Open(std::string nickname, int nation, const std::vector<ClanSoulData>& souls);
    void Close() { CloseWindow(); }

private:
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_UserName;
    // The team's cards, read-only; the places past the team are hidden.
    std::vector<Ref<SoulSlot>> mSoulList;
};
