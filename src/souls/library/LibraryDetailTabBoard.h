/*
 * Declares the review tab of a soul's detail view, together with the recycled list and the cell
 * that shows one review. A cell turns its two vote buttons into one Vote call that carries a type,
 * and the board takes clicks on stars, cells, order tabs and the apply button. The board keeps the
 * state those clicks share: the soul, the picked cell and the order index. Work that waits is
 * declared apart as private routines, so the public handlers stay plain void calls.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibraryDetailPopup.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

// Forward declarations are enough because these widgets are held only through Ref here; a source
// that calls into them has to include their headers.
class Button;
class Label;
class ProgressBar;
class TabGroup;
class TextInput;

class LibraryAssessmentListCell : public Recycling::CellOf<Shared<NetworkMessages::AssessmentBoardData>>
{
public:
    static void Describe(Members<LibraryAssessmentListCell>& m);
    void UpdateContent(const Shared<NetworkMessages::AssessmentBoardData>& review) override;
    void OnSelectionUpdate(int selected) override;
    // The vote buttons name their review first.
    void OnClickUp() { Vote(1); }
    // Up passes 1 and down passes 2, so these two numbers must stay in step with whatever reads
    // the type.
    void OnClickDown() { Vote(2); }
    void Vote(int type);

    // Public, so code that is handed a cell, as one OnClickCell overload of the board is, can read
    // the review straight from it.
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
    // Starts at 1 while mCurrentCellID starts at 0, so the two must not be taken to share one
    // starting value.
    int mOrderIndex = 1;
};
