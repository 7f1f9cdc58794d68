#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "arena/MainArenaPanel.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/ui/UiRect.h"
#include "shell/MainWindowLinker.h"
#include "souls/library/MainLibraryPanel.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialParts.h"
#include "ui/window/WindowManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
constexpr Vec2 kAside{640, 40};
constexpr float kLessonLimit = 240;

class LaterLessons : public LobbyFixture
{
protected:
    LaterLessons() : LobbyFixture("veteran") {}

    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }

    // The marker of the step on show, if any: the player's place to touch.
    static Ref<Object> ShownMarker()
    {
        for (const Ref<TutorialClick>& marker : Lessons().Owner().GetAllInChildren<TutorialClick>())
        {
            if (marker->Owner().IsActiveInScene())
                return Ref<Object>(marker->Owner());
        }
        return nullptr;
    }

    // Plays the running lesson to its end as a player would: the marker where there is one, else a touch aside.
    // Gives the texts it saw, in order.
    std::vector<std::string> PlayToTheEnd()
    {
        std::vector<std::string> seen;
        Player.WaitUntil(
            [&] {
                if (!Lessons().IsTutorialRunning())
                    return true;
                Player.RunSeconds(0.2f);
                if (const Ref<Object> text = Lessons().Owner().FindDeep("TextBox/Text");
                    text && text->IsActiveInScene())
                {
                    const std::string said = Player.Read("TutorialOverlay");
                    if (seen.empty() || seen.back() != said)
                        seen.push_back(said);
                }
                const Ref<Object> marker = ShownMarker();
                Player.Tap(marker ? marker->Get<UiRect>()->ScreenRect().Center() : kAside);
                return false;
            },
            "the lesson's end", kLessonLimit);
        return seen;
    }

    void Run(Target target, std::string family, int count)
    {
        Lessons().Start(Lessons().CoRunSteps(target, std::move(family), count));
        Player.RunFrames(2);
        ASSERT_EQ(Lessons().CurrentTutorial(), target);
    }

    template <class Window>
    static bool IsUp(const Ref<Window>& window)
    {
        return window && WindowManager::Instance()->IsUpmostWindow(window.Get());
    }
};

// A player who keeps the lessons on the device, with the two soul lessons still to come.
class LocalLessons : public LaterLessons
{
protected:
    LocalLessons()
    {
        DataManager::UserData()->TutorialComplete.reset();
        GameInstance::TutorialSave().GetFirstSoulPieces = true;
        GameInstance::TutorialSave().GetFirstSoul = true;
    }
};
} // namespace

TEST_F(LaterLessons, NoneOfTheLessonsWithoutAStarterIsEverDue)
{
    for (const Target lesson :
         {Target::FIRST_TEAM_MEMBER, Target::PRACTICE_BATTLE, Target::EQUIP_ITEM, Target::FIRST_USE_CLAN,
          Target::FIRST_ADD_FRIEND, Target::FIRST_RAID_ARENA, Target::FIRST_QUSET_OPEN})
    {
        DataManager::UserData()->TutorialComplete->erase(lesson);
        EXPECT_FALSE(Lessons().CheckTutorialAvailable(lesson)) << EnumName(lesson);
    }
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Practice");
    Player.Wait("PracticePopup");
    Player.RunSeconds(1);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << "the practice popup asks for its lesson in vain";
}

TEST_F(LaterLessons, ThePracticeLessonLeadsFromTheLobbyIntoThePracticePopup)
{
    EnterLobby();
    Run(Target::PRACTICE_BATTLE, "PracticeBattle_Step", 6);
    Player.Wait("\"I have something new to show you. Follow me!\"");
    Shot("lesson-practice-start");
    const auto seen = PlayToTheEnd();
    EXPECT_GE(seen.size(), 5u);
    EXPECT_TRUE(Player.IsVisible("PracticePopup"));
}

TEST_F(LaterLessons, TheGuidesOpenTheClanAndFriendWindowsAndGoThroughTheFriendTabs)
{
    EnterLobby();
    Run(Target::FIRST_RAID_ARENA, "FirstRaidArena_Step", 3);
    Player.Wait("\"A raid boss has appeared!\"");
    Shot("lesson-raid-guide");
    PlayToTheEnd();

    Run(Target::FIRST_USE_CLAN, "FirstUseClan_Step", 6);
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(MainWindowLinker::Instance()->ClanPanel()));
    MainWindowLinker::Instance()->ShowLobby();

    Run(Target::FIRST_ADD_FRIEND, "FirstAddFriend_Step", 7);
    Player.Wait("\"Adventures are better with friends.\"");
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(MainWindowLinker::Instance()->FriendPanel()));
}

TEST_F(LaterLessons, TheQuestLessonOpensTheAchievements)
{
    EnterLobby();
    Run(Target::FIRST_QUSET_OPEN, "FirstQuestOpen", 7);
    Player.Wait("\"Quests reward you for playing. Let's take a look.\"");
    Shot("lesson-quests");
    const auto seen = PlayToTheEnd();
    EXPECT_TRUE(IsUp(MainWindowLinker::Instance()->QuestPanel()));
    EXPECT_GE(seen.size(), 6u);
}

TEST_F(LaterLessons, TheEquipLessonEndsInTheNextStagesPreparation)
{
    EnterLobby();
    Run(Target::EQUIP_ITEM, "EquipItem_Step", 14);
    PlayToTheEnd();
    EXPECT_TRUE(Player.IsVisible("Prepare/Start"));
}

TEST_F(LaterLessons, TheOlderArenaWalkStopsAfterItsTenthStepInTheArena)
{
    EnterLobby();
    Run(Target::OPEN_ARENA_1, "OpenArena_Step", 16);
    PlayToTheEnd();
    EXPECT_EQ(Lessons().CurrentStep(), 10);
    EXPECT_TRUE(IsUp(MainWindowLinker::Instance()->ArenaPanel()));
}

TEST_F(LocalLessons, TheFirstSoulPiecesLessonFramesAnOwnedSoulAndEndsInTheNextStage)
{
    EnterLobby();
    ASSERT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE));
    Lessons().StartTutorial(Target::FIRST_SOUL_PIECE);
    Player.Wait("\"You found a soul piece!\"");
    Shot("lesson-soul-pieces-start");
    EXPECT_FALSE(GameInstance::TutorialSave().GetFirstSoulPieces) << "recorded as it starts";
    Player.WaitUntil(
        [&] {
            if (IsUp(MainWindowLinker::Instance()->LibraryPanel()) && Lessons().CurrentStep() == 4)
                return true;
            const Ref<Object> marker = ShownMarker();
            Player.Tap(marker ? marker->Get<UiRect>()->ScreenRect().Center() : kAside);
            Player.RunSeconds(0.3f);
            return false;
        },
        "the library's step", kLessonLimit);
    Player.RunSeconds(1);
    Shot("lesson-soul-pieces-library");
    PlayToTheEnd();
    EXPECT_EQ(MainWindowLinker::Instance()->ChapterMapPanel()->PrepareBattleDialog()->CurrentStageID(), 10101021);
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE)) << "once only";
}

TEST_F(LocalLessons, TheFirstSoulLessonEndsInTheSummonStore)
{
    EnterLobby();
    ASSERT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL));
    Lessons().StartTutorial(Target::FIRST_SOUL);
    Player.Wait("\"You have gathered enough pieces for a new soul!\"");
    Shot("lesson-first-soul-start");
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(MainWindowLinker::Instance()->SummonPanel()));
    EXPECT_EQ(MainWindowLinker::Instance()->SummonPanel()->CurrentTab(), SummonStorePanel::SummonTabType::Soul);
    EXPECT_FALSE(GameInstance::TutorialSave().GetFirstSoul);
}

TEST_F(LocalLessons, WithTheServersRecordNeitherSoulLessonIsDue)
{
    DataManager::UserData()->TutorialComplete.emplace();
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE));
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL));
}
