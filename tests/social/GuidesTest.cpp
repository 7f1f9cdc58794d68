/*
 * Checks the two guides that the game offers: the in-game guide, whose pages come from a table,
 * and the web guide, whose page is chosen by its address. The first two tests compare the table
 * and the address rules directly, without entering the lobby. The others open a guide from the
 * friend window or the settings, check which page it shows, and close it again.
 */
#include "core/data/records/GuideProtos.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "shell/ShellOpeners.h"
#include "shell/notices/GuidePopup.h"
#include "social/guides/PopupInGameGuide.h"
#include "tests/support/game/LobbyFixture.h"
#include "ui/controls/TabGroup.h"

using Enumerations::WebGuideLinkType;

namespace
{
class Guides : public LobbyFixture
{
protected:
    Guides() : LobbyFixture("veteran") {}

    // Looks the popup up afresh on each call, so it gives null once the popup has been destroyed.
    static Ref<PopupInGameGuide> Guide() { return Scenes::Find<PopupInGameGuide>(true); }
};
} // namespace

TEST_F(Guides, TheGuideTableHoldsOnePageForEveryTypeInTheOrderOfTheTabs)
{
    const auto& rows = DataManager::IngameGuideProtos().Values();
    ASSERT_EQ(rows.size(), EnumValues<GAMEGUILD_TYPE>().size());
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const auto& row = *rows[index];
        // Group and left tab together must lead back to the row's own ID.
        EXPECT_EQ(PopupInGameGuide::TypeOf(row.Group, row.LeftTabIdx), static_cast<GAMEGUILD_TYPE>(row.ID)) << row.ID;
        // IDs count from 1 without gaps: the row at index 0 has ID 1.
        EXPECT_EQ(row.ID, index + 1);
        for (const int text : {static_cast<int>(row.TabNameId), row.TitleId, row.ContentsId})
            EXPECT_TRUE(StringTable::HasKey(text, SupportedLanguage::EN)) << text;
    }
    // Pairs without a page give an empty result: the first group has no tab 7, and there is no
    // group 2.
    EXPECT_FALSE(PopupInGameGuide::TypeOf(0, 7));
    EXPECT_FALSE(PopupInGameGuide::TypeOf(2, 0));
}

TEST_F(Guides, TheWebGuideNamesThePageAndPlaceOfEachType)
{
    // Each entry gives the page and the place on it; None maps to 0 and 0.
    const std::tuple<WebGuideLinkType, int, int> cases[] = {
        {WebGuideLinkType::None, 0, 0},        {WebGuideLinkType::Soul, 1, 1},    {WebGuideLinkType::Store, 1, 7},
        {WebGuideLinkType::Adventure, 2, 101}, {WebGuideLinkType::Daily, 2, 104}, {WebGuideLinkType::Clan, 2, 105},
        {WebGuideLinkType::Dispatch, 2, 107},
    };
    for (const auto& [type, page, place] : cases)
        EXPECT_EQ(GuidePopup::PageOf(type), std::pair(page, place)) << EnumName(type);
    // The language goes in as its lower-case name, followed by the pair from the table above: Clan
    // gives page 2 and place 105.
    EXPECT_EQ(GuidePopup::UrlOf("http://host/guide.html", WebGuideLinkType::Clan),
              "http://host/guide.html?type=" + Strings::ToLower(EnumName(LocalizationBase::Language())) +
                  "&page=2&pos=105");
}

// From the friend window's help button to the guide's page on friends, to another book, and closed.
TEST_F(Guides, TheInGameGuideOpensAtItsPageAndClosesForGood)
{
    EnterLobby();
    Player.Tap("Friends");
    Player.Tap("MainFriendPanel/Head/Guide");
    Player.Wait("PopupIngameGuide/Page/Title");
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->CurrentType(), GAMEGUILD_TYPE::FRIEND);
    // The table is keyed by ID, which equals the type's number.
    const auto friendPage = DataManager::IngameGuideProtos()[static_cast<uint64_t>(GAMEGUILD_TYPE::FRIEND)];
    EXPECT_EQ(Player.Read("PopupIngameGuide/Page/Title"), StringTable::GetString(friendPage->TitleId));
    Shots("guide-friends");

    Player.Tap("PopupIngameGuide/Books/Adventures");
    Player.RunFrames(2);
    // Changing the book selects a page of that book at once; the tap on a tab's text then moves
    // within it.
    EXPECT_EQ(Guide()->CurrentType(), GAMEGUILD_TYPE::ADVENTURE);
    Player.Tap(Driver::Text(StringTable::GetString(2080032)));
    EXPECT_EQ(Guide()->CurrentType(), GAMEGUILD_TYPE::DISPATCH);
    Shots("guide-dispatch");

    Player.Back();
    Player.WaitUntilGone("PopupIngameGuide/Page/Title");
    Player.RunFrames(2);
    // Closing destroys the popup rather than hiding it, while the friend window underneath stays
    // open.
    EXPECT_EQ(Guide(), nullptr) << "it is made again next time";
    EXPECT_TRUE(Player.IsVisible("MainFriendPanel/Kinds/Friends"));
}

TEST_F(Guides, TheSettingsOpenTheWebGuideOnTheSoulPage)
{
    EnterLobby();
    Player.Tap("Settings");
    Player.RunSeconds(0.5f);
    Player.Tap("HelpTab");
    Player.RunSeconds(0.3f);
    Player.RunSeconds(0.3f);
    Player.Tap("Guide");
    Player.Wait("GuidePopup/Page");
    const GuidePopup& guide = *ShellOpeners::GuidePopup();
    EXPECT_NE(guide.LastUrl().find("/pages/guide.html?type="), std::string::npos) << guide.LastUrl();
    // Page 1, place 1 is the pair for Soul.
    EXPECT_NE(guide.LastUrl().find("&page=1&pos=1"), std::string::npos) << guide.LastUrl();
    Shots("guide-web");
    Player.Back();
    Player.WaitUntilGone("GuidePopup/Page");
}

TEST_F(Guides, AWindowsTopBarOpensTheWebGuideOnItsOwnPage)
{
    EnterLobby();
    Player.Tap("Friends");
    // This button is not the one in the window's Head, which opens the in-game guide; the top
    // bar's leads to the web guide.
    Player.Tap("MainFriendPanel/TopBar/Guide");
    Player.Wait("GuidePopup/Page");
    EXPECT_NE(ShellOpeners::GuidePopup()->LastUrl().find("&page=1&pos=5"), std::string::npos);
    Player.Back();
    Player.WaitUntilGone("GuidePopup/Page");
    EXPECT_TRUE(Player.IsVisible("MainFriendPanel/Kinds/Friends"));
}
