/*
 * Declares the soul choice window with its list, its cells and its two popups. The panel owns the
 * pick, and the cells and popups are handed the soul they show. The confirm popup answers with a
 * bool that decides whether the mail is claimed, while the result popup only has to be closed.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class RawImage;
class RenderTarget;
class SkillSlot;
class SoulSlot;
class TabGroup;
class TeamSoulSlot;

// One row of the list. It remembers its soul by id, not by position, because positions change with
// the tab.
class SoulChoiceListCell : public Recycling::CellOf<Shared<ProtoData::SoulProto>>
{
public:
    static void Describe(Members<SoulChoiceListCell>& m);

    void UpdateContent(const Shared<ProtoData::SoulProto>& item) override;
    void OnSelectionUpdate(int selected) override;
    void Clicked();

private:
    Ref<SoulSlot> mSlotData;
    int mProtoId = 0;
};

class SoulChoiceScrollView : public Recycling::RecyclingList<Shared<ProtoData::SoulProto>>
{
public:
    // Tab 0 keeps them all; any other keeps the souls of that class.
    static std::vector<Shared<ProtoData::SoulProto>> Sort(const std::vector<Shared<ProtoData::SoulProto>>& souls,
                                                          int tab);
};

// Asks whether the soul shown is the one to take.
class PopupSoulChoiceConfirm : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupSoulChoiceConfirm>& m);

    WindowResult<bool> Open(const Shared<ProtoData::SoulProto>& soul);
    // True lets the claim go ahead. Close answers false, so closing the popup counts as a refusal.
    void OnChoiceConfirm() { CloseWindow(true); }
    void Close() { CloseWindow(false); }

private:
    Ref<TeamSoulSlot> mSoulSlot;
    Ref<Label> mText_SoulName;
};

// The soul that came as pieces, as it was owned already.
class PopupSoulChoiceResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupSoulChoiceResult>& m);

    WindowResult<> Open(const Shared<ProtoData::SoulProto>& soul, int pieces);
    void Close() { CloseWindow(); }

private:
    Ref<TeamSoulSlot> mSoulSlot;
    Ref<Label> mText_SoulName;
    Ref<Object> mImage_CardPiecesIcon;
    Ref<Label> mText_CardPiecesNumber;
};

// Picks one soul of the ticket's grade, by class in tabs, and claims the ticket's mail with it.
class MainSoulChoicePanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainSoulChoicePanel>& m);

    WindowResult<> Open(int grade, uint64_t mailId);
    void UpdateCharacters(const Shared<ProtoData::SoulProto>& soul);
    void OnClickCell(int index);
    void OnClickIndex(int protoId);
    void OnClickDetail();
    void OnValueChangedTab(int tab);
    void OnClickSelect();
    bool Close();
    void OnBackButton() override;
    // Null while the tab shown has no souls.
    const Shared<ProtoData::SoulProto>& Picked() const { return mLastSelectedData; }

private:
    void OnCreate() override;
    void OnDisable() override;
    Routine CoWaitForSelect();
    void PickFirst();

    Ref<Object> mObj_SoulInfo;
    Ref<Label> mText_SoulName;
    Ref<Object> mObj_GradeStar;
    Ref<SkillSlot> mPassiveSkillSlot;
    Ref<SkillSlot> mActiveSkillSlot_1;
    Ref<SkillSlot> mActiveSkillSlot_2;
    Ref<RawImage> mModelImage;
    Ref<SoulChoiceScrollView> mScrollVIew;
    Ref<PopupSoulChoiceResult> mChoiceResult;
    Ref<TabGroup> mJobTabGroup;
    Ref<Label> mText_TitleName;
    Ref<PopupSoulChoiceConfirm> mPopupSoulChoiceConfirm;
    // Shared with the model viewer, which draws into it.
    std::shared_ptr<RenderTarget> renderTextureImg;
    Shared<ProtoData::SoulProto> mLastSelectedData;
    // All souls of the grade, whatever the tab. OnValueChangedTab filters from this list, so it
    // must not be narrowed.
    std::vector<Shared<ProtoData::SoulProto>> mSelectableSouls;
    int mGrade = 0;
    // The mail that is claimed with the pick, so Open must set it before a selection is sent.
    uint64_t mMailID = 0;
};
