/*
 * Declares the popup of the clan's past wars, its list and the row for one war. The popup hands
 * the server's records to the list, which shows each through a row cell.
 */
#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// One past war of the clan.
class ClanRecodeListCell : public Recycling::CellOf<Shared<ClanBattleRecordData>>
{
public:
    static void Describe(Members<ClanRecodeListCell>& m);

    void UpdateContent(const Shared<ClanBattleRecordData>& record) override;

private:
    Ref<Label> mText_MyClanName;
    Ref<Label> mText_MyScore;
    Ref<Label> mText_OtherClanName;
    Ref<Label> mText_OtherScore;
    Ref<Image> mImage_MyTier;
    Ref<Label> mText_MyTierLevel;
    Ref<Image> mImage_OtherTier;
    Ref<Label> mText_OtherTierLevel;
    Ref<Label> mText_Date;
    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Object> mObj_Draw;
};

class ClanRecodeScrollView : public Recycling::RecyclingList<Shared<ClanBattleRecordData>>
{
};

// The clan's past wars, newest first as the server sends them.
class PopupClanWarRecode : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupClanWarRecode>& m);

    WindowResult<bool> Open();
    // The window's result is false here, and the back button takes the same way, so the value
    // tells a caller nothing beyond the closing.
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }

private:
    // Started by Open, once per opening, so the history is asked for anew each time.
    Routine CoLoad();

    Ref<ClanRecodeScrollView> mScrollView;
    Ref<Object> mObj_Empty;
};
