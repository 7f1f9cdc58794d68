#pragma once

#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class ProgressBar;
class SoulSlot;
class SoulPieceUpgradePanel;
class TabGroup;

// One source soul with its spare pieces and how many of them are chosen; in the result, the pieces gained.
class SoulPieceUpgradeCell : public Recycling::CellOf<Shared<BaseSoulData>>
{
public:
    enum class CellType
    {
        SOUL_PIECE_UPGRADE_PANEL,
        SOUL_PIECE_UPGRADE_POPUP,
    };

    static void Describe(Members<SoulPieceUpgradeCell>& m);
    void UpdateContent(const Shared<BaseSoulData>& soul) override;
    void OnclickPlus();
    void OnclickMinus();
    void SetCntText();

    CellType mCellType = CellType::SOUL_PIECE_UPGRADE_PANEL;

private:
    Ref<Label> mTextCardCnt;
    Ref<Label> mTextSoulName;
    Ref<SoulSlot> mSoulSlot;
    Ref<Object> mObjSoulGuide;
    Ref<Label> mTextSoulTwo;
    Ref<Label> mTextSoulThree;
    Ref<Label> mTextSoulNotEnough;
    int nCurrentCnt = 0;
    int nTotalCnt = 0;
    Shared<BaseSoulData> mSoulData;
    int ProtoId = 0;
};

class SoulPieceUpgradeScrollView : public Recycling::RecyclingList<Shared<BaseSoulData>>
{
public:
    static void Describe(Members<SoulPieceUpgradeScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
};

// The pieces that a synthesis made, after its effect.
class PopupSoulPieceUpgrade : public PopupWindow<>
{
public:
    static constexpr size_t kNarrowFrom = 15;

    static void Describe(Members<PopupSoulPieceUpgrade>& m);
    WindowResult<> Open(std::vector<Shared<BaseSoulData>> results);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Routine StartEffect();

    Ref<Object> objEffect;
    Ref<Object> objBackGround;
    Ref<Object> mModelParent;
    Ref<Object> mTwoStar;
    Ref<Object> mThreeStar;
    std::vector<Ref<Object>> listSoulPieceUpgrade;
    std::vector<Shared<BaseSoulData>> mListSoulData;
};

// Turns spare pieces of one- and two-star souls into pieces of souls a grade higher.
class SoulPieceUpgradePanel : public PanelWindow<>
{
public:
    static constexpr int kSynthesis = 3;
    enum class SoulMainTab
    {
        OnePiece,
        TwoPiece,
    };

    static void Describe(Members<SoulPieceUpgradePanel>& m);

    WindowResult<> Open();
    bool Close();
    void OnBackButton() override { Close(); }
    void OnClickTabSoulMainTabSynthesis(int tab);
    void OnClickedReset() { RefreshSoulData(); }
    void OnClickMax();
    void OnclickGradeUp();
    void OnClickedPlus(int protoId);
    void OnclickedMinus(int protoId);

    // The entries chosen of one soul, and the choice's whole count.
    int ChosenOf(int protoId) const { return static_cast<int>(std::ranges::count(mlistMatrialCardPiece, protoId)); }
    int SynthesisCount() const { return mMultyCnt; }
    // The pieces of a soul that may be spent: none of a soul owned at its starting grade.
    static int SparePieces(const BaseSoulData& soul);

private:
    void OnCreate() override;
    void RefreshSoulData();
    void SetCardPieceText();
    Routine StartGradeUp();

    Ref<Label> mTextMakeCnt;
    Ref<Image> mImgCost;
    Ref<Label> mTextCostGold;
    Ref<TabGroup> mStarTabGroup;
    Ref<SoulPieceUpgradeScrollView> mSoulPieceScrollView;
    Ref<Button> mResetBtn;
    Ref<Button> mMaxBtn;
    Ref<Button> mGradeUpBtn;
    Ref<ProgressBar> mProgressImg;
    Ref<Label> mTextProgressText;
    std::vector<Ref<Object>> mlistStar;
    Ref<Label> mTextSoulMatrialInfo;
    Ref<Label> mTextSoulUpgradeTextInfo;
    Ref<PopupSoulPieceUpgrade> mPopupSoulPieceUpgrade;
    SoulMainTab mSoulMainTab = SoulMainTab::OnePiece;
    std::optional<SoulPieceUpgradeCost> mCurrentCostData;
    int mCurrentCnt = 0;
    int mMaxCnt = 0;
    int mMultyCnt = 0;
    int mGoalCnt = 1;
    std::vector<int> mlistMatrialCardPiece;
    RoutineHandle mSynthesising;
};
