#pragma once

#include "adventure/stages/StoryStages.h"
#include "ui/window/CanvasBehaviour.h"
#include "ui/window/DialogBase.h"

class Image;
class Label;
class Shine;
class MainChapterMapPanel;
struct StageClearList;

// The marker of the soul whose card pieces a stage drops, with what is left of today's limit.
class SoulPieceReward : public Component
{
public:
    static void Describe(Members<SoulPieceReward>& m);

    void SetData(int stageId, bool isOpen, int receivedToday);

private:
    Ref<Image> mImageCharacter;
    Ref<Label> mTextSoulpieceCnt;
    Ref<Object> mObjVipNor;
    Ref<Object> mObjVipPremium;
    Ref<Object> mObjVipBoth;
    Ref<Object> mObjLock;
    Ref<Object> mEndObj;
};

// One stage on a chapter's map.
class WorldStageButton : public CanvasBehaviour
{
public:
    static void Describe(Members<WorldStageButton>& m);

    void SetStage(MainChapterMapPanel& panel, int stageId);
    // Its only action: a closed stage's button takes no taps.
    void OnClick();

private:
    void OnDisable() override;

    Ref<Label> mStageTitleText;
    // The frontier stage's effect, highlight and shine.
    Ref<Object> mCurrentPlayingStageFx;
    Ref<Image> mCurrentPlayingImage;
    Ref<Shine> mCurrentPlayingUIEffect;
    Ref<Image> mDifficultyTargetImage;
    Ref<Object> mBossMark;
    Ref<Object> mLockedMark;
    std::vector<Ref<Image>> mPathDots;
    Ref<MainChapterMapPanel> mPanel;
    int mStageId = 0;
};

// The map of one chapter, which serves its every difficulty: one button per story stage, in stage order, and beside
// each a holder of three stars.
class WorldChapterMap : public SimpleDialog
{
public:
    static void Describe(Members<WorldChapterMap>& m);

    void Refresh(const std::vector<StoryStages::Row>& stages, MainChapterMapPanel& panel,
                 const std::vector<Shared<StageClearList>>& clearRows);
    int TotalStageCount() const { return static_cast<int>(mStageButtons.size()); }

private:
    std::vector<Ref<WorldStageButton>> mStageButtons;
    std::vector<Ref<Object>> mStageClearStar;
    std::vector<Ref<SoulPieceReward>> listSoulPiece;
};
