/*
 * Runs the screen that shows one story chapter in one difficulty as a map of stages. The ways in
 * settle on a chapter, difficulty or stage and lead to Refresh, which swaps the map, records what
 * is shown and starts two server requests; the stage marks are drawn when the second one is
 * answered. The recorded chapter, difficulty and stage steer the chapter buttons and the
 * difficulty switch, while the game save keeps the last choices for reopening. Refresh closes the
 * preparation dialog, so a stage's dialog has to be opened after it.
 */
#include "adventure/stages/MainChapterMapPanel.h"

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/ChapterClearRewardButton.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "adventure/stages/WorldChapterMap.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "ui/overlays/ToastManager.h"
#include "ui/window/WindowManager.h"

using Enumerations::StageDifficulty;

REGISTER_COMPONENT(MainChapterMapPanel);

// The three Optional widgets may be absent, so CoChapterMap tests each one before use; the Field
// members are used without a test.
void MainChapterMapPanel::Describe(Members<MainChapterMapPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mChapterNameText)).Field(NAMED(mPrepareBattleDialog)).Field(NAMED(mClearReward));
    m.Field(NAMED(mObj_PrevButton)).Field(NAMED(mObj_NextButton)).Optional(NAMED(mTextChapterDifficulty));
    m.Optional(NAMED(mTextChapterCnt)).Optional(NAMED(mImgChapterIcon)).Field(NAMED(mChapterHolder));
    m.Action(NAMED(OnClickPrevChapter)).Action(NAMED(OnClickNextChapter));
}

void MainChapterMapPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    OnToRoot = [this] { return Close(); };
}

void MainChapterMapPanel::Show()
{
    if (!WindowManager::Instance()->IsTracked(*this))
        OpenWindow();
    OnToRoot = [this] { return Close(); };
}

void MainChapterMapPanel::OpenChapter(int chapter, StageDifficulty difficulty)
{
    Show();
    GameSaveData& save = GameInstance::GameSave();
    if (save.LastPlayChapterIndex != chapter || save.LastPlayChapterDifficulty != difficulty)
    {
        save.LastPlayChapterIndex = chapter;
        save.LastPlayChapterDifficulty = difficulty;
    }
    // The save above keeps the difficulty as it was asked for. A saved Hell is therefore resolved
    // again on the next OpenLastPlayChapter, against whatever is open by then.
    if (difficulty == StageDifficulty::Hell)
        difficulty = StoryStages::HighestOpen(chapter);
    Refresh(chapter, difficulty);
}

// Leaves the game save alone; callers that want the choice remembered write it themselves.
void MainChapterMapPanel::Refresh(int chapter, StageDifficulty difficulty)
{
    mChapterNameText->SetText(StoryStages::ChapterName(chapter));
    // Loaded maps are kept for later visits, so they are all closed before the wanted one opens;
    // otherwise two chapters could show at once.
    for (const auto& [number, map] : mChapters)
        map->Close();
    if (!mChapters.contains(chapter))
    {
        const Ref<Object> loaded = UtilManager::AssetLoadTemplate(BundleNames::ContentsStage,
                                                                  Format("ChapterMap{0:D2}", chapter), mChapterHolder);
        // Leaving here keeps the recorded chapter, difficulty and stage as they were, and since
        // nothing enters mChapters the next Refresh tries the load again.
        if (!loaded)
            return;
        // The holder's last three children stay drawn above the map.
        loaded->SetSiblingIndex(std::max(0, mChapterHolder->ChildCount() - 4));
        mChapters[chapter] = loaded->Get<WorldChapterMap>();
    }
    const Ref<WorldChapterMap> map = mChapters.at(chapter);
    map->Open();

    const std::vector<StoryStages::Row> stages = StoryStages::Of(chapter, difficulty);
    // The first stage carries the links to the neighbouring chapters. Without stages the current
    // stage becomes 0 and both chapter buttons are hidden.
    const StoryStages::Row first = stages.empty() ? nullptr : stages.front();
    mCurrentStageID = first ? first->ID : 0;
    // A neighbour is offered only when the player has opened its stage and the table marks it
    // unlocked; a null row, from a link that finds no stage, counts as closed.
    const auto isOpenAndReleased = [](const StoryStages::Row& stage) {
        return stage && StoryStages::IsOpen(stage->ID) && stage->LockType == Enumerations::ProtoLockType::Unlocked;
    };
    mObj_PrevButton->SetActive(first && first->PrevChapterID != 0 && isOpenAndReleased(first->PrevChapter()));
    mObj_NextButton->SetActive(first && first->NextChapterID != 0 && isOpenAndReleased(first->NextChapter()));
    mCurrentDifficulty = difficulty;
    mCurrentChatperID = chapter;
    mClearReward->Setup(chapter, difficulty, StoryStages::StarsEarned(chapter, difficulty));

    Start(CoChapterEventItem());
    Start(CoChapterMap(stages, difficulty, chapter, map));
    mPrepareBattleDialog->Close();
}

Routine MainChapterMapPanel::CoChapterEventItem()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestDropLimitInfo{}, {.Background = true});
    co_await request;
    if (request.IsSucceeded() && request.Result().DropLimitItem)
        request.Result().Apply();
}

// Takes its parameters by value because they are used after the wait, when the locals of Refresh
// are gone. The map is tested again after the wait too, and a failed request leaves the map and
// the labels as they were.
Routine MainChapterMapPanel::CoChapterMap(std::vector<StoryStages::Row> stages, StageDifficulty difficulty, int chapter,
                                          Ref<WorldChapterMap> map)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::RequestStageClear{.mChapter = chapter, .mDifficulty = static_cast<int>(difficulty)});
    co_await request;
    if (!request.IsSucceeded() || !map)
        co_return;
    const auto& rows = request.Result().StageSoulPiece;
    map->Refresh(stages, *this, rows);

    if (mTextChapterDifficulty)
        mTextChapterDifficulty->SetTextId(StringConstants::STAGE_DIFFICULTIES.at(difficulty));
    if (mImgChapterIcon)
        mImgChapterIcon->SetSprite(StoryStages::DifficultyIcon(difficulty));
    if (mTextChapterCnt)
    {
        // The cleared count comes from the reply and the total from the map: 7 cleared rows on a
        // map of 10 stages give "7 / 10".
        const auto cleared = std::ranges::count_if(rows, [](const auto& row) { return row->IsCleared; });
        mTextChapterCnt->SetText(Format("{0} / {1}", cleared, map->TotalStageCount()));
    }
}

// The stage becomes the current one even when only the toast appears, but it is saved as last
// played only once it has a row and is not locked.
void MainChapterMapPanel::OpenPrepareBattle(int stageId)
{
    mCurrentStageID = stageId;
    mPrepareBattleDialog->Close();
    const StoryStages::Row stage = DataManager::Stages().Find(stageId);
    if (!stage || stage->LockType == Enumerations::ProtoLockType::Locked)
        return ToastManager::Show(StringConstants::PROTO_LOCKED_CONTENTS);
    GameInstance::GameSave().LastPlayedStageID = stageId;
    mPrepareBattleDialog->Open(stageId, false);
}

// An ID without a row does nothing, not even show the panel.
void MainChapterMapPanel::OpenStage(int stageId)
{
    const StoryStages::Row stage = DataManager::Stages().Find(stageId);
    if (!stage)
        return;
    Show();
    Refresh(stage->Chapter, stage->Difficulty);
    OpenPrepareBattle(stageId);
}

// Prefers the saved stage while it is still open. Otherwise it picks, among the open dungeon and
// boss stages, the furthest one of the hardest difficulty, and does nothing if there is none.
void MainChapterMapPanel::OpenLastStage()
{
    const int saved = GameInstance::GameSave().LastPlayedStageID;
    if (saved != 0 && StoryStages::IsOpen(saved))
        return OpenStage(saved);

    std::vector<StoryStages::Row> open;
    for (const auto& [id, record] : DataManager::UserData()->OpenStages)
    {
        const StoryStages::Row stage = DataManager::Stages().Find(id);
        using Enumerations::StageType;
        if (stage && (stage->StageType == StageType::DUNGEON || stage->StageType == StageType::BOSS))
            open.push_back(stage);
    }
    // std::ranges::max needs at least one element, so an empty list must stop here.
    if (open.empty())
        return;
    const StageDifficulty hardest = std::ranges::max(open, {}, &ProtoData::StageProto::Difficulty)->Difficulty;
    std::erase_if(open, [&](const auto& stage) { return stage->Difficulty != hardest; });
    // Pairs compare by chapter first and by stage second, so chapter 2 stage 1 beats chapter 1
    // stage 9.
    const auto last =
        std::ranges::max(open, {}, [](const auto& stage) { return std::pair(stage->Chapter, stage->Stage); });
    OpenStage(last->ID);
}

void MainChapterMapPanel::OpenLastPlayChapter()
{
    const GameSaveData& save = GameInstance::GameSave();
    OpenChapter(save.LastPlayChapterIndex, save.LastPlayChapterDifficulty);
}

StoryStages::Row MainChapterMapPanel::CurrentStageRow() const
{
    return DataManager::Stages().Find(mCurrentStageID);
}

// Neighbour links name a stage, and its row supplies both the chapter and the difficulty to show.
// An unknown ID, or a target already on show, does nothing and so sends no request.
void MainChapterMapPanel::GoToChapterOf(int stageId)
{
    const StoryStages::Row target = DataManager::Stages().Find(stageId);
    if (!target || (target->Chapter == mCurrentChatperID && target->Difficulty == mCurrentDifficulty))
        return;
    Refresh(target->Chapter, target->Difficulty);
    GameInstance::GameSave().LastPlayChapterIndex = target->Chapter;
    GameInstance::GameSave().LastPlayChapterDifficulty = target->Difficulty;
}

// Switches the shown chapter only when the difficulty differs, and does not change the remembered
// one in the save.
void MainChapterMapPanel::ApplyDifficulty(StageDifficulty difficulty)
{
    if (difficulty != mCurrentDifficulty)
        Refresh(mCurrentChatperID, difficulty);
}

void MainChapterMapPanel::PopupDifficulyMessage(StageDifficulty difficulty)
{
    const auto stages = DataManager::Stages().Values();
    const auto first = std::ranges::find_if(stages, [&](const auto& stage) {
        return stage->Chapter == mCurrentChatperID && stage->Difficulty == difficulty;
    });
    if (first == stages.end())
        return;
    // The stage before the first one of this difficulty is the one the toast tells the player to
    // clear; without such a stage no message appears.
    const StoryStages::Row previous = (*first)->PrevStage();
    if (!previous)
        return;
    if (DataManager::HardDifficult == 0 && difficulty == StageDifficulty::Hard)
        return ToastManager::Show(StringConstants::TOAST_CHAPTER_UPDATE_CONTENTS);
    ToastManager::Show(StoryStages::ClearFirstText(previous));
}

// Goes back one step at a time: an open preparation dialog gives way to the refreshed chapter, and
// only the next press leaves for the world map.
void MainChapterMapPanel::OnBackButton()
{
    if (mPrepareBattleDialog->IsCanvasActive())
    {
        mPrepareBattleDialog->Close();
        return Refresh(mCurrentChatperID, mCurrentDifficulty);
    }
    Close();
    UntrackWindow();
    const Ref<MainWorldMapPanel> worldMap = AdventureOpeners::MainWorldMapPanel();
    worldMap->Open();
    // Has to follow Open, which itself switches the world map to Easy.
    worldMap->ApplyDifficulty(mCurrentDifficulty);
}

// Hides the panel and its maps but leaves window tracking alone, which is why OnBackButton calls
// UntrackWindow itself.
bool MainChapterMapPanel::Close()
{
    mPrepareBattleDialog->Close();
    for (const auto& [number, map] : mChapters)
        map->Close();
    SetCanvasVisible(false);
    return true;
}
