/*
 * Lets the player choose spare soul pieces, trades them in whole sets for pieces of higher souls
 * and shows what was gained. The panel's list of chosen prototype ids, one entry for each piece,
 * is the state that everything shares: cells report their clicks to the panel and read their count
 * back, and each change recomputes sets, price and button. Choosing a tab loads its cost row and
 * source souls and empties the choice. A synthesis sends the chosen pieces, applies the answer,
 * opens the popup and rebuilds the list.
 */
#include "souls/growth/SoulPieceUpgradePanel.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(SoulPieceUpgradeCell);
REGISTER_COMPONENT(SoulPieceUpgradeScrollView);
REGISTER_COMPONENT(PopupSoulPieceUpgrade);
REGISTER_COMPONENT(SoulPieceUpgradePanel);

using namespace OptionalParts;

namespace
{
constexpr int kTextMaterials = 3420;
constexpr int kTextNeedCount = 3419;
constexpr int kPaidInGold = 1;
constexpr int kPaidInGems = 2;
constexpr float kEffectSeconds = 2;
// Gap of the result grid while there are fewer than kNarrowFrom results: 14 still use this one, 15
// already use the narrow one.
constexpr Vec2 kWideGap{24, 20};
constexpr Vec2 kNarrowGap{8, 6};
const Color kShortOfGold{200 / 255.f, 48 / 255.f, 42 / 255.f, 1};

Ref<SoulPieceUpgradePanel> Panel()
{
    return SoulOpeners::SoulPieceUpgradePanel();
}
} // namespace

// UpdateContent applies the same rule by setting a cell's total to 0. The two must agree, or the
// max button would choose pieces that the cell shows as unavailable.
int SoulPieceUpgradePanel::SparePieces(const BaseSoulData& soul)
{
    return soul.Grade == soul.Proto()->iDefaultGrade ? 0 : soul.CardPieceCount();
}

void SoulPieceUpgradeCell::Describe(Members<SoulPieceUpgradeCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mTextCardCnt)).Field(NAMED(mTextSoulName)).Field(NAMED(mSoulSlot));
    // The result's plainer cell has no guide.
    m.Optional(NAMED(mObjSoulGuide)).Optional(NAMED(mTextSoulTwo)).Optional(NAMED(mTextSoulThree));
    m.Optional(NAMED(mTextSoulNotEnough)).Action(NAMED(OnclickPlus)).Action(NAMED(OnclickMinus));
}

// Fills the cell for either of its uses. mCellType must be set before the call, since the result
// branch returns early and never asks the panel for a choice.
void SoulPieceUpgradeCell::UpdateContent(const Shared<BaseSoulData>& soul)
{
    mSoulData = soul;
    ProtoId = soul->ProtoID;
    Show(mObjSoulGuide, false);
    Show(mTextSoulTwo, false);
    Show(mTextSoulThree, false);
    Show(mTextSoulNotEnough, false);
    const auto proto = soul->Proto();
    mSoulSlot->Setup(proto);
    mTextSoulName->SetText(StringTable::GetString(proto->iName));
    if (mCellType == CellType::SOUL_PIECE_UPGRADE_POPUP)
    {
        // A result carries its count in the experience.
        nTotalCnt = static_cast<int>(soul->Exp);
        mTextCardCnt->SetText(Format("x {0}", nTotalCnt));
        return;
    }
    nTotalCnt = soul->CardPieceCount();
    // The panel's list holds the choice because cells are reused for other souls: a count kept
    // only here would follow the cell and not the soul.
    nCurrentCnt = Panel()->ChosenOf(ProtoId);
    // A total of 0 also blocks the plus button, as 0 >= 0 makes OnclickPlus return. The guide text
    // depends on the starting grade: 1 shows mTextSoulTwo, any other shows mTextSoulThree.
    if (soul->Grade == proto->iDefaultGrade)
    {
        nTotalCnt = 0;
        nCurrentCnt = 0;
        Show(mObjSoulGuide, true);
        Show(proto->iDefaultGrade == 1 ? mTextSoulTwo : mTextSoulThree, true);
    }
    else if (nTotalCnt == 0)
    {
        Show(mObjSoulGuide, true);
        Show(mTextSoulNotEnough, true);
    }
    SetCntText();
}

void SoulPieceUpgradeCell::SetCntText()
{
    mTextCardCnt->SetText(Format("{0} / {1}", nCurrentCnt, nTotalCnt));
}

// The upper limit is checked here alone: the panel's OnClickedPlus appends the id whatever the
// soul still has. The count is then read back from the panel so that both stay equal.
void SoulPieceUpgradeCell::OnclickPlus()
{
    if (nCurrentCnt >= nTotalCnt)
        return;
    Panel()->OnClickedPlus(ProtoId);
    nCurrentCnt = Panel()->ChosenOf(ProtoId);
    SetCntText();
}

void SoulPieceUpgradeCell::OnclickMinus()
{
    if (nCurrentCnt <= 0)
        return;
    Panel()->OnclickedMinus(ProtoId);
    nCurrentCnt = Panel()->ChosenOf(ProtoId);
    SetCntText();
}

void PopupSoulPieceUpgrade::Describe(Members<PopupSoulPieceUpgrade>& m)
{
    m.Base<WindowBase>().Field(NAMED(objEffect)).Field(NAMED(objBackGround)).Field(NAMED(mModelParent));
    m.Field(NAMED(mTwoStar)).Field(NAMED(mThreeStar)).Action(NAMED(Close));
}

// The star heading follows the first result only, so the results are expected to share a starting
// grade; an empty list gets the three-star heading. The list is stored before the routine starts
// because StartEffect reads the member.
WindowResult<> PopupSoulPieceUpgrade::Open(std::vector<Shared<BaseSoulData>> results)
{
    const WindowResult<> result = OpenWindow();
    mListSoulData = std::move(results);
    const bool two = !mListSoulData.empty() && mListSoulData.front()->Proto()->iDefaultGrade == 2;
    Show(mTwoStar, two);
    Show(mThreeStar, !two);
    Start(StartEffect());
    return result;
}

Routine PopupSoulPieceUpgrade::StartEffect()
{
    // Switching the effect off first makes the next call a real activation even if an earlier
    // opening left it on. The background stays hidden until the effect's two seconds are over.
    Show(objBackGround, false);
    Show(objEffect, false);
    Show(objEffect, true);
    for (const auto& cell : listSoulPieceUpgrade)
        if (cell)
            cell->Destroy();
    listSoulPieceUpgrade.clear();
    co_await Seconds(kEffectSeconds);
    Show(objEffect, false);
    Show(objBackGround, true);
    for (const auto& soul : mListSoulData)
    {
        const auto cell =
            Template::Require("SoulPieceResultCell")->Instantiate<SoulPieceUpgradeCell>(mModelParent.Get());
        // Has to come before UpdateContent: with the default type the cell would show its count
        // out of a total and look up a choice in the panel.
        cell->mCellType = SoulPieceUpgradeCell::CellType::SOUL_PIECE_UPGRADE_POPUP;
        cell->UpdateContent(soul);
        // The owning object is kept, not the component, so that the next opening can destroy the
        // whole cell.
        listSoulPieceUpgrade.push_back(&cell->Owner());
    }
    // Many results draw closer together.
    if (const auto grid = mModelParent->Get<Grid>())
        grid->SetGap(mListSoulData.size() < kNarrowFrom ? kWideGap : kNarrowGap);
}

void SoulPieceUpgradePanel::Describe(Members<SoulPieceUpgradePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTextMakeCnt)).Field(NAMED(mImgCost)).Field(NAMED(mTextCostGold));
    m.Field(NAMED(mStarTabGroup)).Field(NAMED(mSoulPieceScrollView)).Field(NAMED(mResetBtn)).Field(NAMED(mMaxBtn));
    m.Field(NAMED(mGradeUpBtn)).Field(NAMED(mProgressImg)).Field(NAMED(mTextProgressText)).Field(NAMED(mlistStar));
    m.Field(NAMED(mTextSoulMatrialInfo)).Field(NAMED(mTextSoulUpgradeTextInfo)).Field(NAMED(mPopupSoulPieceUpgrade));
    m.Action(NAMED(OnClickTabSoulMainTabSynthesis)).Action(NAMED(OnClickedReset)).Action(NAMED(OnClickMax));
    m.Action(NAMED(OnclickGradeUp)).Action(NAMED(OnBackButton));
}

void SoulPieceUpgradePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    OnToRoot = [this] { return Close(); };
}

WindowResult<> SoulPieceUpgradePanel::Open()
{
    // Each opening hands out a result of its own.
    const WindowResult<> result = OpenWindow();
    mlistMatrialCardPiece.clear();
    mSoulMainTab = SoulMainTab::OnePiece;
    // The tab is marked without its callback and the handler is called directly below, so the list
    // is built once, even when the first tab was already selected.
    mStarTabGroup->SelectTabWithoutCallback(0);
    OnClickTabSoulMainTabSynthesis(0);
    return result;
}

bool SoulPieceUpgradePanel::Close()
{
    StopAllRoutines();
    CloseWindow();
    return true;
}

// Tab 0 uses one-star souls and tab 1 two-star souls. The text gets tab + 2, the grade that is
// made: 2 or 3.
void SoulPieceUpgradePanel::OnClickTabSoulMainTabSynthesis(int tab)
{
    mSoulMainTab = tab == 0 ? SoulMainTab::OnePiece : SoulMainTab::TwoPiece;
    mTextSoulMatrialInfo->SetText(StringTable::GetFormatString(kTextMaterials, tab + 2));
    // Must run before the next text is set, because it looks up the cost row whose NeedCount that
    // text shows.
    RefreshSoulData();
    mTextSoulUpgradeTextInfo->SetText(
        StringTable::GetFormatString(kTextNeedCount, mCurrentCostData ? mCurrentCostData->NeedCount : 0));
}

// Rebuilds the tab from the user's data and drops the choice, which is why the reset button needs
// nothing else. The grade is the tab's enum value plus 1, so OnePiece gives 1.
void SoulPieceUpgradePanel::RefreshSoulData()
{
    const int grade = static_cast<int>(mSoulMainTab) + 1;
    const auto& rows = DataManager::SoulPieceUpgradeCosts;
    // Without a row for the tab nothing can be made there: its cost is unknown.
    const auto row = std::ranges::find_if(
        rows, [&](const SoulPieceUpgradeCost& cost) { return cost.Grade == grade && cost.ChangeType == kSynthesis; });
    mCurrentCostData = row != rows.end() ? std::optional(*row) : std::nullopt;
    // Emptied before the cells are refilled, since they ask ChosenOf for their count and would
    // otherwise show the old choice.
    mlistMatrialCardPiece.clear();
    for (size_t star = 0; star < mlistStar.size(); ++star)
        Show(mlistStar[star], star < static_cast<size_t>(grade));

    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->Proto() && soul->Proto()->iDefaultGrade == grade && soul->ActiveSkill_1())
            souls.push_back(soul);
    // Higher grades come first, then larger piece counts: a grade 3 soul with 5 pieces stands
    // before a grade 2 soul with 50. Equal souls keep their order. OnClickMax takes pieces in this
    // order too.
    std::ranges::stable_sort(souls, [](const auto& a, const auto& b) {
        return a->Grade != b->Grade ? a->Grade > b->Grade : a->CardPieceCount() > b->CardPieceCount();
    });
    mSoulPieceScrollView->SetCellData(std::move(souls));
    mMaxCnt = mCurrentCostData ? mCurrentCostData->NeedCount : 0;
    SetCardPieceText();
}

// Derives everything shown from the size of the choice. With a need of 10, 25 chosen pieces make 2
// sets and show 5 / 10; 20 pieces also make 2 sets but show 10 / 10, so a just completed set looks
// full and not empty.
void SoulPieceUpgradePanel::SetCardPieceText()
{
    const int chosen = static_cast<int>(mlistMatrialCardPiece.size());
    const int need = mMaxCnt;
    // A need of 0 makes no synthesis.
    mMultyCnt = need > 0 ? chosen / need : 0;
    mCurrentCnt = need > 0 ? (chosen > 0 && chosen % need == 0 ? need : chosen % need) : chosen;
    mTextMakeCnt->SetText(Format("X {0}", mMultyCnt));
    mGoalCnt = need * mMultyCnt;
    mTextProgressText->SetText(Format("{0} / {1}", mCurrentCnt, need));
    mProgressImg->SetFillAmount(need > 0 ? static_cast<float>(mCurrentCnt) / static_cast<float>(need) : 0.f);

    const int costType = mCurrentCostData ? mCurrentCostData->CostType : kPaidInGold;
    SetSprite(mImgCost,
              StaticResourceManager::Instance()->GetSystemIcon(costType == kPaidInGold ? "Icon_gold" : "Icon_crystal"));
    // The row's cost is for one set, so 2 sets at 500 cost 1000. Without a row the total is 0, but
    // the button stays off because there are no sets.
    const int total = (mCurrentCostData ? mCurrentCostData->Cost : 0) * mMultyCnt;
    mTextCostGold->SetText(InterfaceUtility::FormatCurrency(total));
    const bool affordable =
        costType == kPaidInGems ? !InterfaceUtility::IsNotEnoughGem(total) : !InterfaceUtility::IsNotEnoughGold(total);
    mTextCostGold->SetColor(affordable ? Color::White() : kShortOfGold);
    mGradeUpBtn->Interactable = mMultyCnt >= 1 && affordable;
}

void SoulPieceUpgradePanel::OnClickedPlus(int protoId)
{
    mlistMatrialCardPiece.push_back(protoId);
    SetCardPieceText();
}

void SoulPieceUpgradePanel::OnclickedMinus(int protoId)
{
    if (const auto found = std::ranges::find(mlistMatrialCardPiece, protoId); found != mlistMatrialCardPiece.end())
        mlistMatrialCardPiece.erase(found);
    SetCardPieceText();
}

// Replaces the choice with all spare pieces in list order, then cuts the end down to whole sets.
// With a need of 10 and souls holding 7, 8 and 9 pieces, 24 become 20 and the last soul gives only
// 5. Less than one set leaves nothing chosen.
void SoulPieceUpgradePanel::OnClickMax()
{
    mlistMatrialCardPiece.clear();
    for (const auto& soul : mSoulPieceScrollView->CellData())
        mlistMatrialCardPiece.insert(mlistMatrialCardPiece.end(), SparePieces(*soul), soul->ProtoID);
    const size_t need = mMaxCnt > 0 ? static_cast<size_t>(mMaxCnt) : 0;
    if (need == 0 || mlistMatrialCardPiece.size() < need)
        mlistMatrialCardPiece.clear();
    else
        mlistMatrialCardPiece.resize(mlistMatrialCardPiece.size() - mlistMatrialCardPiece.size() % need);
    // The list was changed without the cells, so they have to read their counts again.
    mSoulPieceScrollView->UpdateCells();
    SetCardPieceText();
}

// The handle keeps a second press from sending the same pieces while a synthesis is still running.
void SoulPieceUpgradePanel::OnclickGradeUp()
{
    if (!mSynthesising.IsRunning() && mMultyCnt >= 1)
        mSynthesising = Start(StartGradeUp());
}

Routine SoulPieceUpgradePanel::StartGradeUp()
{
    const int count = mMultyCnt;
    if (mMaxCnt <= 0 || count < 1)
        co_return;
    // Drops the pieces chosen last that fill no set: 25 chosen with a need of 10 send the first
    // 20, which matches the count of 2 in the request.
    mlistMatrialCardPiece.resize(mlistMatrialCardPiece.size() - mlistMatrialCardPiece.size() % mMaxCnt);
    NetworkMessages::RequestSoulPieceUpGradeResult body{
        .mChangeGrade = static_cast<int>(mSoulMainTab) + 1, .mChangeType = kSynthesis, .mChangeCnt = count};
    // Folds the list into two parallel arrays, where one position names a soul and its amount: 7,
    // 7, 9, 7 becomes ids 7, 9 with counts 3, 1.
    for (const int id : mlistMatrialCardPiece)
    {
        const auto at = std::ranges::find(body.mCardListIdx, id);
        if (at == body.mCardListIdx.end())
        {
            body.mCardListIdx.push_back(id);
            body.mCardlistCnt.push_back(1);
        }
        else
            ++body.mCardlistCnt[at - body.mCardListIdx.begin()];
    }
    auto request = NetworkManager::Instance().SendRequest(std::move(body));
    co_await request;
    if (!request.IsSucceeded())
    {
        RefreshSoulData();
        co_return;
    }
    const auto& answer = request.Result();
    answer.Apply();
    std::vector<Shared<BaseSoulData>> results;
    // Each gain is wrapped in a temporary soul record, the form that the popup's cells take. Ids
    // that the soul table lacks are left out, and if none remain the popup does not open.
    for (const auto& gained : answer.GetProtoids)
        if (DataManager::Souls().Find(gained.ProtoId))
            results.push_back(MakeShared<BaseSoulData>(BaseSoulData{.ProtoID = gained.ProtoId, .Exp = gained.Count}));
    WindowResult<> shown;
    if (!results.empty())
        shown = mPopupSoulPieceUpgrade->Open(std::move(results));
    // Runs after Apply and without waiting for the popup to close, so the list behind it is
    // rebuilt from the updated data.
    RefreshSoulData();
    // The souls that the pieces completed are shown once the pieces have been.
    if (answer.ReceivedSouls.empty())
        co_return;
    co_await shown;
    for (const auto& [id, soul] : answer.ReceivedSouls)
        co_await PopupManager::NewSoulOpener(soul);
}
