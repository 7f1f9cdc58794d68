/*
 * Checks which lessons are due, where it is written that one is done, and how the guide popup
 * answers. While the server's record is there, it decides together with the account level; without
 * it the stored flags decide. Most tests set the record, the level or the current lesson by hand
 * and ask the manager at once, instead of playing a lesson through. Those that set the current
 * lesson put it back to NONE themselves, since no lesson runs that would end and clear it.
 */
#include "battle/flows/GameBattleInputs.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/reflect/Json.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"
#include "tests/support/game/ScreenFixture.h"
#include "tutorial/PopupTutorial.h"
#include "tutorial/TutorialManager.h"

using Target = TUTORIAL_TARGET;

namespace
{
class TutorialRecords : public ScreenFixture
{
protected:
    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }
    static UserData& User() { return *DataManager::UserData(); }

    // Changes the level in the client's data alone; no request tells the server of it.
    static void SetLevel(int level) { User().AccountLevel = level; }

    // Works for any request handle that has IsDone. It says nothing about success, so callers
    // check IsSucceeded before they use the result.
    template <class Handle>
    void Complete(const Handle& request)
    {
        Player.WaitUntil([&] { return request.IsDone(); }, "the answer", 5);
    }
};
} // namespace

TEST_F(TutorialRecords, ANewAccountIsInServerModeAndGetsItsFirstLessonsAtOnce)
{
    // A record that is there but empty differs from none at all: empty means that the server keeps
    // the record and no lesson is done yet. The stop also keeps the next line from reading through
    // a missing one.
    ASSERT_TRUE(User().TutorialComplete);
    EXPECT_TRUE(User().TutorialComplete->empty());

    EXPECT_TRUE(Lessons().CheckTutorialAvailable(Target::OPEN_GACHASOUL));
    EXPECT_TRUE(User().TutorialComplete->empty()) << "asking whether a lesson is due writes nothing";
    EXPECT_TRUE(Lessons().CheckTutorialAvailable(Target::BATTLE));
    EXPECT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_LOGIN));
    // With the record still empty, it is not an earlier run that holds these back: they are not
    // offered even to an account that has done nothing.
    for (const Target never : {Target::FIRST_TEAM_MEMBER, Target::FIRST_SOUL, Target::FIRST_SOUL_PIECE,
                               Target::OPEN_DAILY_TEMPLE, Target::EQUIP_ITEM})
        EXPECT_FALSE(Lessons().CheckTutorialAvailable(never)) << EnumName(never);

    User().TutorialComplete->insert_or_assign(Target::OPEN_GACHASOUL, 1);
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::OPEN_GACHASOUL));
}

TEST_F(TutorialRecords, ALessonAboutAFeatureWaitsForItsLevelAndAnAccountAtTheLevelQualifies)
{
    const int arena = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    // Each feature is tried one level below its unlock level and exactly at it, so a comparison
    // that is off by one fails on one of the two rows.
    const struct
    {
        Target Lesson;
        int Level;
        bool IsDue;
    } cases[] = {{Target::OPEN_ARENA_1, arena - 1, false},
                 {Target::OPEN_ARENA_1, arena, true},
                 {Target::OPEN_INFINITY_TOWER, tower - 1, false},
                 {Target::OPEN_INFINITY_TOWER, tower, true}};
    for (const auto& [lesson, level, isDue] : cases)
    {
        SetLevel(level);
        EXPECT_EQ(Lessons().CheckTutorialAvailable(lesson), isDue) << EnumName(lesson) << " at level " << level;
        // With the record taken away, the stored flag decides in its place. An empty record and
        // the flag are put back afterwards, as the next row starts from them.
        GameInstance::TutorialSave().OpenArena_1 = false;
        User().TutorialComplete.reset();
        EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::OPEN_ARENA_1)) << "its stored flag is off";
        User().TutorialComplete.emplace();
        GameInstance::TutorialSave().OpenArena_1 = true;
    }
}

// Past every unlock level each lesson about a feature is due, by its record and its level alone.
TEST_F(TutorialRecords, PastEveryUnlockLevelEachLessonAboutAFeatureIsDue)
{
    // The colosseum's level is taken as the highest of them. A feature that unlocks more than one
    // level later would fail here until this line follows it.
    SetLevel(DataManager::GameSettings().ContentsUnlockLevel_Colosseum + 1);
    for (const Target lesson : {Target::OPEN_PIECE_TEMPLE_1, Target::OPEN_PIECE_TEMPLE_2, Target::OPEN_JOB_TEMPLE_1,
                                Target::OPEN_JOB_TEMPLE_2, Target::OPEN_ATTRIBUTE_TEMPLE_1,
                                Target::OPEN_ATTRIBUTE_TEMPLE_2, Target::OPEN_ARENA_1, Target::OPEN_ARENA_2,
                                Target::OPEN_INFINITY_TOWER, Target::OPEN_DISPATCH, Target::OPEN_COLOSSEUM})
        EXPECT_TRUE(Lessons().CheckTutorialAvailable(lesson)) << EnumName(lesson);
}

TEST_F(TutorialRecords, WithoutTheServerRecordTheStoredFlagsDecideAndTheSummonLessonNeverRuns)
{
    User().TutorialComplete.reset();
    // A reference to the live flags, so the change that SaveTutoState makes shows in it without
    // another lookup.
    TutorialSaveData& flags = GameInstance::TutorialSave();
    EXPECT_TRUE(Lessons().CheckTutorialAvailable(Target::BATTLE));
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::OPEN_GACHASOUL));

    Lessons().SaveTutoState(Target::BATTLE);
    // The flags run opposite to the record: true means that the lesson is still to come, so saving
    // turns the flag off where the record would get a 1.
    EXPECT_FALSE(flags.FirstBattle);
    // Load reads the stored copy afresh, which shows that the change went further than the flags
    // in memory.
    EXPECT_FALSE(TutorialSaveData::Load().FirstBattle) << "written at once";
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::BATTLE));
}

TEST_F(TutorialRecords, TheServerKeepsWhatWasSavedForTheNextLoad)
{
    Lessons().SaveTutoState(Target::FIRST_LOGIN);
    // The client's record is filled when the save has been answered, so the wait keeps the load
    // below from being sent ahead of it.
    Player.WaitUntil([] { return DataManager::UserData()->TutorialComplete->contains(Target::FIRST_LOGIN); },
                     "the save", 5);
    const auto load = NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{});
    Complete(load);
    ASSERT_TRUE(load.IsSucceeded());
    EXPECT_EQ(load.Result().TutorialComplete->at(Target::FIRST_LOGIN), 1);
    // A lesson that was never saved comes back without an entry, not as an entry with 0.
    EXPECT_FALSE(load.Result().TutorialComplete->contains(Target::BATTLE));
}

// In the running game a battle is made with the first arena lesson's damage rule while that lesson, and only that one,
// is on.
TEST_F(TutorialRecords, TheDamageRuleSeesTheFirstArenaLessonOnly)
{
    for (const auto& [lesson, isOn] : {std::pair{Target::NONE, false}, std::pair{Target::OPEN_ARENA_1, true},
                                       std::pair{Target::OPEN_ARENA_2, false}, std::pair{Target::BATTLE, false}})
    {
        Lessons().CurrentTutorialTarget = lesson;
        // New inputs are made for each lesson, as the rule is taken from the lesson that is on
        // when they are made.
        EXPECT_EQ(GameBattleInputs().Rules.IsArenaLesson, isOn) << EnumName(lesson);
    }
    Lessons().CurrentTutorialTarget = Target::NONE;
}

TEST(TutorialRecordKeys, AreReadByNameOrByNumber)
{
    // Both forms of key are mixed in one object: "17" reads as OPEN_GACHASOUL and "2" as
    // FIRST_LOGIN. The 0 of the last shows that an entry can exist for a lesson that is not done.
    const auto done = Json::Read<OrderedMap<Target, int>>(R"({"BATTLE": 1, "17": 1, "2": 0})");
    EXPECT_EQ(done.at(Target::BATTLE), 1);
    EXPECT_EQ(done.at(Target::OPEN_GACHASOUL), 1);
    EXPECT_EQ(done.at(Target::FIRST_LOGIN), 0);
}

TEST_F(TutorialRecords, TheGuideOfAKindWithNothingToShowAnswersNoAtOnce)
{
    // Empty until the callback runs. An empty optional does not equal false, so the last check
    // fails if the callback was never called.
    std::optional<bool> heard;
    const WindowResult<bool> answer = PopupTutorial::OpenTutorial(Enumerations::TutorialType::FirstFindRaidBoss,
                                                                  nullptr, [&](bool isYes) { heard = isYes; });
    // Nothing is run between the call and this check, so the answer has to be there when
    // OpenTutorial returns.
    EXPECT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Value());
    EXPECT_EQ(heard, false);
}

TEST_F(TutorialRecords, TheGuidePopupAnswersByItsButtonsAndTheBackKey)
{
    // One popup serves all three rounds, so it also has to open again after each way of closing
    // it.
    const Ref<PopupTutorial> popup = Make<PopupTutorial>("PopupTutorial");
    for (const auto& [act, expected] : {std::pair{"Yes", true}, std::pair{"No", false}, std::pair{"back", false}})
    {
        std::optional<bool> heard;
        const WindowResult<bool> answer = popup->Open(91400, [&](bool isYes) { heard = isYes; });
        Player.Wait("PopupTutorial/\"A raid boss has appeared!\"");
        // Aimed at the popup's own text for the picture; no check rests on the arrow.
        popup->ShowArrow(*popup->Owner().Find("Root/Balloon/Text")->Get<UiRect>());
        Shot("guide-popup");
        // The pair holds a plain character pointer, so the comparison goes through string_view to
        // compare the letters and not the addresses.
        if (std::string_view(act) == "back")
            Player.PressKey(Key::Back);
        else
            Player.Tap(std::string("PopupTutorial/") + act);
        Player.WaitUntil([&] { return answer.IsDone(); }, "the answer", 5);
        EXPECT_EQ(answer.Value(), expected) << act;
        EXPECT_EQ(heard, expected) << act;
    }
}

TEST_F(TutorialRecords, TheBackKeyDoesNothingWhileALessonRuns)
{
    const Ref<PopupTutorial> popup = Make<PopupTutorial>("PopupTutorial");
    const WindowResult<bool> answer = popup->Open(91400);
    Lessons().CurrentTutorialTarget = Target::FIRST_LOGIN;
    Player.PressKey(Key::Back);
    // A few frames for the key to take effect, as there is nothing to wait for when it is rightly
    // ignored.
    Player.RunFrames(3);
    EXPECT_FALSE(answer.IsDone());
    Lessons().CurrentTutorialTarget = Target::NONE;
    // The same key now closes the popup, which proves that the lesson held it back before and not
    // a popup deaf to the key.
    Player.PressKey(Key::Back);
    Player.WaitUntil([&] { return answer.IsDone(); }, "the answer", 5);
}

TEST_F(TutorialRecords, AFailedSaveLeavesTheRecordAsItWasAndTheLessonGoesOn)
{
    // The refusal is set up before the save is sent, so that the save meets it.
    Game.Server().Stage("/user/tutorial/save", {.What = DevServer::Fault::Refuse, .Text = "InvalidParameter"});
    Lessons().SaveTutoState(Target::FIRST_LOGIN);
    // The error window shows that the refusal has arrived. Checked any sooner, the record would
    // lack the entry merely because the answer was still on its way.
    Player.WaitUntil([&] { return Player.IsVisible("GeneralPopup"); }, "the error", 5);
    EXPECT_FALSE(User().TutorialComplete->contains(Target::FIRST_LOGIN));
    EXPECT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_LOGIN)) << "offered again";
}
