// A game that ends inside a lesson takes the lesson up again at its next start, from the last step that sets its
// screens up by itself.

#include "core/state/DataManager.h"
#include "tests/support/game/LessonFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"

#include <vector>

namespace
{
struct Resume
{
    const char* Name;
    TUTORIAL_TARGET Lesson;
    // The words that the player reads or follows before the game ends on the last of them.
    std::vector<const char*> Played;
    // The words and the step that the lesson goes on from after the restart.
    const char* ResumedAt;
    int Step;
};

class LessonResume : public LessonFixture, public testing::WithParamInterface<Resume>
{
protected:
    using LessonFixture::LessonFixture;

    // A touch on the step's marker where it shows one, else aside.
    void MoveOn()
    {
        const TUTORIAL_TARGET lesson = GetParam().Lesson;
        std::vector<std::string> markers{Format("{0}_new/click", EnumName(lesson))};
        for (int step = 0; step < 12; ++step)
            markers.push_back(Format("Tutorials/{0}/{1}/click", EnumName(lesson), step));
        for (const std::string& marker : markers)
            if (Player.IsVisible(marker))
                return Player.Tap(marker);
        Player.Tap(kAside);
    }
};
} // namespace

TEST_P(LessonResume, TheNextStartGoesOnFromTheLastStepThatSetItsScreensUp)
{
    const Resume& row = GetParam();
    const auto& settings = DataManager::GameSettings();
    const int level = row.Lesson == Target::FIRST_LOGIN           ? 1
                      : row.Lesson == Target::OPEN_ARENA_1        ? settings.ContentsUnlockLevel_Arena
                      : row.Lesson == Target::OPEN_INFINITY_TOWER ? settings.ContentsUnlockLevel_InfinityTower
                      : row.Lesson == Target::OPEN_COLOSSEUM      ? settings.ContentsUnlockLevel_Colosseum
                                                             : settings.ContentsUnlockLevel_DailyDungeonContents.at(0);
    Arrange(level, 10, {row.Lesson});
    EnterLobby();
    WaitFor(row.Lesson);
    for (size_t read = 0; read < row.Played.size(); ++read)
    {
        Player.Wait(Format("\"{0}\"", row.Played[read]), 30);
        Player.RunSeconds(1);
        if (read + 1 < row.Played.size())
            MoveOn();
    }

    // What the game's abrupt end leaves: the server's record, the stored progress, and a new login.
    Lessons().CleanUp();
    Game.LogIn();
    EnterLobby();
    WaitFor(row.Lesson);
    Player.Wait(Format("\"{0}\"", row.ResumedAt), 30);
    EXPECT_EQ(Lessons().CurrentStep(), row.Step);
    ExpectStateMatchesServer(Player);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LessonResume,
    testing::Values(
        // Ended on its first words, the first lesson greets the player again.
        Resume{"FirstLoginGreeting",
               TUTORIAL_TARGET::FIRST_LOGIN,
               {"The lantern still burns."},
               "The lantern still burns.",
               0},
        // Past the world map, which its third step opens, it goes on from there.
        Resume{"FirstLoginChapter",
               TUTORIAL_TARGET::FIRST_LOGIN,
               {"The lantern still burns.", "lost souls wander in the dark.", "bring them home.",
                "Tap Adventure to set out.", "Tap the first chapter.", "Tap the first stage."},
               "Tap the first chapter.",
               2},
        Resume{"FirstLoginPreparation",
               TUTORIAL_TARGET::FIRST_LOGIN,
               {"The lantern still burns.", "lost souls wander in the dark.", "bring them home.",
                "Tap Adventure to set out.", "Tap the first chapter.", "Tap the first stage.",
                "enemies and rewards ahead.", "can fight together."},
               "Tap the first chapter.",
               2},
        // The temple lesson's steps from the lobby to the hub each open their screens themselves.
        Resume{"TempleGreeting",
               TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1,
               {"The temples have opened their doors!"},
               "The temples have opened their doors!",
               0},
        Resume{"TempleGrowthMenu",
               TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1,
               {"The temples have opened their doors!", "need to grow.", "Tap here to see where you can go.",
                "Tap Temples."},
               "Tap Temples.",
               2},
        Resume{"TempleInTheTemple",
               TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1,
               {"The temples have opened their doors!", "need to grow.", "Tap here to see where you can go.",
                "Tap Temples.", "Tap the Soul Temple.", "rewards you with soul pieces.", "better rewards."},
               "Tap the Soul Temple.",
               3},
        // Ended in the arena, the arena lesson leads there again from the lobby's PvP menu.
        Resume{"ArenaInTheArena",
               TUTORIAL_TARGET::OPEN_ARENA_1,
               {"The arena is open!", "against other keepers.", "Tap here to open the PvP menu.", "Tap Arena.",
                "Welcome to the arena.", "climb the tiers.", "record are shown here."},
               "Tap here to open the PvP menu.",
               1},
        // So do the tower's and the colosseum's, from their lobby's menus.
        Resume{"TowerInTheTower",
               TUTORIAL_TARGET::OPEN_INFINITY_TOWER,
               {"The Infinity Tower has appeared!", "Nobody has ever seen its top.",
                "Tap here to see where you can go.", "Tap Infinity Tower.", "Each floor is harder than the last."},
               "Tap here to see where you can go.",
               1},
        Resume{"ColosseumInTheColosseum",
               TUTORIAL_TARGET::OPEN_COLOSSEUM,
               {"The colosseum is open!", "Tap here to open the PvP menu.", "Tap Colosseum.",
                "Here, three teams fight in turn. Win two rounds to take the match.", "Set up your three teams here."},
               "Tap here to open the PvP menu.",
               1}),
    [](const testing::TestParamInfo<Resume>& row) { return std::string(row.param.Name); });
