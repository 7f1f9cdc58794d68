/*
 * The story list panel is filled for one tab at a time, and its cells are then checked for order,
 * locks and what a tap opens. Each test calls Show first, which picks the tab, its first sub-tab
 * and lets two frames pass before anything is read.
 */
#include "adventure/story/PopupStory.h"
#include "adventure/storylists/StoryContentPanel.h"
#include "core/state/DataManager.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
using TabType = StoryContentPanel::TabType;

class StoryLists : public ScreenFixture
{
protected:
    // The lobby holds no story popup: the list makes its own.
    StoryLists() : ScreenFixture("new") { mPanel = Make<StoryContentPanel>("StoryContentPanel"); }

    void Show(TabType tab)
    {
        mPanel->UpdateTabs(tab);
        mPanel->SelectSubTab(0, true);
        Player.RunFrames(2);
    }

    Ref<StoryContentPanel> mPanel;
};

TEST_F(StoryLists, TheFirstChapterOpensWithTheOpeningAndLocksWhatIsNotReached)
{
    Show(TabType::MainStory);
    Shot("story-lists");
    EXPECT_EQ(Player.Read("Chapters/StoryChapterListCell/Name"), "Wickwood");
    EXPECT_TRUE(Player.IsVisible("Chapters/StoryChapterListCell/Selected"));
    EXPECT_EQ(Player.Read("Cards/StoryListCell/Title"), "Prologue") << "the opening comes first";
    EXPECT_FALSE(Player.IsVisible("Cards/StoryListCell[1]/Locked")) << "the first groups open with the first stage";
    EXPECT_FALSE(Player.IsVisible("Cards/StoryListCell[2]/Locked"));
    EXPECT_TRUE(Player.IsVisible("Cards/StoryListCell[3]/Locked")) << "its stage is not cleared";

    // The locked cell is tapped first: once the open cell has brought up the popup, its absence
    // could no longer be checked.
    Player.Tap("Cards/StoryListCell[3]");
    EXPECT_FALSE(Player.IsVisible("PopupStory"));
    Player.Tap("Cards/StoryListCell[1]");
    Player.Wait("PopupStory");
}

TEST_F(StoryLists, SideStoriesFollowTheirChapterOrder)
{
    Show(TabType::SideStory);
    const auto& cards = The<StoryScrollView>("Cards").CellData();
    // is_sorted and all_of both hold for an empty list, so without this the checks below would
    // pass on no cards at all.
    ASSERT_FALSE(cards.empty());
    EXPECT_TRUE(std::ranges::is_sorted(cards, {}, &ProtoData::StoryProto::ChapterOrder));
    EXPECT_TRUE(std::ranges::all_of(
        cards, [](const auto& card) { return card->SeasonID >= ProtoData::StoryProto::kSideStorySeason; }));
}
} // namespace
