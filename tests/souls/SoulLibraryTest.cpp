/*
 * Drives the soul library through the lobby's interface as the "veteran" account and compares what
 * the screen shows with the user data and with the review board the server returns. The tests
 * share a fixture that finds a soul of the wanted kind, opens the library and then opens that
 * soul's detail. Where a test changes piece counts or new marks, it does so before the library
 * opens, so that the cards are shown from the changed values. The sort order and the one-page
 * popup are tested directly, without going through the library panel.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Theme.h"
#include "net/NetworkManager.h"
#include "net/messages/RatingMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/library/LibraryDetailTabBoard.h"
#include "souls/library/LibraryDropInfoPopup.h"
#include "souls/library/LibraryList.h"
#include "souls/library/LibrarySoulDetailPopup.h"
#include "souls/library/MainLibraryPanel.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/format/NumberFormats.h"
#include "ui/window/Navigation.h"

using namespace NetworkMessages;

namespace
{
// The tests enter the lobby themselves, which leaves them room to pick souls and alter the user
// data beforehand.
class SoulLibrary : public LobbyFixture
{
protected:
    SoulLibrary() : LobbyFixture("veteran") {}

    // Dereferences the opener's pointer, which the tests do only after the library has been
    // opened.
    static MainLibraryPanel& Library() { return *SoulOpeners::LibraryPanel(); }

    void OpenLibrary()
    {
        EnterLobby();
        Player.Tap("Library");
        Player.Wait("PanelLibrary/Souls");
    }

    // Taps the soul's card in the list, which opens its detail.
    void Choose(int soulId)
    {
        // The card is addressed by the soul's displayed name, not by its position, so the choice
        // holds under whatever order the list has. It is scrolled to before the tap because it may
        // lie outside the visible part.
        const std::string name = Driver::Text(StringTable::GetString(DataManager::Souls()[soulId]->iName));
        Player.ScrollTo("PanelLibrary/Souls", name);
        Player.Tap("PanelLibrary/Souls/" + name);
        Player.Wait("PopupLibraryDetail/PageTabs/Info");
    }

    // Asks the server for the soul's reviews apart from anything the interface holds, so a test
    // can tell a change that reached the server from one that is merely drawn. Each call sends a
    // new request and runs the game until it is answered.
    AssessmentListResponse Board(int soulId)
    {
        const auto request = NetworkManager::Instance().SendRequest(
            AssessmentListRequest{.SkinId = soulId, .OrderType = 1}, {.Background = true});
        Player.WaitUntil([&] { return request.IsDone(); }, "the board");
        return request.Result();
    }

    // Returns the first soul in the map's order that fits, so repeated calls on unchanged data
    // give the same one. The map also has entries for souls not owned, hence the test of HasSoul.
    // With dropped set, a soul without any stage that drops its pieces is passed over. A result of
    // 0 means that none fits, and callers assert against it.
    static int Soul(bool owned, bool dropped = false)
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (soul->HasSoul() == owned && (!dropped || !LibraryDropInfoPopup::StagesDropping(id).empty()))
                return id;
        return 0;
    }
};
} // namespace

// Follows one unowned soul from its detail to the list of stages that drop its pieces, and from
// there to the preparation of the first stage.
TEST_F(SoulLibrary, AnUnownedSoulShowsWhereItsPiecesDropAndTheStageOpens)
{
    const int soulId = Soul(false, true);
    ASSERT_NE(soulId, 0) << "some unowned soul's pieces drop in a stage";
    // Taken before the interface opens, to be compared later with the popup's list and with the
    // stage that its first cell leads to.
    const auto stages = LibraryDropInfoPopup::StagesDropping(soulId);
    OpenLibrary();
    // The label reads owned over total: 12 owned souls out of 40 must read "12/40". The owned ones
    // are counted by predicate because the size of AvailableSouls would include souls not owned.
    EXPECT_EQ(Player.Read("PanelLibrary/Owned"),
              fmt::format("{}/{}",
                          std::ranges::count_if(DataManager::UserData()->AvailableSouls,
                                                [](const auto& entry) { return entry.second->HasSoul(); }),
                          DataManager::Souls().Count()));
    Shots("library");
    Choose(soulId);
    // Both ways out are shown; the one that does not fit the soul does nothing.
    EXPECT_TRUE(Player.IsVisible("PopupLibraryDetail/ToSummon"));
    ASSERT_TRUE(Player.IsVisible("PopupLibraryDetail/ToSoul"));
    Player.Tap("PopupLibraryDetail/ToSoul");
    // Nothing is expected to appear, so there is no event to wait for. Half a second gives a
    // wrongly opened panel time to show itself before its absence is checked.
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("PanelSoul"));
    EXPECT_TRUE(Player.IsVisible("PopupLibraryDetail/PageTabs/Info"));
    Shots("library-detail-unowned");
    Player.Tap("PopupLibraryDetail/Synergy");
    Shots("library-detail-synergy");
    Player.Tap("PopupLibraryDetail/Close");
    Player.WaitUntilGone("PopupLibraryDetail/PageTabs");

    Player.Tap("PanelLibrary/Illustration");
    Player.Wait("PopupLibraryIllust");
    Shots("library-illustration");
    Player.Tap("PopupLibraryIllust/Close");
    Player.WaitUntilGone("PopupLibraryIllust/Close");

    Player.Tap("PanelLibrary/Drops");
    Player.Wait("PopupLibraryDropInfo/Stages/DropInfoListCell[0]/Go");
    // Compares the whole list, order included, so that cell 0 below is known to stand for
    // stages.front().
    EXPECT_EQ(Library().Owner().FindDeep("Stages")->Get<DropInfoScrollView>()->CellData(), stages);
    Shots("library-drops");
    Player.Tap("PopupLibraryDropInfo/Stages/DropInfoListCell[0]/Go");
    Player.Wait("Prepare");
    // Going to a stage from the drop list also records it as the last one played, and the popup
    // must be gone by the time the preparation shows.
    EXPECT_EQ(GameInstance::GameSave().LastPlayedStageID, stages.front()->ID);
    EXPECT_FALSE(Player.IsVisible("PopupLibraryDropInfo/Stages"));
}

// A soul not owned, with some of the pieces that bring it, says that it is not owned under a lock that veils only its
// portrait; its name and count stay clear of the veil, and the count stands red against the pieces still to gather. An
// owned soul's count stands against its next grade, red while short of it.
TEST_F(SoulLibrary, AnUnownedCardWithPiecesSaysItIsNotOwnedAndKeepsItsCountClear)
{
    const int soulId = Soul(false);
    const int ownedId = Soul(true);
    ASSERT_NE(soulId, 0);
    ASSERT_NE(ownedId, 0);
    const auto& proto = DataManager::Souls()[soulId];
    const int held = 5;
    // The held pieces must fall short of what the soul costs, or the count would have no reason to
    // be red.
    ASSERT_GT(proto->InitialCardPiece(), held);
    DataManager::UserData()->OwnedCardPieces[soulId] = held;
    const int needed = DataManager::UserData()->AvailableSouls.at(ownedId)->GetNeededCardPiece();
    ASSERT_GT(needed, 0);
    // One piece short is the closest case that must still be red: a need of 20 gives "19/20". The
    // assertion above keeps the count from going below zero.
    DataManager::UserData()->OwnedCardPieces[ownedId] = needed - 1;
    OpenLibrary();
    // Scrolls to the soul before looking for its slot, then matches by id. A slot may have no soul
    // assigned, so its proto is tested first. An empty reference means no card was found, and the
    // callers assert on it.
    const auto cardOf = [&](int id) {
        Player.ScrollTo("PanelLibrary/Souls", Driver::Text(StringTable::GetString(DataManager::Souls()[id]->iName)));
        for (const auto& slot : Library().ScrollView()->Owner().GetAllInChildren<LibrarySoulSlot>())
            if (slot->GetSoulProto() && slot->GetSoulProto()->ID == id)
                return Ref<Object>(&slot->Owner());
        return Ref<Object>();
    };
    // The owned card is checked in full before the next cardOf call, since that call scrolls the
    // list away from it.
    const Ref<Object> owned = cardOf(ownedId);
    ASSERT_TRUE(owned);
    const Ref<Label> ownedCount = owned->FindDeep("Pieces")->Get<Label>();
    EXPECT_EQ(ownedCount->Text(), fmt::format("{}/{}", InterfaceUtility::FormatCurrency(needed - 1),
                                              InterfaceUtility::FormatCurrency(needed)));
    EXPECT_EQ(ownedCount->GetColor(), Theme::ColorNamed("red"));

    const Ref<Object> card = cardOf(soulId);
    ASSERT_TRUE(card);
    const Ref<Label> count = card->FindDeep("Pieces")->Get<Label>();
    EXPECT_EQ(count->Text(), fmt::format("{}/{}", held, InterfaceUtility::FormatCurrency(proto->InitialCardPiece())));
    EXPECT_EQ(count->GetColor(), Theme::ColorNamed("red"));
    const Ref<Object> veil = card->FindDeep("Dim");
    ASSERT_TRUE(veil && veil->IsActiveInScene());
    // A veil parented to the whole card would also cover the name and the count, so its parent is
    // checked by name.
    EXPECT_EQ(veil->Parent()->Name(), "Portrait") << "the veil lies over the portrait alone";
    EXPECT_EQ(veil->FindDeep("Why")->Get<Label>()->Text(), StringTable::GetString(1049003));
    EXPECT_TRUE(card->FindDeep("Name")->IsActiveInScene());
    Shot("library-unowned-with-pieces");
}

// Runs the board on an owned soul and then on an unowned one. Each result is checked on the server
// through Board, and the accepted review and vote are also checked in the list on screen.
TEST_F(SoulLibrary, AReviewIsPostedOnAnOwnedSoulVotedOnOnceAndRefusedOnAnUnownedOne)
{
    const int owned = Soul(true);
    const int unowned = Soul(false);
    ASSERT_TRUE(owned && unowned);
    // The number of reviews before posting is the baseline, so the test does not depend on how
    // many the server starts with.
    const size_t seeded = Board(owned).RatingList.size();
    OpenLibrary();
    Choose(owned);
    EXPECT_TRUE(Player.IsVisible("PopupLibraryDetail/ToSoul"));
    ASSERT_TRUE(Player.IsVisible("PopupLibraryDetail/ToSummon"));
    Player.Tap("PopupLibraryDetail/ToSummon");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("SummonStorePanel"));
    EXPECT_TRUE(Player.IsVisible("PopupLibraryDetail/PageTabs/Info"));
    Shots("library-detail-owned");
    Player.Tap("PopupLibraryDetail/PageTabs/Board");
    Player.Wait("BoardPage/Reviews/LibraryAssessmentListCell[0]");
    Shots("library-board");

    // Four stars and a comment: the review heads the newest first.
    Player.Tap("BoardPage/Write/Star4");
    Player.Tap("BoardPage/Write/Comment");
    Player.Type("Holds the line <b>every</b> time");
    Player.PressKey(Key::Enter);
    Player.Tap("BoardPage/Write/Apply");
    // Each check of this condition fetches the board anew, so the wait ends when the server has
    // stored the review, whatever the list on screen shows by then.
    Player.WaitUntil([&] { return Board(owned).RatingList.size() == seeded + 1; }, "the review");
    const auto posted = Board(owned).RatingList.front();
    EXPECT_EQ(posted->Star, 4);
    // The markup typed into the comment must come back as plain characters, neither stripped nor
    // escaped. The list is held to the same text below.
    EXPECT_EQ(posted->Comment, "Holds the line <b>every</b> time");
    Player.WaitUntil(
        [&] { return Player.Read("BoardPage/Reviews/LibraryAssessmentListCell[0]/Comment") == posted->Comment; },
        "the list to show it");
    Shots("library-board-posted");

    // A vote on another's review counts once.
    const auto other = Board(owned).RatingList.at(1);
    Player.Tap("BoardPage/Reviews/LibraryAssessmentListCell[1]/Up");
    Player.WaitUntil([&] { return Board(owned).RatingList.at(1)->UpCount == other->UpCount + 1; }, "the vote");
    Player.WaitUntil(
        [&] {
            return Player.Read("BoardPage/Reviews/LibraryAssessmentListCell[1]/Up") ==
                   std::to_string(other->UpCount + 1);
        },
        "the list to count it");
    Player.Tap("BoardPage/Reviews/LibraryAssessmentListCell[1]/Up");
    // A second vote should change nothing, so a fixed number of frames is run in place of a wait
    // for a change.
    Player.RunFrames(10);
    EXPECT_EQ(Board(owned).RatingList.at(1)->UpCount, other->UpCount + 1);
    EXPECT_EQ(Board(owned).RatingList.at(1)->DownCount, other->DownCount);
    Player.Tap("PopupLibraryDetail/Close");
    Player.WaitUntilGone("PopupLibraryDetail/PageTabs");

    // On a soul not owned the board is read, and a review is turned away with a word.
    const auto before = Board(unowned).RatingList;
    Choose(unowned);
    Player.Tap("PopupLibraryDetail/PageTabs/Board");
    Player.Wait("BoardPage/Reviews/LibraryAssessmentListCell[0]");
    Player.Tap("BoardPage/Write/Star2");
    Player.Tap("BoardPage/Write/Comment");
    Player.Type("Never met it");
    Player.PressKey(Key::Enter);
    Player.Tap("BoardPage/Write/Apply");
    Player.Wait("GeneralPopup/Yes");
    Shots("library-board-not-owned");
    Player.Tap("GeneralPopup/Yes");
    EXPECT_EQ(Board(unowned).RatingList.size(), before.size());
    // Comes last so that the comparison covers the accepted review, the vote and the refusal
    // together.
    ExpectStateMatchesServer(Player);
}

// Reaches the same detail popup from the summon store, and checks that closing it uncovers the
// list it was opened from.
TEST_F(SoulLibrary, TheSummonListOpensASoulsDetail)
{
    EnterLobby();
    Navigation::Goto(Enumerations::MainPanelType::SummonStore);
    Player.Tap("SoulList");
    Player.Wait("GachaListPopup/Souls");
    // The expected soul is taken from the list's own data, whose front is what cell 0 shows, so
    // the test does not rely on a particular soul being on offer.
    const auto& listed = Named("GachaListPopup").FindDeep("Souls")->Get<SoulProtoScrollView>()->CellData();
    ASSERT_FALSE(listed.empty());
    const auto& first = listed.front();
    Player.Tap("GachaListPopup/Souls/SoulProtoListCell[0]");
    Player.Wait("PopupLibraryDetail/PageTabs/Info");
    EXPECT_EQ(Player.Read("PopupLibraryDetail/Header/Name"), StringTable::GetString(first->iName));
    Shots("summon-list-detail");
    Player.Tap("PopupLibraryDetail/Close");
    Player.WaitUntilGone("PopupLibraryDetail/PageTabs");
    EXPECT_TRUE(Player.IsVisible("GachaListPopup/Souls"));
}

// Opens the popup once for each soul in the table, so both souls with a leader skill and souls
// without one are judged by the same rule.
TEST_F(SoulLibrary, TheOnePageViewShowsASoulsCardAndSkills)
{
    // A soul without a leader skill hides that line.
    const auto popup = Make<LibrarySoulDetailPopup>("PopupLibrarySoulDetail");
    for (const auto& soul : DataManager::Souls().Values())
    {
        // Find gives null when the soul's leader skill id has no row, and then the line must be
        // hidden.
        const bool leads = DataManager::LeaderSkills().Find(soul->iLeaderSkillID) != nullptr;
        const auto shown = popup->Open(soul);
        Player.Wait("PopupLibrarySoulDetail/Skills/Passive");
        EXPECT_EQ(Player.IsVisible("PopupLibrarySoulDetail/Skills/Leader"), leads) << soul->ID;
        EXPECT_EQ(Player.Read("PopupLibrarySoulDetail/Card/Name"), StringTable::GetString(soul->iName));
        if (soul == DataManager::Souls().Values().front())
            Shots("library-one-page");
        Player.Tap("PopupLibrarySoulDetail/Close");
        // One popup instance serves the whole loop, so the previous opening must have finished
        // before Open is called again.
        Player.WaitUntil([&] { return shown.IsDone(); }, "the popup to close");
    }
}

// Calls the sort directly on user data arranged for it, with no interface open.
TEST_F(SoulLibrary, TheListSortsByEachKeyAndAscendingIsTheExactReverse)
{
    using Key = LibraryScrollView::SoulSortSubOrder;
    constexpr auto kAll = Enumerations::ElementalType::All;
    auto& souls = DataManager::UserData()->AvailableSouls;
    auto& pieces = DataManager::UserData()->OwnedCardPieces;
    const auto owned = [&](int id) { return souls.at(id)->HasSoul(); };
    // One owned soul can grade up with a few pieces; another holds thousands at the last grade, where none lead on.
    std::vector<int> ownedIds;
    for (const auto& [id, soul] : souls)
        if (soul->HasSoul())
            ownedIds.push_back(id);
    // Three are needed: one ready to grade up, one at the last grade, and at least one more that
    // is neither.
    ASSERT_GE(ownedIds.size(), 3u);
    const int ready = ownedIds[0];
    const int topped = ownedIds[1];
    // A copy is altered and put in the map, which leaves the object shared with other holders as
    // it was. The last grade equals the number of entries in SoulLimitLevels, so six entries would
    // make it 6.
    auto last = MakeShared<BaseSoulData>(*souls.at(topped));
    last->Grade = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
    souls[topped] = last;
    pieces[topped] = 9000;
    for (const int id : ownedIds)
        if (id != topped)
            pieces[id] = 0;
    // Exactly the needed number is the lowest count that must make the soul upgradable.
    pieces[ready] = souls.at(ready)->GetNeededCardPiece();
    ASSERT_TRUE(souls.at(ready)->IsGradeUpgradable());
    ASSERT_FALSE(souls.at(topped)->IsGradeUpgradable());

    const auto ids = [](const std::vector<SoulProtoRef>& list) {
        std::vector<int> result;
        for (const auto& proto : list)
            result.push_back(proto->ID);
        return result;
    };
    // The exact reverse includes ties: if A and B are equal and one direction gives A, B, the
    // other must give B, A. Flipping the comparison in a stable sort would leave them as A, B both
    // times and fail here.
    for (const Key key : {Key::Grade, Key::Level, Key::Upgradable, Key::GetTime})
    {
        auto down = ids(LibraryScrollView::Sorted(0, kAll, static_cast<int>(key), true));
        const auto up = ids(LibraryScrollView::Sorted(0, kAll, static_cast<int>(key), false));
        // Class 0 together with kAll filters nothing out, so souls not owned are listed too.
        EXPECT_EQ(down.size(), DataManager::Souls().Count());
        std::ranges::reverse(down);
        EXPECT_EQ(up, down) << static_cast<int>(key);
    }
    const auto upgradable = ids(LibraryScrollView::Sorted(0, kAll, static_cast<int>(Key::Upgradable), true));
    EXPECT_EQ(upgradable.front(), ready);
    // Compares positions within one list: the soul at its last grade must come before the first
    // one not owned, although neither can grade up.
    EXPECT_LT(std::ranges::find(upgradable, topped),
              std::ranges::find_if(upgradable, [&](int id) { return !owned(id); }))
        << "any owned soul ranks above those not owned";
    // With the flag true, this key puts the soul gained earliest first, and those not owned follow
    // behind as one unbroken tail.
    const auto byTime = ids(LibraryScrollView::Sorted(0, kAll, static_cast<int>(Key::GetTime), true));
    const auto firstUnowned = std::ranges::find_if(byTime, [&](int id) { return !owned(id); });
    EXPECT_TRUE(std::all_of(firstUnowned, byTime.end(), [&](int id) { return !owned(id); }));
    EXPECT_TRUE(std::is_sorted(byTime.begin(), firstUnowned,
                               [&](int a, int b) { return souls.at(a)->GetTime < souls.at(b)->GetTime; }));
    for (const auto& proto : LibraryScrollView::Sorted(3, kAll, static_cast<int>(Key::Grade), true))
        EXPECT_EQ(static_cast<int>(proto->eClassType), 3);
}

// Separates three things that change at different moments: the soul's own new flag, the shine on
// its card and the mark on the class tab.
TEST_F(SoulLibrary, ChoosingANewSoulClearsItsCardButTheLibraryMarkWaitsForTheNextOpening)
{
    EnterLobby();
    auto& souls = DataManager::UserData()->AvailableSouls;
    std::vector<int> fresh;
    for (const auto& [id, soul] : souls)
        if (soul->HasSoul() && fresh.size() < 2)
            fresh.push_back(id);
    ASSERT_EQ(fresh.size(), 2u);
    // With no pieces neither soul can grade up, so the marks seen below come from newness and not
    // from a pending upgrade.
    for (const int id : fresh)
        DataManager::UserData()->OwnedCardPieces[id] = 0;
    ASSERT_FALSE(souls.at(fresh[0])->IsGradeUpgradable());
    // Empties the stored record first, so that the two souls chosen here are the ones marked as
    // new.
    StoredRecords::Instance().GameSave.NewlyAddedSoul.clear();
    for (const int id : fresh)
        souls.at(id)->SetIsNewlyAdded(true);
    Player.Tap("Library");
    Player.Wait("PanelLibrary/Souls");
    const std::string name = Driver::Text(StringTable::GetString(DataManager::Souls()[fresh[0]]->iName));
    Player.ScrollTo("PanelLibrary/Souls", name);
    // The card of a new soul shines; the others do not.
    const auto shining = [&](int soulId) {
        for (const auto& card : Library().ScrollView()->Owner().GetAllInChildren<LibrarySoulSlot>())
            if (card->GetSoulProto() && card->GetSoulProto()->ID == soulId)
                return card->Owner().GetInChildren<Shine>(true)->IsEnabled();
        throw std::logic_error("no card of the soul is shown");
    };
    EXPECT_TRUE(shining(fresh[0]));
    EXPECT_TRUE(Player.IsVisible("PanelLibrary/Classes/All/New"));

    struct Case
    {
        int Soul;
        bool LibraryMarkAfter;
    };
    // After the first soul the mark could still stand for the second. After the second no soul is
    // new, yet the mark must remain, since it is renewed when the library is next opened.
    for (const Case& c : {Case{fresh[0], true}, Case{fresh[1], true}})
    {
        Choose(c.Soul);
        // Checked while the detail is still open: opening it is what clears the flag, not closing
        // it.
        EXPECT_FALSE(souls.at(c.Soul)->IsNewlyAdded());
        EXPECT_FALSE(shining(c.Soul));
        Player.Tap("PopupLibraryDetail/Close");
        Player.WaitUntilGone("PopupLibraryDetail/PageTabs");
        EXPECT_EQ(Player.IsVisible("PanelLibrary/Classes/All/New"), c.LibraryMarkAfter);
        EXPECT_TRUE(Library().Owner().FindDeep("Upgrade")->Get<Button>()->Interactable)
            << "The upgrade button is only gated on returning from the soul window.";
    }
    // The data already says that nothing is new while the tab still shows its mark. Leaving the
    // library and entering it again brings the two together.
    EXPECT_FALSE(MainLibraryPanel::HasNewSoul());
    Player.Back();
    Player.WaitUntilGone("PanelLibrary/Souls");
    Player.Tap("Library");
    Player.Wait("PanelLibrary/Souls");
    EXPECT_FALSE(Player.IsVisible("PanelLibrary/Classes/All/New"));
}
