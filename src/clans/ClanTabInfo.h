/*
 * Declares the clan info page, whose public handlers answer its controls and whose coroutines do
 * the server work behind them. Open has to come first, because it fills the widgets and sets the
 * two texts that later edits are compared with.
 */
#pragma once

#include "clans/MainClanPanel.h"

class Button;
class Image;
class Label;
class PopupClanAttendance;
class PopupClanChangeEmblem;
class TabGroup;
class TextInput;

// The info page: the clan's faces, texts and activities.
class ClanTabInfo : public ClanTabBase
{
public:
    // The values double as the tab indices of the war switch, 0 for NOT and 1 for OK, so
    // reordering them would reverse the choice that is shown and sent.
    enum class WarJoinType
    {
        NOT,
        OK,
    };

    static void Describe(Members<ClanTabInfo>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnEndEditClanIntroduce(std::string text);
    void OnEndEditClanNotice(std::string text);
    void OnClickChangeEmblem();
    void OnClickBoard();
    void OnClickClanSkill();
    void OnClickCheckAttendance();
    void OnClickLeave();
    void OnValueChangeWarJoin(int index);
    void OnClickClanRaid();
    void OnClickClanBattle();

private:
    // isIntroduction says which of the two texts was edited; the other is passed along unchanged.
    Routine CoSaveTexts(std::string introduction, std::string notice, bool isIntroduction);
    Routine CoChangeEmblem();
    Routine CoLeave();
    Routine CoWarJoin(WarJoinType mode);
    Routine CoClanRaid();

public:
    Routine CoCheckClanBattle();

private:
    Routine CoAttend();
    Routine CoAttendThroughPopup();
    // Today's check-in done shows as such; the button still opens the tiers.
    void ShowAttendance();

    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_SubMasterName;
    Ref<Label> mText_SubMasterName2;
    Ref<Label> mText_ClanMemberCount;
    Ref<Label> mText_Point;
    Ref<TextInput> mInput_ClanIntroduce;
    Ref<TextInput> mInput_ClanNotice;
    Ref<Object> mObj_Leave;
    Ref<Object> mObj_Emblem;
    Ref<Button> ButtonClanBattle;
    Ref<TabGroup> mTabGroup_WarJoin;
    Ref<PopupClanChangeEmblem> mChangeEmblem;
    Ref<PopupClanAttendance> mAttendance;
    Ref<Object> mObj_CheckIn;
    Ref<Object> mObj_CheckedIn;
    // This and mCurrentNotice hold the texts as Open last showed them or as they were last saved.
    std::string mCurrentIntroduce;
    std::string mCurrentNotice;
};
