/*
 * Runs the review page of a soul: it lists reviews with their average, takes a new review with
 * stars and text, and sends votes on the listed ones. Opening the page resets the form and
 * requests the list; a posted review or an accepted vote goes through the same reset, so the page
 * then shows fresh data. The star objects themselves hold the chosen rating. A vote needs its cell
 * noted first, because the request takes the review's id from the board.
 */
#include "souls/library/LibraryDetailTabBoard.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "souls/library/LibraryDetailPopup.h"
#include "souls/library/LibrarySouls.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(LibraryAssessmentListCell);
REGISTER_COMPONENT(LibraryAssessmentScrollView);
REGISTER_COMPONENT(LibraryDetailTabBoard);

using namespace OptionalParts;
using namespace NetworkMessages;
using namespace LibrarySouls;

namespace
{
constexpr int kTextNotOwned = 3273;
constexpr int kTextVotedUp = 700195;
constexpr int kTextVotedDown = 700196;
constexpr int kTextAlreadyVoted = 700197;
constexpr float kToastSeconds = 1;
} // namespace

void LibraryAssessmentListCell::Describe(Members<LibraryAssessmentListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Comment)).Field(NAMED(mObj_Selected));
    m.Field(NAMED(mText_Good)).Field(NAMED(mText_Bad)).Optional(NAMED(mStars));
    m.Action(NAMED(OnClickUp)).Action(NAMED(OnClickDown));
}

void LibraryAssessmentListCell::UpdateContent(const Shared<AssessmentBoardData>& review)
{
    CurrentData = review;
    mText_Comment->SetText(review->Comment);
    mText_Good->SetText(InterfaceUtility::FormatCurrency(review->UpCount));
    mText_Bad->SetText(InterfaceUtility::FormatCurrency(review->DownCount));
    InterfaceUtility::EnableGradeStar(mStars, review->Star, false);
}

// The value comes from the board's IsSelectedFunc, which gives 1 for the review last clicked and 0
// for the others.
void LibraryAssessmentListCell::OnSelectionUpdate(int selected)
{
    Show(mObj_Selected, selected == 1);
}

// The order matters: OnClickCell stores this review's id, and OnClickRecommend sends whatever id
// is stored. The other way round, the vote would go to the review used before.
void LibraryAssessmentListCell::Vote(int type)
{
    if (const auto board = GetInParents<LibraryDetailTabBoard>())
    {
        board->OnClickCell(*this);
        board->OnClickRecommend(type);
    }
}

void LibraryDetailTabBoard::Describe(Members<LibraryDetailTabBoard>& m)
{
    m.Base<LibraryDetailDialogBase>().Field(NAMED(mInputField_Assessment)).Field(NAMED(mProgress_Stars));
    m.Field(NAMED(mObj_Star)).Field(NAMED(mScrollView)).Field(NAMED(mTabGroup_Order)).Field(NAMED(mButton_Apply));
    m.Field(NAMED(mText_Empty)).Action(NAMED(OnClickStar)).Action(NAMED(EndEmitInputAssessment));
    m.Action(NAMED(OnClickApply)).Action(NAMED(OnValueChangedListType));
}

void LibraryDetailTabBoard::OnCreate()
{
    LibraryDetailDialogBase::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<AssessmentBoardData>& review) {
        return review == mLastAssessmentData ? 1 : 0;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

void LibraryDetailTabBoard::Open(SoulProtoRef proto)
{
    LibraryDetailDialogBase::Open(proto);
    mSoulProto = std::move(proto);
    Init();
}

// Returns the page to its starting state and loads the list again. Used on opening and after a
// successful review or vote, so the order also goes back to the first tab.
void LibraryDetailTabBoard::Init()
{
    for (const auto& bar : mProgress_Stars)
        bar->SetFillAmount(0);
    // An index of -1 lies below every star, so all of them go dark and the rating becomes 0.
    OnClickStar(-1);
    mInputField_Assessment->SetTextSilently("");
    mTabGroup_Order->SelectTabWithoutCallback(0);
    mOrderIndex = 1;
    mButton_Apply->Interactable = false;
    // Ends a list load that is still waiting, so that a late answer for the previous soul or order
    // cannot replace the new list.
    StopAllRoutines();
    Start(CoWaitList());
}

// Lights the stars up to and including the index: 2 lights stars 0, 1 and 2, a rating of 3. The
// button is checked again because the rating is half of its condition.
void LibraryDetailTabBoard::OnClickStar(int index)
{
    for (int star = 0; star < std::ssize(mObj_Star); ++star)
        Show(mObj_Star[star], star <= index);
    SetupInteractableApply();
}

// The rating has no field of its own; it is the number of star objects now active, so hiding a
// star for another reason would change what is sent.
int LibraryDetailTabBoard::GetStarCount() const
{
    return static_cast<int>(std::ranges::count_if(mObj_Star, [](const Ref<Object>& star) { return star->IsActive(); }));
}

// The passed text is ignored, as the check reads the input field itself.
void LibraryDetailTabBoard::EndEmitInputAssessment(std::string)
{
    SetupInteractableApply();
}

void LibraryDetailTabBoard::SetupInteractableApply()
{
    mButton_Apply->Interactable = !mInputField_Assessment->Text().empty() && GetStarCount() > 0;
}

// Spreads the average over the bars, each covering one star: 3.6 fills the first three, the fourth
// to 0.6 and leaves a fifth empty. The clamp keeps each bar between 0 and 1.
void LibraryDetailTabBoard::SetupStars(float average)
{
    for (int bar = 0; bar < std::ssize(mProgress_Stars); ++bar)
        mProgress_Stars[bar]->SetFillAmount(std::clamp(average - static_cast<float>(bar), 0.f, 1.f));
}

void LibraryDetailTabBoard::OnValueChangedListType(int tab)
{
    // The request counts orders from 1, so tab 0 asks for order 1, the same value that Init sets.
    mOrderIndex = tab + 1;
    Start(CoWaitList());
}

// Marks a review for the highlight only. The id used for voting is kept separately by the other
// overload.
void LibraryDetailTabBoard::OnClickCell(int index)
{
    const auto& reviews = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(reviews))
        return;
    mLastAssessmentData = reviews[index];
    mScrollView->UpdateSelection();
}

void LibraryDetailTabBoard::OnClickCell(const LibraryAssessmentListCell& cell)
{
    if (cell.CurrentData)
        mCurrentCellID = cell.CurrentData->ID;
}

void LibraryDetailTabBoard::OnClickApply()
{
    // Checked once more at the press, because the text may have changed since the button was last
    // updated.
    SetupInteractableApply();
    if (mButton_Apply->Interactable)
        Start(CoWaitApply());
}

// An id of 0 means that no review has been noted yet, so nothing is sent.
void LibraryDetailTabBoard::OnClickRecommend(int type)
{
    if (mCurrentCellID != 0)
        Start(CoWaitRecommend(type));
}

Routine LibraryDetailTabBoard::CoWaitList()
{
    // Hidden until a reply succeeds, so that rows of the former soul or order are not shown as if
    // they were the new ones.
    Show(&mScrollView->Owner(), false);
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentListRequest{.SkinId = mSoulProto->ID, .OrderType = mOrderIndex}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    Show(&mScrollView->Owner(), true);
    mScrollView->SetCellData(request.Result().RatingList);
    SetupStars(request.Result().AvgStar);
    Show(mText_Empty, request.Result().RatingList.empty());
}

Routine LibraryDetailTabBoard::CoWaitApply()
{
    // Only owners may review. The check comes before the request, and the form keeps its text and
    // stars while the notice is shown.
    if (!Owned(*mSoulProto))
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextNotOwned)
            .AsyncResult();
        co_return;
    }
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentCommentRequest{.UserId = DataManager::UserData()->ID,
                                 .SkinId = mSoulProto->ID,
                                 .Star = GetStarCount(),
                                 .Comment = InterfaceUtility::GetFilteredBadWord(mInputField_Assessment->Text())},
        {.Background = true});
    co_await request;
    // Both the transfer and the server's own flag must be good. Otherwise the form is left as it
    // was, and the player need not type the review again.
    if (request.IsSucceeded() && request.Result().Result)
        Init();
}

Routine LibraryDetailTabBoard::CoWaitRecommend(int type)
{
    auto request = NetworkManager::Instance().SendRequest(
        AssessmentRecommendRequest{.UserId = DataManager::UserData()->ID, .ID = mCurrentCellID, .VoteType = type},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // A reply that arrives but carries a false flag is reported as a vote already given; a failed
    // request ends above without this message.
    if (!request.Result().Result)
    {
        ToastManager::Show(kTextAlreadyVoted, kToastSeconds);
        co_return;
    }
    // Reloads the list, so the new vote count comes from the server and is not added up here.
    Init();
    ToastManager::Show(type == 1 ? kTextVotedUp : kTextVotedDown, kToastSeconds);
}
