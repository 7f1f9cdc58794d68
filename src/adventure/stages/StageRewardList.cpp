/*
 * Dresses the cells of a stage's reward lists and lays a row of them out. ShowRowInTurn measures
 * the row, settles padding and scrolling, hands the entries to the list and then lets the filled
 * cells pop in. UpdateContent turns one entry into one cell, setting each mark anew because a cell
 * may have shown another entry before.
 */
#include "adventure/stages/StageRewardList.h"

#include "adventure/stages/ResultCelebration.h"
#include "core/data/enums/StoreEnums.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(StageRewardListCell);
REGISTER_COMPONENT(StageRewardScrollView);
REGISTER_COMPONENT(StageMonthRewardScrollView);

namespace
{
void Show(const Ref<Object>& part, bool shows)
{
    if (part)
        part->SetActive(shows);
}
} // namespace

void StageRewardListCell::Describe(Members<StageRewardListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRewardSlot)).Field(NAMED(mFirstRewardMark)).Optional(NAMED(mObj_CardPiece));
    m.Optional(NAMED(mText_TotalCardPiece)).Field(NAMED(mObj_CardPieceFirstRewrad)).Optional(NAMED(mObjVip));
    m.Optional(NAMED(mObjVVip)).Optional(NAMED(mObjBoth));
}

void StageRewardListCell::UpdateContent(const StageItemRepresentation& item)
{
    mRewardSlot->Setup(item.Representation);
    mFirstRewardMark->SetActive(item.IsFirstReward);
    Show(mObj_CardPiece, false);
    mObj_CardPieceFirstRewrad->SetActive(false);
    // A card piece has a first-clear mark of its own, which replaces the common one.
    if (item.Representation.IsCardPiece && mObj_CardPiece)
    {
        mObj_CardPiece->SetActive(true);
        mObj_CardPieceFirstRewrad->SetActive(item.IsFirstReward);
        mFirstRewardMark->SetActive(false);
        if (mText_TotalCardPiece)
            mText_TotalCardPiece->Owner().SetActive(false);
    }
    Show(mObjVip, item.mUserType == Enumerations::kNormalPassUser);
    Show(mObjVVip, item.mUserType == Enumerations::kPremiumPassUser);
    Show(mObjBoth, false);
}

void StageRewardScrollView::ShowRowInTurn(std::vector<StageItemRepresentation> items, float delay)
{
    // The last cell has no gap after it: three cells of 100 with a spacing of 10 take 320. A view
    // 400 wide then pads 40 on each side, and one 300 wide scrolls with 10.
    const float rowWidth = static_cast<float>(items.size()) * (defaultCellSize.x + spacing.x) - spacing.x;
    const float spare = GetRect().Width() - rowWidth;
    contentPadding.Left = contentPadding.Right = spare >= 0 ? spare / 2 : spacing.x;
    Scroll().Horizontal = spare < 0;
    SetCellData(std::move(items));
    ResultCelebration::PopInTurn(ResultCelebration::FilledCells(*this), delay);
}
