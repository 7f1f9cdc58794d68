/*
 * Declares the two windows in which a player chooses one reward from a mail's ticket, and a popup
 * that shows the rune received. Both windows hold the mail's id and the current pick from opening
 * until the claim, and a click on a row replaces the pick. The claim sends the mail's id with the
 * pick's id once the player has confirmed it.
 */
#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/ItemRepresentation.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class Label;
class RewardScrollView;
class TabGroup;
struct MailData;

// Picks one item out of those that a selection ticket offers, and claims the ticket's mail with it.
class MainItemChoicePanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainItemChoicePanel>& m);

    WindowResult<> Open(const MailData& mail, std::vector<ItemRepresentation> offers);
    void OnItemClicked(int index);
    void OnSummonClicked();
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    // Gives 0 while nothing is picked.
    int PickedId() const { return mProto ? mProto->ID : 0; }

private:
    void OnCreate() override;
    Routine CoSummon();

    Ref<RewardScrollView> mScrollView;
    Ref<Label> mTabTitleText;
    Ref<Label> mSelectedNameText;
    Ref<Label> mSelectedDescText;
    Ref<ItemSlot> mSelectedItemSlot;
    uint64_t mMailID = 0;
    Shared<ProtoData::ItemProto> mProto;
    // How many pieces the picked offer gives; used for the reward popup and not sent with the
    // claim.
    int mCount = 0;
};

// The rune that was chosen.
class PopupRuneChoiceResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneChoiceResult>& m);

    WindowResult<> Open(const std::string& name, const std::string& description, const ItemRepresentation& rune);
    void Close() { CloseWindow(); }

private:
    Ref<Label> mNameText;
    Ref<Label> mDescText;
    Ref<ItemSlot> mItemSlot;
};

// Picks one rune of the ticket's level, by kind in tabs, and claims the ticket's mail with it.
class MainRuneChoicePanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainRuneChoicePanel>& m);

    WindowResult<> Open(const MailData& mail);
    // For a caller that knows the level; the version above reads it from the ticket and ends here.
    WindowResult<> Open(uint64_t mailId, int level);
    void OnItemClicked(int index);
    void OnTabClicked(int tab);
    void OnSummonClicked();
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    int PickedId() const { return mProto ? mProto->ID : 0; }

private:
    void OnCreate() override;
    Routine CoWaitSummon();

    Ref<Label> mTitleText;
    Ref<PopupRuneChoiceResult> mReceivedPopup;
    Ref<RewardScrollView> mScrollView;
    Ref<Label> mSelectedNameText;
    Ref<Label> mSelectedDescText;
    Ref<ItemSlot> mSelectedItemSlot;
    Ref<TabGroup> mTabGroup;
    // The whole list for the level, kept apart from the rows shown so that each tab can filter it
    // afresh.
    std::vector<ItemRepresentation> mItemList;
    uint64_t mMailID = 0;
    Shared<ProtoData::RuneItemProto> mProto;
};
