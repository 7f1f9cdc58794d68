#pragma once

#include "adventure/stages/StoryStages.h"
#include "ui/window/ResultWindow.h"

class Grayscale;
class ItemSlot;
class Label;
class TabGroup;

// One chapter on the world map: its name, or a lock, and the souls whose pieces the player can farm there.
class WorldChapterButton : public CanvasBehaviour
{
public:
    struct CardDropInfo
    {
        StoryStages::Row Stage;
        int SoulId = 0;
    };

    static void Describe(Members<WorldChapterButton>& m);

    void SetInteractable(bool isOpen);
    // The stars earned in the chapter out of those it offers, in the difficulty shown.
    void ShowProgress(int stars, int most);
    // Every stage of the chapter, of any difficulty; only the open ones count.
    void ShowAvailableCard(const std::vector<StoryStages::Row>& stages);
    void OnClickCardButton(int index);

    int ChapterNumber = 0;

private:
    Ref<Object> mLockIcon;
    Ref<Object> mChapterName;
    Ref<Label> mChapterNameText;
    Ref<Label> mProgressText;
    std::vector<Ref<ItemSlot>> mCardDropSlots;
    std::vector<CardDropInfo> mDropInfos;
};

// A difficulty tab: open once a stage of that difficulty is, with the count of its open stages.
class StageDifficultyToggle : public Component
{
public:
    enum class ButtonState
    {
        Open,
        Lock
    };

    static void Describe(Members<StageDifficultyToggle>& m);

    void SetClickable(bool clickable, int current, int max);
    bool IsLocked() const { return m_eStateBtn == ButtonState::Lock; }

private:
    Ref<Object> m_objLockImg;
    Ref<Label> mClearCountText;
    ButtonState m_eStateBtn = ButtonState::Open;
};

// The whole story as a map of chapters, in one of four difficulties.
class MainWorldMapPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainWorldMapPanel>& m);

    WindowResult<> Open();
    // Explains why a closed difficulty is closed, and keeps the shown one.
    void ApplyDifficulty(Enumerations::StageDifficulty difficulty);
    void OnBackButton() override { CloseWindow(); }
    // Hides it, whether or not it is on the window stack.
    bool Close();
    Enumerations::StageDifficulty CurrentDifficulty() const { return mCurrentDifficult; }

private:
    void OnCreate() override;
    void OnDifficultyTab(int index);
    void MoveToChapter(int chapter);
    void OpenRaid();
    void SetChapterImg();
    static void PopupDifficulyMessage(Enumerations::StageDifficulty difficulty);
    Routine CheckRaidBtn();

    std::vector<Ref<WorldChapterButton>> mChapterButtons;
    Ref<TabGroup> mDifficultyTabs;
    std::vector<Ref<StageDifficultyToggle>> mDifficultyButtonList;
    // Covers the map until the last chapter opens.
    Ref<Object> BackGround;
    Ref<Grayscale> RaidGrayScale;
    Ref<Object> RaidBtnEffect;
    Enumerations::StageDifficulty mCurrentDifficult = Enumerations::StageDifficulty::Easy;
};
