/*
 * Lists the story's chapters and the episodes of the chosen one, and plays the episode that is
 * tapped. UpdateTabs fills the chapter list for a tab, OnClickCell turns the chosen chapter into
 * cards, and OnClickCard finds the tapped cell and passes it to OnClickWatch. The chosen tab and
 * chapter are kept in fields that these steps share, so a tab has to be set before a chapter is
 * picked. The opening film travels among the cards as a made-up row, told apart by its Opening
 * data.
 */
#include "adventure/storylists/StoryContentPanel.h"

#include "adventure/story/PopupStory.h"
#include "battle/story/StoryScreens.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "ui/images/ImageLoading.h"

using ProtoData::StoryProto;
using Story = Shared<StoryProto>;

REGISTER_COMPONENT(StoryScrollView);
REGISTER_COMPONENT(StoryChapterListCell);
REGISTER_COMPONENT(StoryThumNailCell);
REGISTER_COMPONENT(StoryListCell);
REGISTER_COMPONENT(StoryContentPanel);

namespace
{
constexpr const char* kStoryBundle = "story";
constexpr const char* kOpeningPicture = "opening";
// These two groups open with the first stage.
constexpr int kFirstGroups = 2;
constexpr int kOpeningChapter = 1;

// Tells whether the player may watch a story. Apart from the first groups, a story opens when a
// stage linked to its group has been cleared; having that stage merely open is not enough.
bool IsReached(const StoryProto& story)
{
    for (const auto& [id, open] : DataManager::UserData()->OpenStages)
    {
        // Tested inside the loop on purpose: groups 1 and 2 need some open stage, and a player
        // with none has reached nothing.
        if (story.GroupID <= kFirstGroups)
            return true;
        const auto stage = DataManager::Stages().Find(id);
        if (open->IsCleared && stage && stage->StoryLink == story.GroupID)
            return true;
    }
    return false;
}
} // namespace

void StoryChapterListCell::Describe(Members<StoryChapterListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_Name)).Field(NAMED(mObj_Selected));
}

void StoryChapterListCell::UpdateContent(const Story& item)
{
    mText_Name->SetText(StringTable::GetString(item->ChapterName));
}

void StoryChapterListCell::OnSelectionUpdate(int selected)
{
    // The number comes from the panel's IsSelectedFunc, which gives 1 for the chosen chapter and 0
    // for the others.
    mObj_Selected->SetActive(selected == 1);
}

void StoryThumNailCell::Describe(Members<StoryThumNailCell>& m)
{
    m.Field(NAMED(ImgthumNail));
}

void StoryListCell::Describe(Members<StoryListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_BG)).Field(NAMED(mText_Name)).Field(NAMED(mObj_Disable));
    m.Field(NAMED(mObj_thumbNailParent)).Field(NAMED(ObjModelThumNail));
}

// Brings the number of thumbnails to that of the faces, reusing those already there. Going from
// three faces to one destroys two from the end and loads a new picture into the first.
void StoryListCell::SetThumbnails(const std::vector<std::string>& faces)
{
    while (listThumNail.size() < faces.size())
    {
        // The model is kept inactive by UpdateContent, so a copy has to be switched on.
        const Ref<StoryThumNailCell> thumbnail = Instantiate(*ObjModelThumNail, mObj_thumbNailParent);
        thumbnail->Owner().SetActive(true);
        listThumNail.push_back(thumbnail);
    }
    while (listThumNail.size() > faces.size())
    {
        listThumNail.back()->Owner().Destroy();
        listThumNail.pop_back();
    }
    for (size_t index = 0; index < faces.size(); ++index)
        InterfaceExtensionMethods::LoadImageAsync(this, listThumNail[index]->ImgthumNail, BundleNames::Face_Box(),
                                                  faces[index]);
}

void StoryListCell::UpdateContent(const Story& item)
{
    mCurrentData = item;
    ObjModelThumNail->Owner().SetActive(false);
    // The opening has no faces and is not locked, and its picture comes from another bundle, so it
    // is finished here without asking IsReached.
    if (item->Opening)
    {
        SetThumbnails({});
        mObj_Disable->SetActive(false);
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_BG, kStoryBundle, item->Opening->ResourcesPath);
        mText_Name->SetTextId(StringConstants::STORY_OPENING);
        return;
    }
    if (!item->TitleSoulsPath.empty())
        SetThumbnails(item->TitleSoulsPath);
    mObj_Disable->SetActive(!IsReached(*item));
    // A name id of 0 means the episode has no name, and the label is blanked to clear what the
    // cell showed before.
    mText_Name->SetText(item->Order_name != 0 ? StringTable::GetString(item->Order_name) : std::string());
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_BG, BundleNames::Interface_BG, item->ButtonResourcePath);
}

void StoryContentPanel::Describe(Members<StoryContentPanel>& m)
{
    m.Field(NAMED(storyScrollView))
        .Field(NAMED(chapterScrollView))
        .Action(NAMED(OnClickCell))
        .Action(NAMED(OnClickCard));
}

void StoryContentPanel::OnCreate()
{
    // The list asks this for its rows, so a change of lastSelectedChapter shows once
    // UpdateSelection has run.
    chapterScrollView->IsSelectedFunc = [this](const Story& row) { return row == lastSelectedChapter ? 1 : 0; };
}

void StoryContentPanel::UpdateTabs(TabType tab)
{
    curTapType = tab;
    const auto& stories = DataManager::Stories();
    chapterScrollView->SetCellData(tab == TabType::MainStory ? stories.ChapterDictionary().Values()
                                                             : stories.SideChapterDictionary().Values());
    chapterScrollView->UpdateCells();
}

void StoryContentPanel::OnClickCell(int index)
{
    const auto& chapters = chapterScrollView->CellData();
    // Also covers an empty list, where no index is valid.
    if (index < 0 || index >= std::ssize(chapters))
        return;
    // Set before UpdateSelection, which reads it through IsSelectedFunc.
    lastSelectedChapter = chapters[index];
    chapterScrollView->UpdateSelection();

    const auto& stories = DataManager::Stories();
    std::vector<Story> cards;
    if (curTapType == TabType::MainStory)
    {
        cards = stories.GetWatchChapterDicWithChapterID(lastSelectedChapter->Chapter).Values();
        if (lastSelectedChapter->Chapter == kOpeningChapter)
        {
            // The opening has no row in the story table, so one is made for the first main
            // chapter. It has no group to play; OnClickWatch goes by its Opening data instead.
            auto opening = MakeShared<StoryProto>();
            opening->Chapter = kOpeningChapter;
            opening->Opening = MakeShared<StoryProto::OpeningData>(StoryProto::OpeningData{kOpeningPicture});
            cards.push_back(opening);
        }
        // Brings the opening, added at the end, to the front and leaves the rest in order: A, B,
        // opening becomes opening, A, B.
        std::ranges::stable_partition(cards, [](const Story& card) { return card->Opening != nullptr; });
    }
    else
    {
        cards = stories.GetSideChapterDicWithChapterID(lastSelectedChapter->Chapter).Values();
        // Side stories go by ChapterOrder, and those with equal values keep the order they came
        // in.
        std::ranges::stable_sort(cards, {}, &StoryProto::ChapterOrder);
    }
    storyScrollView->SetCellData(std::move(cards));
}

void StoryContentPanel::OnClickCard(int index)
{
    // Cells are reused while scrolling, so a cell's place among the objects says nothing about its
    // row. The match goes by DataIndex, and an index that no cell holds does nothing.
    for (const Ref<Recycling::RecyclingCell>& cell : storyScrollView->CellObjects())
    {
        if (cell->DataIndex == index)
            return OnClickWatch(*cell->Get<StoryListCell>());
    }
}

void StoryContentPanel::OnClickWatch(StoryListCell& cell)
{
    if (cell.IsLocked() || !cell.CurrentData())
        return;
    // The opening runs as a routine of this panel, under the panel's parent; other cards go to the
    // popup by their group.
    if (cell.CurrentData()->Opening)
        Start(StoryScreens::OpeningOpener(Owner().Parent()));
    else
        PopupStory::Instance()->Open(cell.CurrentData()->GroupID);
}
