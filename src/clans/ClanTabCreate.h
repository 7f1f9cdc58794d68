/*
 * Declares the page that founds a clan: public handlers take the name, the board text, the emblem
 * cell and the joining conditions, while private coroutines stand behind the name check and the
 * creation. The last inputs and choices are kept in the page's own fields between those calls.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/data/enums/SocialEnums.h"

class Button;
class ClanEmblemScrollView;
class DropDown;
class Image;
class Label;
class TextInput;

// Founding a clan.
class ClanTabCreate : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabCreate>& m);

    using ClanTabBase::Open;
    // Declaring Open here would hide the base's functions of that name, so the using declaration
    // above keeps them callable on this type.
    void Open(Rebuild rebuild) override;
    void OnValueEndEditClanName(std::string text);
    void OnValueEndEditBoard(std::string text);
    void OnClickCell(int index);
    void OnClickCheckOverlap();
    void OnClickCheckOverlapOf(std::string text);
    void OnClickOpenClanName();
    void OnClickArenaGrade();
    void OnChangeArenaGrade(int tier);
    void OnClickJoinWay();
    void OnClickCreateClan();
    bool isCheckGold() const;

private:
    void OnCreate() override;
    Routine CoCheckName(std::string name);
    Routine CoCreateClan();
    void NameChecked();

    Ref<Image> mImage_SelectIcon;
    Ref<Label> mText_CreatePay;
    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<TextInput> mText_InputFieldText;
    Ref<TextInput> mText_InputFieldBoard;
    Ref<Button> mButton_CreateClan;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    Ref<ClanEmblemScrollView> mScrollView;
    std::string mLastInputClanName;
    std::string mLastInputBoard;
    int mLastSelectedIcon = 0;
    // Value-initialised, so the tier starts at 0 until something assigns it.
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};
