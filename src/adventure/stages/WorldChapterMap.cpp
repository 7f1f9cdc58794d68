/*
 * Draws one chapter's map from the stage rows, the player's open stages and today's clear rows.
 * WorldChapterMap::Refresh walks its buttons by index, gives each one its stage, lights the stars
 * beside it and hangs a fresh soul marker on it. Each button works out whether its stage is
 * closed, open or the frontier, and passes a tap to the panel it was given. Since button, star
 * holder and stage share one index, the lists must keep the same order.
 */
#include "adventure/stages/WorldChapterMap.h"

#include "adventure/stages/MainChapterMapPanel.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Theme.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"

using MonthBuyType = UserData::MonthBuyType;

REGISTER_COMPONENT(SoulPieceReward);
REGISTER_COMPONENT(WorldStageButton);
REGISTER_COMPONENT(WorldChapterMap);

namespace
{
// The marker's place relative to the stage button it is attached to.
const Vec3 kMarkerPlace{44, 8, 7};
} // namespace

void SoulPieceReward::Describe(Members<SoulPieceReward>& m)
{
    m.Field(NAMED(mImageCharacter)).Optional(NAMED(mTextSoulpieceCnt)).Optional(NAMED(mObjVipNor));
    m.Optional(NAMED(mObjVipPremium)).Optional(NAMED(mObjVipBoth)).Optional(NAMED(mObjLock)).Optional(NAMED(mEndObj));
}

// Shows which soul the stage drops and how many pieces can still be had today. The monthly pass
// decides both the mark and the limit.
void SoulPieceReward::SetData(int stageId, bool isOpen, int receivedToday)
{
    for (const Ref<Object>& mark : {mObjVipNor, mObjVipPremium, mObjVipBoth})
    {
        if (mark)
            mark->SetActive(false);
    }
    if (mObjLock)
        mObjLock->SetActive(!isOpen);
    const StoryStages::Row stage = DataManager::Stages().Find(stageId);
    const auto soul = stage ? DataManager::Souls().Find(stage->SoulPiececharacterId) : nullptr;
    // A stage without a row or without a known soul hides the whole marker. Everything below may
    // therefore use both stage and soul.
    if (!soul)
        return Owner().SetActive(false);
    InterfaceExtensionMethods::LoadImageAsync(this, mImageCharacter, BundleNames::Face_Round(), soul->sResourceName);

    const MonthBuyType pass = DataManager::UserData()->GetMontyType();
    if (stage->SoulPieceVipAdd > 0)
    {
        const Ref<Object> mark = pass == MonthBuyType::Normal    ? mObjVipNor
                                 : pass == MonthBuyType::Premium ? mObjVipPremium
                                 : pass == MonthBuyType::Both    ? mObjVipBoth
                                                                 : nullptr;
        if (mark)
            mark->SetActive(true);
    }
    // Each pass adds its own extra, and holding both adds the two. With a daily limit of 3 and
    // extras of 2 and 4, the normal pass gives 5, the premium one 7 and both give 9. After 5
    // pieces under the normal pass the text reads 0/5 and the end mark shows.
    int limit = stage->SoulPieceDailyLimit;
    if (pass == MonthBuyType::Normal || pass == MonthBuyType::Both)
        limit += stage->SoulPieceVipAdd;
    if (pass == MonthBuyType::Premium || pass == MonthBuyType::Both)
        limit += stage->SoulPieceVVipAdd;
    const int left = limit - receivedToday;
    if (mEndObj)
        mEndObj->SetActive(left < 1);
    if (mTextSoulpieceCnt)
        mTextSoulpieceCnt->SetText(Format("{0}/{1}", left, limit));
}

void WorldStageButton::Describe(Members<WorldStageButton>& m)
{
    m.Field(NAMED(mStageTitleText)).Field(NAMED(mCurrentPlayingStageFx)).Field(NAMED(mCurrentPlayingImage));
    m.Field(NAMED(mCurrentPlayingUIEffect)).Field(NAMED(mDifficultyTargetImage));
    m.Optional(NAMED(mBossMark)).Optional(NAMED(mLockedMark)).Optional(NAMED(mPathDots));
    m.Action(NAMED(OnClick));
}

// Sets every part of the button for the given stage, and must run before a tap can do anything,
// since it supplies the panel. An id without a table row leaves the button muted and closed to
// taps.
void WorldStageButton::SetStage(MainChapterMapPanel& panel, int stageId)
{
    mPanel = &panel;
    mStageId = stageId;
    const StoryStages::Row stage = DataManager::Stages().Find(stageId);
    const bool isOpen = stage && StoryStages::IsOpen(stageId);
    // The frontier is an open stage whose successor is still closed. The last stage of a chain has
    // a NextStageID of 0 and so is not marked as the frontier, even when it is open.
    const bool isFrontier = isOpen && stage->NextStageID != 0 && !StoryStages::IsOpen(stage->NextStageID);
    const StaticResourceManager& sprites = *StaticResourceManager::Instance();
    const bool isBoss = stage && stage->StageType == Enumerations::StageType::BOSS;
    if (stage)
    {
        mDifficultyTargetImage->SetSprite(isBoss ? sprites.BossStageSprite
                                                 : sprites.DifficultySprites[stage->Difficulty]);
        mStageTitleText->SetText(StoryStages::Number(*stage));
    }
    mStageTitleText->SetColor(Theme::ColorNamed(isOpen ? "text" : "muted"));
    if (mLockedMark)
        mLockedMark->SetActive(stage && !isOpen);
    if (mBossMark)
        mBossMark->SetActive(isBoss);
    // The dots take the open look once the player has got past this stage; at the frontier they
    // still look closed.
    for (const Ref<Image>& dot : mPathDots)
        dot->SetSprite(sprites.GetPathSprite(isOpen && !isFrontier));
    mCurrentPlayingStageFx->SetActive(isFrontier);
    mCurrentPlayingUIEffect->Owner().SetActive(isFrontier);
    mCurrentPlayingImage->Owner().SetActive(isFrontier);
    // The row needs no test here, as a frontier stage has one by definition.
    if (isFrontier)
        mCurrentPlayingImage->SetSprite(isBoss ? sprites.BossStageSpriteSelected
                                               : sprites.DifficultySpritesSelected[stage->Difficulty]);
    // OnClick reads this flag again, so it decides both the look and the effect of a tap.
    Get<Button>()->Interactable = isOpen;
}

void WorldStageButton::OnDisable()
{
    // The effects go off with the button, and in this class it takes another SetStage to light
    // them again.
    CanvasBehaviour::OnDisable();
    mCurrentPlayingStageFx->SetActive(false);
    mCurrentPlayingUIEffect->Owner().SetActive(false);
}

void WorldStageButton::OnClick()
{
    if (mPanel && Get<Button>()->Interactable)
        mPanel->OpenPrepareBattle(mStageId);
}

void WorldChapterMap::Describe(Members<WorldChapterMap>& m)
{
    m.Base<SimpleDialog>().Field(NAMED(mStageButtons)).Field(NAMED(mStageClearStar));
}

void WorldChapterMap::Refresh(const std::vector<StoryStages::Row>& stages, MainChapterMapPanel& panel,
                              const std::vector<Shared<StageClearList>>& clearRows)
{
    // The markers are made anew on each refresh, so the old ones go first or they would pile up on
    // the buttons. A marker may already be gone, hence the test.
    for (auto marker = listSoulPiece.rbegin(); marker != listSoulPiece.rend(); ++marker)
    {
        if (*marker)
            (*marker)->Owner().Destroy();
    }
    listSoulPiece.clear();

    for (int index = 0; index < TotalStageCount(); ++index)
    {
        // A map may have more buttons than the difficulty has stages: with ten buttons and eight
        // stages, the last two get id 0.
        const int stageId = index < std::ssize(stages) ? stages[index]->ID : 0;
        mStageButtons[index]->SetStage(panel, stageId);
        Object& stars = *mStageClearStar.at(index);
        const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stageId);
        const int earned = open ? open->GetStarEnableCount() : 0;
        // The stars light from the left by count: two earned light the first two, whichever
        // conditions they came from.
        for (int star = 0; star < stars.ChildCount(); ++star)
            stars.Child(star).SetActive(star < earned);

        int receivedToday = 0;
        for (const Shared<StageClearList>& row : clearRows)
        {
            // Without a row for this stage the count stays 0, which leaves the full daily limit.
            if (row->ID == stageId)
                receivedToday = row->ReceivePieceCnt;
        }
        const Ref<Object> marker = UtilManager::AssetLoadTemplate(BundleNames::ContentsLobby, "SoulPieceReward",
                                                                  mStageButtons[index]->Owner());
        if (!marker)
            continue;
        const Ref<SoulPieceReward> reward = marker->Get<SoulPieceReward>();
        reward->SetData(stageId, open != nullptr, receivedToday);
        marker->SetLocalPosition(kMarkerPlace);
        // Markers that hid themselves are kept too, so that the next refresh destroys them as
        // well.
        listSoulPiece.push_back(reward);
    }
}
