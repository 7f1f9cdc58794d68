/*
 * Shows the story as chapter buttons under difficulty tabs and leads from there to the chapter
 * screen or the raids. Open counts the open stages of each difficulty to lock or unlock the tabs,
 * then applies Easy, and that order matters because ApplyDifficulty reads the locks. Each accepted
 * difficulty redraws the chapter buttons through SetChapterImg, which hands every button its lock
 * state, its stars and the stages that may drop soul pieces. The raid button is settled
 * separately, once a background request is answered.
 */
#include "adventure/stages/MainWorldMapPanel.h"

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ItemDropProto.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/RaidMessages.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/widgets/Grayscale.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

using Enumerations::StageDifficulty;

REGISTER_COMPONENT(WorldChapterButton);
REGISTER_COMPONENT(StageDifficultyToggle);
REGISTER_COMPONENT(MainWorldMapPanel);

namespace
{
// A stage has three star conditions.
constexpr int kStarsPerStage = 3;

bool IsReleasedStory(const ProtoData::StageProto& stage)
{
    return StoryStages::IsStory(stage) && stage.LockType == Enumerations::ProtoLockType::Unlocked;
}

// Tabs count from 0 and difficulties from 1, so tab 2 is difficulty 3; ApplyDifficulty subtracts
// the 1 again.
StageDifficulty DifficultyAt(int tabIndex)
{
    return static_cast<StageDifficulty>(tabIndex + 1);
}
} // namespace

void WorldChapterButton::Describe(Members<WorldChapterButton>& m)
{
    m.Field(NAMED(ChapterNumber)).Field(NAMED(mLockIcon)).Field(NAMED(mChapterName)).Field(NAMED(mChapterNameText));
    m.Field(NAMED(mCardDropSlots)).Optional(NAMED(mProgressText)).Action(NAMED(OnClickCardButton));
}

// The name is written even for a locked chapter, but its object is hidden and the lock takes its
// place.
void WorldChapterButton::SetInteractable(bool isOpen)
{
    Get<Button>()->Interactable = isOpen;
    mLockIcon->SetActive(!isOpen);
    mChapterName->SetActive(isOpen);
    mChapterNameText->SetText(StoryStages::ChapterName(ChapterNumber));
}

void WorldChapterButton::ShowProgress(int stars, int most)
{
    if (mProgressText)
        mProgressText->SetText(fmt::format("{}/{}", stars, most));
}

void WorldChapterButton::ShowAvailableCard(const std::vector<StoryStages::Row>& stages)
{
    // By soul, in the order first found; a later stage replaces the one recorded.
    std::vector<CardDropInfo> found;
    const ProtoData::ItemDropProtoSet& drops = DataManager::AdventureItemDrops();
    for (const StoryStages::Row& stage : stages)
    {
        // Closed stages are skipped here, so the caller may pass a chapter's whole list.
        if (!StoryStages::IsOpen(stage->ID) || !drops.HasGroup(stage->DropGroupID))
            continue;
        for (const auto& drop : drops.GetWithGroupID(stage->DropGroupID))
        {
            if (drop->DropRate <= 0 || drop->eMain_Type != Enumerations::RewardType::CARD_PIECE)
                continue;
            // If stages 101 and 102 both drop soul 7, the soul keeps a single slot and a click on
            // it leads to 102.
            const auto same = std::ranges::find(found, drop->ItemID, &CardDropInfo::SoulId);
            if (same != found.end())
                same->Stage = stage;
            else
                found.push_back({stage, drop->ItemID});
        }
    }
    mDropInfos = std::move(found);
    for (int index = 0; index < std::ssize(mCardDropSlots); ++index)
    {
        const bool shows = index < std::ssize(mDropInfos);
        // The slot's parent object is switched, so an unused slot disappears together with what
        // surrounds it. Souls beyond the number of slots stay in mDropInfos but are not drawn.
        mCardDropSlots[index]->Owner().Parent()->SetActive(shows);
        if (shows)
            mCardDropSlots[index]->SetupCardPiece(mDropInfos[index].SoulId, 0);
    }
}

// The index is a slot position, which matches the same position in mDropInfos. An index outside
// the list, or a stage that is not open, does nothing.
void WorldChapterButton::OnClickCardButton(int index)
{
    if (index < 0 || index >= std::ssize(mDropInfos) || !StoryStages::IsOpen(mDropInfos[index].Stage->ID))
        return;
    AdventureOpeners::ChapterMapPanel()->OpenStage(mDropInfos[index].Stage->ID);
}

void StageDifficultyToggle::Describe(Members<StageDifficultyToggle>& m)
{
    m.Field(NAMED(m_objLockImg)).Field(NAMED(mClearCountText));
}

// Sets the state that IsLocked reports along with its look, so the two must change together here.
void StageDifficultyToggle::SetClickable(bool clickable, int current, int max)
{
    m_eStateBtn = clickable ? ButtonState::Open : ButtonState::Lock;
    mClearCountText->SetText(Format("{0}/{1}", current, max));
    m_objLockImg->SetActive(!clickable);
}

void MainWorldMapPanel::Describe(Members<MainWorldMapPanel>& m)
{
    m.Base<WindowBase>()
        .Field(NAMED(mChapterButtons))
        .Field(NAMED(mDifficultyTabs))
        .Field(NAMED(mDifficultyButtonList));
    m.Optional(NAMED(BackGround)).Optional(NAMED(RaidGrayScale)).Optional(NAMED(RaidBtnEffect));
    m.Action(NAMED(OnDifficultyTab)).Action(NAMED(MoveToChapter)).Action(NAMED(OpenRaid));
}

void MainWorldMapPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    OnToRoot = [this] { return Close(); };
}

// CloseWindow applies only to a tracked window; hiding the canvas afterwards covers the untracked
// case as well.
bool MainWorldMapPanel::Close()
{
    if (WindowManager::Instance()->IsTracked(*this))
        CloseWindow();
    SetCanvasVisible(false);
    return true;
}

// Gives back the result of the newly opened window, or a default one when the panel was already
// tracked, so that it is not opened twice.
WindowResult<> MainWorldMapPanel::Open()
{
    std::map<StageDifficulty, std::pair<int, int>> openOfReleased;
    for (const auto& stage : DataManager::Stages().Values())
    {
        if (!IsReleasedStory(*stage))
            continue;
        // The first stage of a difficulty creates its pair at zero. With 30 released stages of
        // which 12 are open, the tab becomes clickable and reads "12/30"; with none open it is
        // locked and reads "0/30".
        auto& [open, released] = openOfReleased[stage->Difficulty];
        ++released;
        open += StoryStages::IsOpen(stage->ID) ? 1 : 0;
    }
    for (const auto& [difficulty, counts] : openOfReleased)
    {
        const int index = static_cast<int>(difficulty) - 1;
        if (index >= 0 && index < std::ssize(mDifficultyButtonList))
            mDifficultyButtonList[index]->SetClickable(counts.first > 0, counts.first, counts.second);
    }
    // Only reports open stages that have no row in the stage table; nothing is removed from the
    // user data.
    for (const auto& [id, open] : DataManager::UserData()->OpenStages)
    {
        if (!DataManager::Stages().Find(id))
            Debug::Log(Format("proto table does not have the stage : {0}", id));
    }

    const WindowResult<> result = WindowManager::Instance()->IsTracked(*this) ? WindowResult<>() : OpenWindow();
    OnToRoot = [this] { return Close(); };
    ApplyDifficulty(StageDifficulty::Easy);
    Start(CheckRaidBtn());
    return result;
}

void MainWorldMapPanel::OnDifficultyTab(int index)
{
    ApplyDifficulty(DifficultyAt(index));
}

void MainWorldMapPanel::ApplyDifficulty(StageDifficulty difficulty)
{
    const int index = static_cast<int>(difficulty) - 1;
    if (index < 0 || index >= std::ssize(mDifficultyButtonList))
        return;
    if (mDifficultyButtonList[index]->IsLocked())
    {
        PopupDifficulyMessage(difficulty);
        // The tab group is put back on the shown difficulty. The variant without a callback keeps
        // this from coming back in through OnDifficultyTab.
        mDifficultyTabs->SelectTabWithoutCallback(static_cast<int>(mCurrentDifficult) - 1);
        return;
    }
    mCurrentDifficult = difficulty;
    mDifficultyTabs->SelectTabWithoutCallback(index);
    SetChapterImg();
}

// Gathers everything in one pass over the stage table, then fills the buttons. Whether a chapter
// is open depends on the shown difficulty alone, while chapterStages holds its stages of all
// difficulties for the soul slots.
void MainWorldMapPanel::SetChapterImg()
{
    std::map<int, std::vector<StoryStages::Row>> chapterStages;
    std::set<int> openChapters;
    // The last chapter is that of the last released boss that leads to no further chapter.
    int finalChapter = 0;
    for (const auto& stage : DataManager::Stages().Values())
    {
        if (stage->LockType == Enumerations::ProtoLockType::Unlocked && stage->NextChapterID == 0 &&
            stage->StageType == Enumerations::StageType::BOSS)
            finalChapter = stage->Chapter;
        if (!StoryStages::IsStory(*stage))
            continue;
        chapterStages[stage->Chapter].push_back(stage);
        if (stage->Difficulty == mCurrentDifficult && StoryStages::IsOpen(stage->ID))
            openChapters.insert(stage->Chapter);
    }
    bool isFinalOpen = false;
    for (const Ref<WorldChapterButton>& button : mChapterButtons)
    {
        const bool isOpen = openChapters.contains(button->ChapterNumber);
        isFinalOpen |= isOpen && button->ChapterNumber == finalChapter;
        button->SetInteractable(isOpen);
        // The most stars are three for each stage of the chapter in this difficulty, so 10 stages
        // give 30.
        button->ShowProgress(StoryStages::StarsEarned(button->ChapterNumber, mCurrentDifficult),
                             kStarsPerStage * std::ssize(StoryStages::Of(button->ChapterNumber, mCurrentDifficult)));
        // A chapter closed in this difficulty gets an empty list, which hides all its soul slots
        // even if it has open stages in another difficulty.
        button->ShowAvailableCard(isOpen ? ValueOr(chapterStages, button->ChapterNumber)
                                         : std::vector<StoryStages::Row>());
    }
    if (BackGround)
        BackGround->SetActive(!isFinalOpen);
}

// Static, since the message depends only on the stage table. A difficulty without a single
// released story stage is announced as coming with an update; otherwise the toast names what opens
// it.
void MainWorldMapPanel::PopupDifficulyMessage(StageDifficulty difficulty)
{
    const auto stages = DataManager::Stages().Values();
    const auto first = std::ranges::find_if(stages, [&](const auto& stage) { return stage->Difficulty == difficulty; });
    const bool isReleased = std::ranges::any_of(
        stages, [&](const auto& stage) { return stage->Difficulty == difficulty && IsReleasedStory(*stage); });
    if (!isReleased)
        return ToastManager::Show(StringConstants::TOAST_CHAPTER_UPDATE_CONTENTS);
    if (first == stages.end())
        return;
    // The first stage of a difficulty that chains to no earlier one says which stage opens it.
    const StoryStages::Row previous = (*first)->PrevStage();
    ToastManager::Show(previous ? StoryStages::ClearFirstText(previous) : StoryStages::UnlockConditionText(**first));
}

// The shown difficulty goes along; OpenChapter turns Hell into the hardest one open in that
// chapter.
void MainWorldMapPanel::MoveToChapter(int chapter)
{
    AdventureOpeners::ChapterMapPanel()->OpenChapter(chapter, mCurrentDifficult);
}

void MainWorldMapPanel::OpenRaid()
{
    Navigation::Goto(Enumerations::MainPanelType::FriendRaid);
}

// A failed request leaves the raid button as it was. Otherwise the effect shows while the list has
// raids and the button is grey while it is empty; either widget may be absent.
Routine MainWorldMapPanel::CheckRaidBtn()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const bool hasRaids = !request.Result().FriendRaidInfos.empty();
    if (RaidBtnEffect)
        RaidBtnEffect->SetActive(hasRaids);
    if (RaidGrayScale)
        RaidGrayScale->Set(!hasRaids);
}
