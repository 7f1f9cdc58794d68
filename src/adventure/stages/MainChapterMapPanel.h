/*
 * Declares the chapter screen, whose public methods open it by chapter, by stage or from the saved
 * choices. They share three values, the current chapter, difficulty and stage, which Refresh sets
 * together and the chapter buttons and difficulty switch read.
 */
#pragma once

#include "adventure/stages/StoryStages.h"
#include "engine/runtime/OrderedMap.h"
#include "ui/window/ResultWindow.h"

class ChapterClearRewardButton;
class Image;
class Label;
class PrepareBattleDialog;
class WorldChapterMap;

// One chapter of the story in one difficulty, drawn as a map of its stages; a stage opens its preparation here.
class MainChapterMapPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainChapterMapPanel>& m);

    // Difficulty 4 also stands for the hardest one open in the chapter.
    void OpenChapter(int chapter, Enumerations::StageDifficulty difficulty);
    void OpenStage(int stageId);
    void OpenPrepareBattle(int stageId);
    void OpenLastStage();
    void OpenLastPlayChapter();
    void Refresh(int chapter, Enumerations::StageDifficulty difficulty);
    // Falls back to 0 when the current stage has no row. The ID passed on is that of a stage in
    // the neighbouring chapter, not a chapter number.
    void OnClickPrevChapter() { GoToChapterOf(CurrentStageRow() ? CurrentStageRow()->PrevChapterID : 0); }
    void OnClickNextChapter() { GoToChapterOf(CurrentStageRow() ? CurrentStageRow()->NextChapterID : 0); }
    void ApplyDifficulty(Enumerations::StageDifficulty difficulty);
    void PopupDifficulyMessage(Enumerations::StageDifficulty difficulty);
    bool Close();
    void OnBackButton() override;

    Ref<::PrepareBattleDialog> PrepareBattleDialog() const { return mPrepareBattleDialog; }
    int CurrentChapter() const { return mCurrentChatperID; }
    Enumerations::StageDifficulty CurrentDifficulty() const { return mCurrentDifficulty; }

private:
    void OnCreate() override;
    void Show();
    StoryStages::Row CurrentStageRow() const;
    void GoToChapterOf(int stageId);
    Routine CoChapterEventItem();
    Routine CoChapterMap(std::vector<StoryStages::Row> stages, Enumerations::StageDifficulty difficulty, int chapter,
                         Ref<WorldChapterMap> map);

    Ref<Label> mChapterNameText;
    Ref<::PrepareBattleDialog> mPrepareBattleDialog;
    Ref<ChapterClearRewardButton> mClearReward;
    Ref<Object> mObj_PrevButton;
    Ref<Object> mObj_NextButton;
    Ref<Label> mTextChapterDifficulty;
    Ref<Label> mTextChapterCnt;
    Ref<Image> mImgChapterIcon;
    Ref<Object> mChapterHolder;
    // Maps by chapter number, added by Refresh on the first visit and reused for every difficulty
    // of that chapter.
    OrderedMap<int, Ref<WorldChapterMap>> mChapters;
    int mCurrentChatperID = 0;
    // The chapter's first stage after Refresh, or the one last passed to OpenPrepareBattle; 0 when
    // the chapter has no stages.
    int mCurrentStageID = 0;
    Enumerations::StageDifficulty mCurrentDifficulty = Enumerations::StageDifficulty::Easy;
};
