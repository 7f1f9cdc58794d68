/*
 * Declares the star bar component and the balloon cell that it copies for each reward. The bar
 * decides every balloon's first state and hands it over through SetData; from then on the cell
 * handles its own claim and moves itself to Receive.
 */
#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/records/StageProto.h"
#include "core/state/ItemRepresentation.h"
#include "engine/scene/Object.h"

class Image;
class ItemSlot;
class Label;
class ProgressBar;

// Receive means already taken, PossibleReceive claimable now, ImPossibleReceive short of stars.
enum class ChapterClearRewardBtnType
{
    Receive,
    PossibleReceive,
    ImPossibleReceive
};

// One reward balloon on a chapter's star bar; a touch claims it once the stars suffice.
class ChapterRewardListCell : public Component
{
public:
    static void Describe(Members<ChapterRewardListCell>& m);

    void SetData(const ProtoData::ChapterClearRewardProto::ChapterClearRewardInfo& reward,
                 ChapterClearRewardBtnType state, float x, int chapter, Enumerations::StageDifficulty difficulty,
                 int index);
    void SetState(ChapterClearRewardBtnType state);
    void Claim();
    ChapterClearRewardBtnType State() const { return mRewardBtnType; }

private:
    Routine CoClaimReward();

    Ref<Label> RewardStartCount;
    Ref<ItemSlot> RewardIcon;
    Ref<Image> RewardBg;
    Ref<Object> RewardGetIcon;
    Ref<Object> RewardParticle;
    Ref<Object> RewardItemParent;
    // Starts out of reach, so a touch before SetData claims nothing.
    ChapterClearRewardBtnType mRewardBtnType = ChapterClearRewardBtnType::ImPossibleReceive;
    int mChapterId = 0;
    Enumerations::StageDifficulty mdifficulty{};
    // Counts from 0 within the reward row and travels in the claim request.
    int mIdx = 0;
    ItemRepresentation mReward;
};

// The chapter's star bar with its reward balloons.
class ChapterClearRewardButton : public Component
{
public:
    static void Describe(Members<ChapterClearRewardButton>& m);

    // The x, in the holder's local units, of the reward that needs the most stars.
    static constexpr float kBarLength = 284;

    void Setup(int chapter, Enumerations::StageDifficulty difficulty, int stars);

private:
    Ref<Label> mClearStartText;
    Ref<ProgressBar> mProgressBar;
    Ref<ChapterRewardListCell> chaptermodel;
    Ref<Object> chapterClearRewardParent;
    // The balloons of the latest Setup, kept so that the next one can destroy them.
    std::vector<Ref<ChapterRewardListCell>> listChapterRewardCell;
};
