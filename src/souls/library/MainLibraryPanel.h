#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class DropDown;
class Image;
class Label;
class ProgressBar;
class RawImage;
class SkillSlot;
class SynergyInfoScrollView;
class TabGroup;
class TextInput;
class Shine;
class Toggle;
struct BaseSoulData;

using SoulProtoRef = Shared<ProtoData::SoulProto>;

// A soul of the library on its card: owned or not, with its pieces towards the next grade and its marks.
class LibrarySoulSlot : public UiComponent
{
public:
    static void Describe(Members<LibrarySoulSlot>& m);
    void Setup(SoulProtoRef proto);
    void RefreshTempMarks();
    void SetSelected(bool) { RefreshTempMarks(); }
    const SoulProtoRef& GetSoulProto() const { return mSoulProto; }

private:
    void ShowPieces(bool colourAlways);

    SoulProtoRef mSoulProto;
    Shared<BaseSoulData> mSoulData;
    Ref<RawImage> mIllustImage;
    Ref<Object> mSlotRoot;
    Ref<Image> mIconImage;
    Ref<Image> mFrameImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Object> mNewMark;
    Ref<Object> mSelectMark;
    Ref<Object> mUpgradableMark;
    Ref<Label> mNameText;
    Ref<Label> mCardPieceCount;
    Ref<Object> mDimObject;
    Ref<Shine> mShiny;
};

class LibraryListCell : public Recycling::CellOf<SoulProtoRef>
{
public:
    static void Describe(Members<LibraryListCell>& m);
    void UpdateContent(const SoulProtoRef& proto) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<LibrarySoulSlot> mSoulSlot;
    SoulProtoRef mProto;
};

class LibraryScrollView : public Recycling::RecyclingList<SoulProtoRef>
{
public:
    enum class SoulSortSubOrder
    {
        Grade,
        Level,
        Upgradable,
        GetTime,
    };
    static void Describe(Members<LibraryScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
    // Class 0 and element All keep every soul.
    void Sort(int characterType, Enumerations::ElementalType element, int sortKey, bool descending);
    static std::vector<SoulProtoRef> Sorted(int characterType, Enumerations::ElementalType element, int sortKey,
                                            bool descending);
};

// A page of the detail popup.
class LibraryDetailDialogBase : public DialogBase
{
public:
    static void Describe(Members<LibraryDetailDialogBase>& m);
    virtual void Open(SoulProtoRef proto);
    virtual void Close();
    void UpdateCanvasOnceMore() { SetActiveCanvas(isOpened); }

protected:
    bool isOpened = false;
};

// Leader, passive and active skills, speech and story.
class LibraryDetailTabInfo : public LibraryDetailDialogBase
{
public:
    static void Describe(Members<LibraryDetailTabInfo>& m);
    void Open(SoulProtoRef proto) override;

private:
    SoulProtoRef mProto;
    Ref<Object> mLeaderSkillRoot;
    Ref<SkillSlot> mLeaderSkillIcon;
    Ref<SkillSlot> mPassiveSkillIcon;
    std::vector<Ref<SkillSlot>> mSkillIcons;
    Ref<Label> mText_Speech;
    Ref<Label> mText_Story;
};

class LibraryDetailTabSynergy : public LibraryDetailDialogBase
{
public:
    static void Describe(Members<LibraryDetailTabSynergy>& m);
    void Open(SoulProtoRef proto) override;

private:
    Ref<SynergyInfoScrollView> mScrollView;
};

class LibraryAssessmentListCell : public Recycling::CellOf<Shared<NetworkMessages::AssessmentBoardData>>
{
public:
    static void Describe(Members<LibraryAssessmentListCell>& m);
    void UpdateContent(const Shared<NetworkMessages::AssessmentBoardData>& review) override;
    void OnSelectionUpdate(int selected) override;
    // The vote buttons name their review first.
    void OnClickUp() { Vote(1); }
    void OnClickDown() { Vote(2); }
    void Vote(int type);

    Shared<NetworkMessages::AssessmentBoardData> CurrentData;

private:
    Ref<Label> mText_Comment;
    Ref<Object> mObj_Selected;
    Ref<Label> mText_Good;
    Ref<Label> mText_Bad;
    std::vector<Ref<Object>> mStars;
};

class LibraryAssessmentScrollView : public Recycling::RecyclingList<Shared<NetworkMessages::AssessmentBoardData>>
{
public:
    static void Describe(Members<LibraryAssessmentScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
};

// The soul's public reviews: the average, the list in the chosen order, votes, and a review of one's own.
class LibraryDetailTabBoard : public LibraryDetailDialogBase
{
public:
    static void Describe(Members<LibraryDetailTabBoard>& m);
    void Open(SoulProtoRef proto) override;
    void Init();
    void OnClickStar(int index);
    void EndEmitInputAssessment(std::string text);
    void OnClickApply();
    void OnValueChangedListType(int tab);
    void OnClickCell(int index);
    void OnClickCell(const LibraryAssessmentListCell& cell);
    void OnClickRecommend(int type);
    int GetStarCount() const;
    void SetupStars(float average);
    void SetupInteractableApply();

private:
    void OnCreate() override;
    Routine CoWaitList();
    Routine CoWaitApply();
    Routine CoWaitRecommend(int type);

    Ref<TextInput> mInputField_Assessment;
    std::vector<Ref<ProgressBar>> mProgress_Stars;
    std::vector<Ref<Object>> mObj_Star;
    Ref<LibraryAssessmentScrollView> mScrollView;
    Ref<TabGroup> mTabGroup_Order;
    Ref<Button> mButton_Apply;
    Ref<Object> mText_Empty;
    Shared<NetworkMessages::AssessmentBoardData> mLastAssessmentData;
    SoulProtoRef mSoulProto;
    int mCurrentCellID = 0;
    int mOrderIndex = 1;
};

// The soul's header: illustration, element, class, grade and name.
class LibrarySoulInfo : public UiComponent
{
public:
    static void Describe(Members<LibrarySoulInfo>& m);
    void Setup(SoulProtoRef proto);

private:
    SoulProtoRef mSoulProto;
    Ref<RawImage> mIllustImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    Ref<Image> mGradeText;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Label> mNameText;
};

// A soul in depth, owned or not, on pages.
class LibraryDetailPopup : public PopupWindow<>
{
public:
    enum class DetailTabType
    {
        Info,
        Board,
        Synergy,
        Costume,
    };
    static void Describe(Members<LibraryDetailPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnValueChangedTab(int index);
    void OnOpenUpgradeSoul();
    void OnOpenSummonSoul();
    int CurrentIndex = 0;

private:
    SoulProtoRef mProto;
    Ref<LibrarySoulInfo> mSoulInfo;
    std::vector<Ref<LibraryDetailDialogBase>> mDetailBase;
    Ref<TabGroup> mTabGroup;
    Ref<Button> mUpgradeButton;
    Ref<Button> mSummonButton;
};

// The one-page view of a soul: its card and its skills.
class LibrarySoulDetailPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibrarySoulDetailPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    SoulProtoRef mProto;
    Ref<Object> mLeaderSkillRoot;
    Ref<SkillSlot> mLeaderSkillIcon;
    Ref<SkillSlot> mPassiveSkillIcon;
    Ref<LibrarySoulSlot> mSoulSlot;
    std::vector<Ref<SkillSlot>> mSkillIcons;
};

class DropInfoListCell : public Recycling::CellOf<Shared<ProtoData::StageProto>>
{
public:
    static void Describe(Members<DropInfoListCell>& m);
    void UpdateContent(const Shared<ProtoData::StageProto>& stage) override;
    void OnClickGo();

private:
    Ref<Label> mText_Stage;
    Ref<Label> mText_Name;
    Shared<ProtoData::StageProto> mStage;
};

class DropInfoScrollView : public Recycling::RecyclingList<Shared<ProtoData::StageProto>>
{
public:
    static void Describe(Members<DropInfoScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
};

// The stages whose drops include the soul's pieces.
class LibraryDropInfoPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibraryDropInfoPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    static std::vector<Shared<ProtoData::StageProto>> StagesDropping(int soulId);

private:
    Ref<LibrarySoulSlot> mSoulSlot;
    SoulProtoRef mSoulProto;
    Ref<DropInfoScrollView> mScrollView;
    Ref<Object> mText_Empty;
};

// The soul's whole illustration.
class LibraryIllustPopup : public PopupWindow<>
{
public:
    static void Describe(Members<LibraryIllustPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }

private:
    Ref<RawImage> illust;
    SoulProtoRef soulProto;
};

// Every soul of the game with its pieces, marks, class tabs and sort keys.
class MainLibraryPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainLibraryPanel>& m);

    WindowResult<> Open(SoulProtoRef proto = nullptr);
    WindowResult<> OpenWithProto(SoulProtoRef proto);
    static bool HasNewSoul();
    static bool HasUpgradableSoul();
    Ref<LibraryScrollView> ScrollView() const { return mScrollView; }

    void OnSelectSortTab(int characterType);
    void RefreshSort();
    void OnCellClicked(int index);
    void OnOpenDetailPopup();
    void OnOpenUpgradeSoul();
    void OnOpenDropInfoPopup();
    void OnOpenIllustPopup();
    bool Close();
    void OnBackButton() override { Close(); }

private:
    void OnCreate() override;
    void Prepare();
    void Sort(int characterType);
    void Choose(SoulProtoRef proto);
    void SetLeftInfo();
    Routine CoOpenUpgradeSoul();

    SoulProtoRef mSelectedProto;
    Ref<LibraryScrollView> mScrollView;
    Ref<LibrarySoulSlot> mSelectedSoulSlot;
    Ref<Label> mOwnedCountText;
    Ref<DropDown> mSubOrderDropDown;
    Ref<TabGroup> mCharacterTabGroup;
    Ref<Button> mUpgradeButton;
    Ref<LibraryDetailPopup> mDetailPopup;
    Ref<LibraryDropInfoPopup> mDropInfoPopup;
    Ref<LibraryIllustPopup> illustPopup;
    Ref<Toggle> mOrderToggle;
    Ref<Object> mNewMark;
    Ref<Object> mUpgradeMark;
    int mCharacterType = 0;
};
