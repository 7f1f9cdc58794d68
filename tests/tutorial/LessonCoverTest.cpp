// What the first lessons' frames, balloons, hands and skip buttons leave in sight: the words that a lesson speaks of,
// and the controls beside the one it points at, on every screen shape.

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PopupStageResult.h"
#include "adventure/stages/PracticePopup.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxInfo.h"
#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "arena/PopupArenaResult.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "clans/ClanOpeners.h"
#include "clans/MainClanPanel.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/SkillProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "social/friends/MainFriendPanel.h"
#include "social/missions/QuestPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/team/TeamSettingPanel.h"
#include "store/StoreOpeners.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/Rects.h"
#include "tests/support/game/LessonFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tower/TowerOpeners.h"
#include "tutorial/TutorialManager.h"
#include "ui/format/NumberFormats.h"
#include "ui/window/WindowManager.h"

namespace
{
struct Shape
{
    int Width, Height;
};

const auto kShapes = testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2560, 1080});
// A language written from the left, one written from the right, and one of long words.
const auto kLanguages = testing::Values(SupportedLanguage::EN, SupportedLanguage::AR, SupportedLanguage::DE);
// The skip button's words.
constexpr int kSkipWords = 1220000;

std::string NameOf(const Shape& shape)
{
    return Format("{0}x{1}", shape.Width, shape.Height);
}

// Each screen shape plays the lesson from its start, as balloons find their place when their words begin.
// In a language other than English, its words are waited for in that language, and the pictures are named after it.
class Cover : public LessonFixture
{
protected:
    explicit Cover(std::string account = "new", SupportedLanguage language = SupportedLanguage::EN)
        : LessonFixture(std::move(account), language), mLanguage(language)
    {
    }

    virtual Shape ScreenShape() const = 0;

    void SetUp() override
    {
        LessonFixture::SetUp();
        Player.Resize(ScreenShape().Width, ScreenShape().Height);
    }

    std::string Named(std::string_view what) const
    {
        const std::string language =
            mLanguage == SupportedLanguage::EN ? "" : "-" + Strings::ToLower(EnumName(mLanguage));
        return Format("lesson-cover-{0}{1}-{2}", what, language, NameOf(ScreenShape()));
    }

    // The words of the English table in the language of the game.
    static std::string InTheLanguage(std::string_view english)
    {
        static const auto table = BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, "EN");
        for (const auto& [id, text] : table->StringList)
            if (text == english)
                return StringTable::GetString(id);
        ADD_FAILURE() << "no words " << english;
        return std::string(english);
    }

    const SupportedLanguage mLanguage;

    // Every shown part of the overlay named `name`, or copied from one so named: the frames, balloons, hands and skip
    // buttons of the step on show.
    static std::vector<Rect> AllShown(std::string_view name)
    {
        std::vector<Rect> rects;
        const std::function<void(const Object&)> visit = [&](const Object& object) {
            if (!object.IsActiveInScene())
                return;
            if (object.Name() == name || object.Name() == std::string(name) + "(Clone)")
                rects.push_back(object.Get<UiRect>()->ScreenRect());
            for (const Ref<Object>& child : object.Children())
                visit(*child);
        };
        visit(Lessons().Owner());
        return rects;
    }

    static Rect Of(const Ref<Component>& window, std::string_view control)
    {
        const Ref<Object> part = window->Owner().FindDeep(control);
        EXPECT_TRUE(part) << control;
        return part ? part->Get<UiRect>()->ScreenRect() : Rect{};
    }

    // The lobby's banners that are shown, with the words painted on their pictures.
    static std::vector<Rect> Banners()
    {
        std::vector<Rect> banners;
        for (const std::string_view banner : {"Strip", "Rolling"})
            if (const Ref<Object> part = Home()->Owner().FindDeep(banner); part && part->IsActiveInScene())
                banners.push_back(part->Get<UiRect>()->ScreenRect());
        EXPECT_FALSE(banners.empty()) << "the lobby shows its banners";
        return banners;
    }

    // None of the overlay's parts named `covers` lies over `subject`.
    static void ExpectClear(std::initializer_list<std::string_view> covers, const Rect& subject, std::string_view what)
    {
        for (const std::string_view cover : covers)
            for (const Rect& rect : AllShown(cover))
                EXPECT_FALSE(Overlaps(rect, subject))
                    << Format("the {0} at {1} {2} {3} {4} covers {5} at {6} {7} {8} {9}", cover, rect.Min.x, rect.Min.y,
                              rect.Max.x, rect.Max.y, what, subject.Min.x, subject.Min.y, subject.Max.x, subject.Max.y);
    }

    // The titles that a window shows: its own and its popups' titles, and the captions of its menus, cards and rows.
    // A closed popup keeps its place in the window with its layer turned off.
    static std::vector<std::pair<std::string, Rect>> TitlesOf(const Ref<Component>& window)
    {
        std::vector<std::pair<std::string, Rect>> titles;
        const std::function<void(const Object&, const std::string&)> visit = [&](const Object& object,
                                                                                 const std::string& path) {
            if (const Ref<DrawLayer> layer = object.Get<DrawLayer>();
                !object.IsActiveInScene() || (layer && !layer->IsEnabled()))
                return;
            const Ref<Label> label = object.Get<Label>();
            if (label && !label->Text().empty() &&
                (object.Name().ends_with("Title") || object.Name().ends_with("Caption")))
                titles.emplace_back(path, object.Get<UiRect>()->ScreenRect());
            for (const Ref<Object>& child : object.Children())
                visit(*child, Format("{0}/{1}", path, child->Name()));
        };
        visit(window->Owner(), window->Owner().Name());
        return titles;
    }

    // The lesson's balloon leaves every title of the window in sight.
    // A window whose heading goes by another name names it.
    static void ExpectTitlesClear(const Ref<Component>& window, std::string_view heading = {})
    {
        std::vector<std::pair<std::string, Rect>> titles = TitlesOf(window);
        if (!heading.empty())
            titles.emplace_back(heading, Of(window, heading));
        EXPECT_FALSE(titles.empty()) << window->Owner().Name() << " shows its titles";
        for (const auto& [path, rect] : titles)
            ExpectClear({"TextBox"}, rect, path);
    }

    // The marker shown by the first lesson's step: some steps show another step's parts.
    void TapTheMarker()
    {
        for (int step = 0; step < 12; ++step)
        {
            const std::string marker = Format("Tutorials/FIRST_LOGIN/{0}/click", step);
            if (Player.IsVisible(marker))
                return Player.Tap(marker);
        }
        ADD_FAILURE() << "no marker shown";
    }
};

class LessonCover : public Cover, public testing::WithParamInterface<Shape>
{
protected:
    explicit LessonCover(std::string account = "new") : Cover(std::move(account)) {}
    Shape ScreenShape() const override { return GetParam(); }
};
} // namespace

// The summon lesson's frame takes in the summon button, and neither it nor the words take in the store beside it; in
// the summon store its frame holds the ten-soul summon.
TEST_P(LessonCover, TheSummonLessonsFrameLeavesTheStoreBesideTheSummonButtonInSight)
{
    Arrange(1, 10, {Target::OPEN_GACHASOUL});
    EnterLobby();
    WaitFor(Target::OPEN_GACHASOUL);
    Read("another companion.");
    Player.Wait("\"Tap Summon.\"", 10);
    Player.RunSeconds(1);
    Shot(Named("summon"));
    ExpectFramed(Home(), "Dock/Summon");
    ExpectClear({"highlight", "TextBox"}, Of(Home(), "Dock/Shop"), "Shop");
    ExpectClear({"highlight", "TextBox"}, Of(Home(), "Dock/Clan"), "Clan");
    ExpectTitlesClear(Home());
    // In the store the frame holds the ten-soul summon, wherever the list has put it.
    Follow(Target::OPEN_GACHASOUL, "Tap Summon.", Home(), "Dock/Summon", Named("summon-marker"));
    Player.Wait("\"Tap here to summon.\"", 10);
    Player.RunSeconds(1);
    Shot(Named("summon-store"));
    const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel();
    ExpectFramed(store->Owner().FindDeep("Products")->Get<UiRect>(), "Buy");
    ExpectTitlesClear(store);
}

// The first lesson's hand on Adventure leaves the banner beside it readable, and at the stage's preparation its
// balloons and the skip button leave the stage's name and the start in sight.
TEST_P(LessonCover, TheFirstLessonLeavesTheBannerAndThePreparationsHeaderInSight)
{
    Arrange(1, 10, {Target::FIRST_LOGIN});
    EnterLobby();
    WaitFor(Target::FIRST_LOGIN);
    Read("The lantern still burns.");
    Read("lost souls wander in the dark.");
    Read("bring them home.");
    Player.Wait("\"Tap Adventure to set out.\"", 10);
    Player.RunSeconds(1);
    Shot(Named("adventure"));
    for (const Rect& banner : Banners())
        ExpectClear({"Glove", "TextBox", "SkipButton"}, banner, "a banner");
    ExpectClear({"TextBox", "SkipButton"}, Of(Home(), "Contents/Adventure"), "Adventure");
    ExpectTitlesClear(Home());
    for (const char* part : {"TopRight", "Social"})
        ExpectClear({"SkipButton"}, Of(Home(), part), part);
    TapTheMarker();
    Player.Wait("\"Tap the first chapter.\"", 10);
    Player.RunSeconds(1);
    TapTheMarker();
    Player.Wait("\"Tap the first stage.\"", 10);
    Player.RunSeconds(1);
    TapTheMarker();
    const Ref<PrepareBattleDialog> prepare = AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog();
    for (const char* words : {"enemies and rewards ahead.", "can fight together.", "Start the battle!"})
    {
        SCOPED_TRACE(words);
        Player.Wait(Format("\"{0}\"", words), 10);
        Player.RunSeconds(1);
        Shot(Named(Format("prepare-{0}", Lessons().CurrentStep())));
        ExpectClear({"TextBox", "SkipButton"}, Of(prepare, "Frame/Header"), "the stage's header");
        ExpectClear({"TextBox", "SkipButton"}, Of(prepare, "Footer/Start"), "the start");
        ExpectTitlesClear(prepare, "Frame/Header");
        for (const Rect& frame : AllShown("highlight"))
            ExpectClear({"TextBox", "SkipButton"}, frame, "the frame");
        // The frame on the team takes in the whole of its souls.
        if (words == std::string_view("can fight together."))
            for (const Rect& frame : AllShown("highlight"))
                EXPECT_TRUE(Inside(Of(prepare, "TeamSlots"), frame)) << "the team lies across the frame's edge";
        if (words != std::string_view("Start the battle!"))
            Player.Tap(kAside);
    }
}

// The temple lesson's frame on Growth takes in neither the banner nor Adventure beside it, and its words over the
// Growth menu leave the menu's caption and hint readable.
TEST_P(LessonCover, TheTempleLessonsGrowthFrameAndWordsLeaveTheirNeighboursInSight)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_DailyDungeonContents.at(0), 10,
            {Target::OPEN_PIECE_TEMPLE_1});
    EnterLobby();
    WaitFor(Target::OPEN_PIECE_TEMPLE_1);
    Read("The temples have opened their doors!");
    Read("They hold the materials your souls need to grow.");
    Player.Wait("\"Tap here to see where you can go.\"", 10);
    Player.RunSeconds(1);
    ExpectFramed(Home(), "Contents/Growth");
    for (const Rect& banner : Banners())
        ExpectClear({"highlight", "TextBox", "Glove"}, banner, "a banner");
    ExpectClear({"highlight", "TextBox"}, Of(Home(), "Contents/Adventure"), "Adventure");
    ExpectClear({"highlight", "TextBox"}, Of(Home(), "Contents/PvP"), "PvP");
    ExpectTitlesClear(Home());
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap here to see where you can go.", Home(), "Contents/Growth",
           Named("growth"));
    Player.Wait("\"Tap Temples.\"", 10);
    Player.RunSeconds(1);
    Shot(Named("temples"));
    for (const char* part : {"GrowthSubMenu/Band/Caption", "GrowthSubMenu/Band/Hint", "GrowthSubMenu/Tower"})
        ExpectClear({"TextBox", "Skip", "Glove"}, Of(Home(), part), part);
    ExpectTitlesClear(Home());

    // In the temple, the words on the difficulties leave the difficulties, the drops and the team in sight.
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap Temples.", Home(), "GrowthSubMenu/Temples", Named("temples-marker"));
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap the Soul Temple.", DungeonOpeners::MainDailyDungeonPanel(), "Cards/Piece",
           Named("soul-temple"));
    Read("The Soul Temple rewards you with soul pieces.");
    Read("Higher difficulties give better rewards.");
    Player.Wait("\"Pick a difficulty and give it a try!\"", 10);
    Player.RunSeconds(1);
    Shot(Named("temple-end"));
    const Ref<Component> temple = DungeonOpeners::BaseDailyDungeonPanel();
    for (const char* part : {"Difficulties", "Tip", "Drops", "Team", "Leader"})
        ExpectClear({"TextBox"}, Of(temple, part), part);
    ExpectTitlesClear(temple);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonCover, kShapes,
                         [](const testing::TestParamInfo<Shape>& shape) { return NameOf(shape.param); });

namespace
{
Ref<Component> Tower()
{
    return TowerOpeners::MainInfinityTowerPanel();
}

Ref<Component> Board()
{
    return SocialOpeners::MainDispatchPanel();
}

Ref<Component> Develop()
{
    return SocialOpeners::MainDispatchDevelopPanel();
}

Ref<Component> Colosseum()
{
    return ArenaOpeners::ColosseumPanel();
}

// Words of a lesson over a window, and the control whose marker the player then follows (none: a touch aside moves
// the words on), and what the player taps before the next words.
struct WindowWords
{
    std::string_view Words;
    Ref<Component> (*Window)();
    std::string_view Marker = {};
    std::string_view Then = {};
};

// A lesson that shows its skip button over the lobby and then over windows: its first words, the frame on a lobby
// menu and the frame in that menu, which the player follows into the window, and its words there.
struct SkipLesson
{
    std::string_view Name;
    TUTORIAL_TARGET Lesson;
    int ProtoData::ProtoGameSettings::* Level;
    std::vector<std::string_view> FirstWords;
    std::string_view Menu, MenuWords, InMenu, InMenuWords;
    std::vector<WindowWords> InWindows;
};

const SkipLesson kSkipLessons[] = {
    {"Tower",
     TUTORIAL_TARGET::OPEN_INFINITY_TOWER,
     &ProtoData::ProtoGameSettings::ContentsUnlockLevel_InfinityTower,
     {"The Infinity Tower has appeared!", "Nobody has ever seen its top."},
     "Contents/Growth",
     "Tap here to see where you can go.",
     "GrowthSubMenu/Tower",
     "Tap Infinity Tower.",
     {{"Each floor is harder than the last.", Tower},
      {"Some floors have rules of their own, so look before you enter.", Tower},
      {"Sweep the floors you have cleared for daily rewards.", Tower}}},
    {"Dispatch",
     TUTORIAL_TARGET::OPEN_DISPATCH,
     &ProtoData::ProtoGameSettings::ContentsUnlockLevel_Dispatch,
     {"You can now send souls on dispatches!", "They will gather resources even while you are away."},
     "Contents/Growth",
     "Tap here to see where you can go.",
     "GrowthSubMenu/Dispatch",
     "Tap Dispatch.",
     {{"First we need a place to work. Tap here.", Board, "Develop"},
      {"Here you build and upgrade dispatch sites.", Develop},
      {"Build the Jewel Mine.", Develop, "Upgrade", "PopupDispatchDevelopResult/Confirm"},
      {"It's ready! Let's go back to the board.", Develop, "Back"},
      {"Pick a site and choose the souls to send.", Board},
      {"Souls that belong to a team stay at home.", Board},
      {"Collect the rewards here when they return.", Board},
      {"Keep your idle souls busy!", Board}}},
    {"Colosseum",
     TUTORIAL_TARGET::OPEN_COLOSSEUM,
     &ProtoData::ProtoGameSettings::ContentsUnlockLevel_Colosseum,
     {"The colosseum is open!"},
     "Contents/PvP",
     "Tap here to open the PvP menu.",
     "PVPSubMenu/Colosseum",
     "Tap Colosseum.",
     {{"Here, three teams fight in turn. Win two rounds to take the match.", Colosseum},
      {"Set up your three teams here.", Colosseum},
      {"A soul can belong to only one of them.", Colosseum},
      {"Your rank earns colosseum points over time.", Colosseum},
      {"Collect them before the store fills up.", Colosseum},
      {"Choose your opponent here.", Colosseum},
      {"Spend your points in the colosseum store.", Colosseum},
      {"May your lantern burn the brightest!", Colosseum}}},
};

class SkipCover : public Cover, public testing::WithParamInterface<std::tuple<Shape, size_t, SupportedLanguage>>
{
protected:
    SkipCover() : Cover("new", std::get<2>(GetParam())) {}
    Shape ScreenShape() const override { return std::get<0>(GetParam()); }
    static const SkipLesson& Lesson() { return kSkipLessons[std::get<1>(GetParam())]; }

    // What a player may need of a window where it shows on the screen: its controls and its words, the top bar's
    // title, counters and buttons among them.
    static std::vector<std::pair<std::string, Rect>> ControlsOf(const Ref<Component>& window)
    {
        std::vector<std::pair<std::string, Rect>> controls;
        const Rect screen = window->Owner().Get<UiRect>()->ScreenRect();
        const std::function<void(const Object&, const std::string&)> visit = [&](const Object& object,
                                                                                 const std::string& path) {
            if (!object.IsActiveInScene())
                return;
            const Ref<Label> label = object.Get<Label>();
            if (object.Get<Selectable>() || (label && !label->Text().empty()))
                if (const Rect rect = object.Get<UiRect>()->ScreenRect(); Overlaps(rect, screen))
                    controls.emplace_back(path, rect);
            for (const Ref<Object>& child : object.Children())
                visit(*child, Format("{0}/{1}", path, child->Name()));
        };
        visit(window->Owner(), window->Owner().Name());
        EXPECT_FALSE(controls.empty()) << "the window shows its controls";
        return controls;
    }

    // The skip button shows, and covers none of the window's controls.
    void ExpectSkipClearOf(const Ref<Component>& window)
    {
        ASSERT_FALSE(AllShown("Skip").empty()) << "the lesson shows its skip button";
        for (const auto& [path, rect] : ControlsOf(window))
            ExpectClear({"Skip"}, rect, path);
    }
};
} // namespace

// The lesson's skip button leaves the lobby's counters, its settings and the round buttons below them in sight, at its
// first words and on its frames over the lobby, and every control of the windows that the lesson leads into, their top
// bars' counters and home buttons among them; its balloon leaves every title in sight.
TEST_P(SkipCover, TheSkipLeavesTheLobbysCornerAndTheWindowsControlsInSight)
{
    const SkipLesson& lesson = Lesson();
    Arrange(DataManager::GameSettings().*lesson.Level, 10, {lesson.Lesson});
    EnterLobby();
    WaitFor(lesson.Lesson);
    const auto expectCornersClear = [&](std::string_view words, std::string_view shot) {
        Player.Wait(Format("\"{0}\"", InTheLanguage(words)), 10);
        Player.RunSeconds(1);
        Shot(Named(Format("{0}-{1}", lesson.Name, shot)));
        ASSERT_FALSE(AllShown("Skip").empty()) << "the lesson shows its skip button";
        for (const char* part : {"TopRight", "Social"})
            ExpectClear({"Skip"}, Of(Home(), part), part);
        ExpectTitlesClear(Home());
    };
    for (size_t words = 0; words < lesson.FirstWords.size(); ++words)
    {
        expectCornersClear(lesson.FirstWords[words], Format("open-{0}", words));
        Player.Tap(kAside);
    }
    if (lesson.Lesson == TUTORIAL_TARGET::OPEN_DISPATCH)
        TakeTheGift(Named(Format("{0}-gift", lesson.Name)));
    expectCornersClear(lesson.MenuWords, "menu");
    Follow(lesson.Lesson, InTheLanguage(lesson.MenuWords), Home(), lesson.Menu,
           Named(Format("{0}-menu-marker", lesson.Name)));
    expectCornersClear(lesson.InMenuWords, "in-menu");
    // Where it stands it takes the touch that asks whether to skip the lesson, and the lesson goes on when kept.
    Player.Tap(Format("\"{0}\"", StringTable::GetString(kSkipWords)));
    Player.Wait("GeneralPopup/No");
    Player.Tap("GeneralPopup/No");
    Follow(lesson.Lesson, InTheLanguage(lesson.InMenuWords), Home(), lesson.InMenu,
           Named(Format("{0}-in-menu-marker", lesson.Name)));

    for (size_t step = 0; step < lesson.InWindows.size(); ++step)
    {
        const WindowWords& words = lesson.InWindows[step];
        SCOPED_TRACE(words.Words);
        const std::string text = InTheLanguage(words.Words);
        Player.Wait(Format("\"{0}\"", text), 30);
        Player.RunSeconds(1);
        const Ref<Component> window = words.Window();
        ASSERT_TRUE(window);
        ExpectSkipClearOf(window);
        ExpectTitlesClear(window);
        const std::string shot = Named(Format("{0}-window-{1}", lesson.Name, step));
        if (!words.Marker.empty())
            Follow(lesson.Lesson, text, window, words.Marker, shot);
        else
            Read(text, shot);
        if (!words.Then.empty())
        {
            Player.Wait(words.Then, 30);
            Player.Tap(words.Then);
        }
    }
    WaitForTheEnd();
}

INSTANTIATE_TEST_SUITE_P(Lessons, SkipCover,
                         testing::Combine(kShapes, testing::Range(size_t{0}, std::size(kSkipLessons)), kLanguages),
                         [](const testing::TestParamInfo<std::tuple<Shape, size_t, SupportedLanguage>>& info) {
                             return Format("{0}_{1}_{2}", kSkipLessons[std::get<1>(info.param)].Name,
                                           EnumName(std::get<2>(info.param)), NameOf(std::get<0>(info.param)));
                         });

namespace
{
// A veteran's first won battles in the temples, with the lessons that follow them still to come.
class TempleResultCover : public LessonCover
{
protected:
    TempleResultCover() : LessonCover("veteran") {}

    void SetUp() override
    {
        LessonCover::SetUp();
        Game.Server().EditAccounts([](DevServer::Account& account) {
            for (const Target lesson : {Target::OPEN_PIECE_TEMPLE_2, Target::OPEN_JOB_TEMPLE_2})
                account.TutorialsDone.erase(static_cast<int>(lesson));
        });
        Game.LogIn();
        EnterLobby();
    }

    // Each of the lesson's words on the temple's result leaves the rewards won, the souls' experience and the temple's
    // name in sight.
    void ReadOverTheRewards(std::initializer_list<std::string_view> words, std::string_view name)
    {
        int shown = 0;
        for (const std::string_view text : words)
        {
            Player.Wait(Format("\"{0}\"", text), 30);
            Player.RunSeconds(0.5f);
            Shot(Named(Format("{0}-{1}", name, ++shown)));
            const Ref<Component> result = BattleWindowLinker::Instance()->StageResultPopup();
            for (const char* part : {"Rewards", "Souls", "Stage"})
                ExpectClear({"TextBox"}, Of(result, part), part);
            ExpectTitlesClear(result, "Victory");
            Player.Tap(kAside);
        }
    }
};
} // namespace

TEST_P(TempleResultCover, TheSoulTemplesWordsOnItsResultLeaveTheRewardsInSight)
{
    ModeSteps::WinTodaysTemple(Player, "Piece");
    WaitFor(Target::OPEN_PIECE_TEMPLE_2);
    ReadOverTheRewards({"Well fought! Visit the temples every day to keep growing."}, "soul-temple-result");
}

TEST_P(TempleResultCover, TheClassTemplesWordsOnItsResultLeaveTheRewardsInSight)
{
    ModeSteps::WinTodaysTemple(Player, "Class");
    WaitFor(Target::OPEN_JOB_TEMPLE_2);
    ReadOverTheRewards({"You earned class tokens!", "They raise the passive skills of souls of that class."},
                       "class-temple-result");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TempleResultCover, kShapes,
                         [](const testing::TestParamInfo<Shape>& shape) { return NameOf(shape.param); });

namespace
{
// Words of a lesson, the window they stand over, the control their frame holds (none: they show no frame), and how the
// player goes on: the lesson's marker on the frame, or a touch aside.
struct FramedWords
{
    std::string_view Words;
    Ref<Component> (*Window)();
    std::string_view Framed = {};
    bool Marker = false;
    // What comes up after the touch and is tapped before the next words.
    std::string_view Then = {};
    // The window's heading where it goes by another name than a title's.
    std::string_view Heading = {};
    // The control that the frame holds where it has no name to be found by, such as a list's cell.
    Ref<UiRect> (*Held)() = nullptr;
};

Ref<Component> TheLobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<Component> Arena()
{
    return ArenaOpeners::ArenaPanel();
}

const FramedWords kFirstArenaLesson[] = {
    {"The arena is open!", TheLobby},
    {"There you can test your team against other keepers.", TheLobby},
    {"Tap here to open the PvP menu.", TheLobby, "Contents/PvP", true},
    {"Tap Arena.", TheLobby, "PVPSubMenu/Arena", true},
    {"Welcome to the arena.", Arena},
    {"Win battles to earn points and climb the tiers.", Arena},
    {"Your tier and record are shown here.", Arena, "UserInfo"},
    {"Each battle takes a ticket. You get some free every day.", Arena, "Tickets"},
    {"Tap here to find an opponent.", Arena, "MainTabs/Nations", true},
    {"This is the team that will fight for you.", Arena, "UserInfo/Team"},
    {"Start the battle!", Arena, "Start/StartBattle", true},
};

Ref<Component> ArenaResult()
{
    return BattleWindowLinker::Instance()->ArenaResultPopup();
}

Ref<Component> BoxDetails()
{
    return Scenes::Find<ArenaRewardBoxInfo>();
}

const FramedWords kSecondArenaLesson[] = {
    {"That was your first arena battle!", ArenaResult, {}, false, {}, "Win"},
    {"Here is a gift to mark the occasion.", ArenaResult, {}, false, "RewardPopup/Collect", "Win"},
    {"Victories earn reward boxes.", Arena},
    {"A box takes some time to open.", Arena},
    {"You can hold only a few, so keep them opening.", Arena},
    {"Tap the box.", Arena, "Boxes/Box1", true},
    {"Let's open this one right away.", BoxDetails, "OpenNow", true, "RewardPopup/Collect"},
    {"Higher tiers give better boxes.", Arena},
    {"Aim for the top, Keeper!", Arena},
};

// A lesson played through its words, each over its window.
class FramedCover : public Cover
{
protected:
    using Cover::Cover;

    // Each of the words over its window: the frame holds its control, and the balloon leaves the window's titles in
    // sight.
    void Play(Target lesson, std::span<const FramedWords> steps, std::string_view name)
    {
        for (size_t step = 0; step < steps.size(); ++step)
        {
            const FramedWords& words = steps[step];
            SCOPED_TRACE(words.Words);
            Player.Wait(Format("\"{0}\"", InTheLanguage(words.Words)), kBattleLimit);
            Player.RunSeconds(1);
            Shot(Named(Format("{0}-{1}", name, step)));
            const Ref<Component> window = words.Window();
            ASSERT_TRUE(window);
            if (words.Held)
            {
                const Ref<UiRect> held = words.Held();
                ASSERT_TRUE(held) << "the framed control shows";
                ExpectFramed(*held, words.Words);
            }
            else if (!words.Framed.empty())
                ExpectFramed(window, words.Framed);
            else
                EXPECT_TRUE(AllShown("highlight").empty()) << "a frame with nothing to hold";
            ExpectTitlesClear(window, words.Heading);
            if (words.Marker)
                Player.Tap(TutorialManager::IsNewTutorial(lesson)
                               ? Format("{0}_new/click", EnumName(lesson))
                               : Format("Tutorials/{0}/{1}/click", EnumName(lesson), Lessons().CurrentStep()));
            else
                Player.Tap(kAside);
            if (!words.Then.empty())
            {
                Player.Wait(words.Then, 30);
                Player.Tap(words.Then);
            }
        }
    }
};

// In a language: the words are waited for in it, and the pictures named after it.
class ArenaLessonCover : public FramedCover, public testing::WithParamInterface<std::tuple<Shape, SupportedLanguage>>
{
protected:
    explicit ArenaLessonCover(std::string account = "new") : FramedCover(std::move(account), std::get<1>(GetParam())) {}
    Shape ScreenShape() const override { return std::get<0>(GetParam()); }
};
} // namespace

// Both arena lessons, from the lobby to the first box opened: every frame holds its control, and no balloon hides a
// title of the window beneath it, in a language written from the left and in one written from the right.
TEST_P(ArenaLessonCover, TheArenaLessonsFramesHoldTheirControlsAndTheirWordsLeaveTheTitlesInSight)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Arena, 10, {Target::OPEN_ARENA_1, Target::OPEN_ARENA_2});
    EnterLobby();
    WaitFor(Target::OPEN_ARENA_1);
    Play(Target::OPEN_ARENA_1, kFirstArenaLesson, "arena");
    WaitFor(Target::OPEN_ARENA_2);
    Play(Target::OPEN_ARENA_2, kSecondArenaLesson, "arena-box");
    WaitForTheEnd();
}

// Taken up again after the game ended on the first arena result, the second lesson speaks of that battle over the
// arena, whose record it leaves in sight, and goes on to its end as it does from the result.
TEST_P(ArenaLessonCover, TheSecondLessonTakenUpAgainSpeaksOfTheBattleOverTheArenasRecord)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Arena, 10, {Target::OPEN_ARENA_2});
    EnterLobby();
    Player.Tap("Contents/PvP");
    Player.Wait("PVPSubMenu/Arena");
    Player.Tap("PVPSubMenu/Arena");
    ModeSteps::StartRandomArenaBattle(Player);
    ModeSteps::FellTheEnemies(Player);
    WaitFor(Target::OPEN_ARENA_2);
    EndTheGameAndStartAgain();
    WaitFor(Target::OPEN_ARENA_2);
    int shown = 0;
    for (const std::string_view words : {"That was your first arena battle!", "Here is a gift to mark the occasion."})
    {
        SCOPED_TRACE(words);
        Player.Wait(Format("\"{0}\"", InTheLanguage(words)), 30);
        Player.RunSeconds(1);
        Shot(Named(Format("arena-again-{0}", shown++)));
        const Ref<MainArenaPanel> arena = ArenaOpeners::ArenaPanel();
        ASSERT_TRUE(arena && WindowManager::Instance()->IsUpmostWindow(arena.Get()))
            << "the words stand over the arena";
        ExpectClear({"TextBox"}, Of(arena, "UserInfo"), "the record");
        ExpectTitlesClear(arena);
        Player.Tap(kAside);
    }
    TakeTheGift(Named("arena-again-gift"));
    Play(Target::OPEN_ARENA_2, std::span(kSecondArenaLesson).subspan(2), "arena-again-box");
    WaitForTheEnd();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaLessonCover, testing::Combine(kShapes, kLanguages),
                         [](const testing::TestParamInfo<std::tuple<Shape, SupportedLanguage>>& info) {
                             return Format("{0}_{1}", EnumName(std::get<1>(info.param)),
                                           NameOf(std::get<0>(info.param)));
                         });

namespace
{
// A veteran's first won battle in the element temple, with the lesson that follows it still to come, in a language.
class ElementTempleCover : public Cover, public testing::WithParamInterface<std::tuple<Shape, SupportedLanguage>>
{
protected:
    ElementTempleCover() : Cover("veteran", std::get<1>(GetParam())) {}
    Shape ScreenShape() const override { return std::get<0>(GetParam()); }
};
} // namespace

// The tap on the framed Upgrade opens that skill's Enchant, which stands clear of the lesson's overlay.
TEST_P(ElementTempleCover, TheTapOnTheFramedUpgradeOpensItsSkillsEnchant)
{
    Game.Server().EditAccounts([](DevServer::Account& account) {
        account.TutorialsDone.erase(static_cast<int>(Target::OPEN_ATTRIBUTE_TEMPLE_2));
    });
    Game.LogIn();
    EnterLobby();
    ModeSteps::WinTodaysTemple(Player, "Attribute");
    WaitFor(Target::OPEN_ATTRIBUTE_TEMPLE_2);
    for (const std::string_view words :
         {"You earned elemental materials!", "They raise the skills of souls of that element.", "Let's try it now."})
        Read(InTheLanguage(words));
    TakeTheGift(Named("element-temple-gift"));
    const Ref<Component> souls = SoulOpeners::SoulPanel();
    Follow(Target::OPEN_ATTRIBUTE_TEMPLE_2, InTheLanguage("Tap the Skills tab."), souls, "PageTabs/Skills",
           Named("element-temple-skills"));
    Follow(Target::OPEN_ATTRIBUTE_TEMPLE_2, InTheLanguage("Choose a skill here, then level it up."), souls,
           "Active2/Upgrade", Named("element-temple-upgrade"));
    Player.Wait("PopupSkillEnchant/Enchant");
    WaitForTheEnd();
    Player.RunSeconds(0.5f);
    Shot(Named("element-temple-enchant"));
    EXPECT_TRUE(AllShown("TextBox").empty()) << "no words stay over the Enchant";
    EXPECT_TRUE(AllShown("highlight").empty()) << "no frame stays over the Enchant";
    const ProtoData::SkillProto& second = *DataManager::UserData()->AvailableSouls.at(403100401)->ActiveSkill_2();
    const std::string name = StringTable::GetString(second.iName) + " " + InterfaceUtility::FormatLevel(second.iLevel);
    EXPECT_TRUE(Player.IsVisible(Format("\"{0}\"", name))) << "the Enchant is the framed skill's";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ElementTempleCover, testing::Combine(kShapes, kLanguages),
                         [](const testing::TestParamInfo<std::tuple<Shape, SupportedLanguage>>& info) {
                             return Format("{0}_{1}", EnumName(std::get<1>(info.param)),
                                           NameOf(std::get<0>(info.param)));
                         });

namespace
{
Ref<Component> StageResult()
{
    return BattleWindowLinker::Instance()->StageResultPopup();
}

Ref<Component> Preparation()
{
    return AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog();
}

Ref<Component> TeamSetting()
{
    return SoulOpeners::TeamSettingPanel();
}

SoulTabEquip* EquipmentTab()
{
    return dynamic_cast<SoulTabEquip*>(SoulOpeners::SoulPanel()->GetSoulTab(MainSoulPanel::TabType::Equipment).Get());
}

Ref<Component> EquipDetails()
{
    return EquipmentTab()->SelectedEquipDialog();
}

Ref<Component> Souls()
{
    return SoulOpeners::SoulPanel();
}

// The equipment list's cell of the first ring, which the lesson picks.
Ref<UiRect> RingCell()
{
    return TutorialManager::CellOf(EquipmentTab(), "Items/List", EquipmentTab()->GetTutoPossibleEquipItem());
}

const FramedWords kFirstTeamMemberLesson[] = {
    {"A new companion has joined you! Tap here to go on.", StageResult, "Next", true, {}, "Victory"},
    {"Let's get your team ready for the next battle.", Preparation, "TeamChooser/Edit", true, {}, "Frame/Header"},
    {"This is where you manage your souls.", TeamSetting, "Formation/Team"},
    {"These are all the souls you have gathered.", TeamSetting, "List"},
    {"Now let's hand out some equipment.", TeamSetting, "Formation/Team/Slots", true},
    {"This list shows what the soul can wear.", Souls, "EquipPage/Items"},
    {"Select the item you just found.", Souls, {}, true, {}, {}, RingCell},
    {"Tap here to equip it.", EquipDetails, "Equip", true, {}, "Info/Title"},
    {"Better equipment means more battle power. On to the next stage!", Souls},
};

Ref<Component> Practice()
{
    return AdventureOpeners::PracticePopup();
}

// The row of the practice opponent's level and element: the level's field stands between its buttons.
Ref<UiRect> Opponent()
{
    const Ref<Object> down = Practice()->Owner().FindDeep("Down");
    const Ref<Object> field = down ? down->Parent()->Find("Level") : nullptr;
    return field ? field->Parent()->Parent()->Get<UiRect>() : nullptr;
}

const FramedWords kPracticeLesson[] = {
    {"I have something new to show you. Follow me!", TheLobby},
    {"Practice battles cost nothing.", TheLobby, "Contents/PvP", true},
    {"Choose an opponent here.", Practice, {}, true, {}, {}, Opponent},
    {"Set up the team you want to try.", Practice, "Edit", true},
    {"Start whenever you are ready.", Practice, "Start", true},
};

Ref<Component> Quests()
{
    return SocialOpeners::QuestPanel();
}

Ref<UiRect> FirstAchievement()
{
    const std::vector<Ref<UiRect>> rows = TutorialManager::CellsShownBy(Quests(), "AchievementList/Rows/List");
    return rows.empty() ? nullptr : rows.front();
}

const FramedWords kQuestLesson[] = {
    {"Quests reward you for playing. Let's take a look.", TheLobby},
    {"Quests reward you for playing. Let's take a look.", TheLobby, "Shortcuts/Quests", true},
    {"Daily quests start afresh every day.", TheLobby, "Shortcuts/Quests", true},
    {"Claim the reward when a quest is complete.", TheLobby, "Shortcuts/Quests", true},
    {"Achievements mark your progress over time.", Quests, "Tabs/Achievements", true},
    {"Each one leads to a greater goal.", Quests, {}, true, {}, {}, FirstAchievement},
    {"Check back often!", Quests, "Tabs", true},
};

Ref<Component> Crafting()
{
    return ItemOpeners::MakeItemPanel();
}

const FramedWords kCraftingLesson[] = {
    {"I have something new to show you. Follow me!", TheLobby},
    {"Tap Crafting.", TheLobby, "Forge", true},
    {"Here you can make equipment from materials.", Crafting, "Tab/Work", true},
    {"Choose a recipe from the list.", Crafting, "Recipes/List", true},
    {"These are the materials it needs.", Crafting, "Work/Materials", true},
    {"This is the chance of success.", Crafting, "Work/Result", true},
    {"Tap Craft when you have everything.", Crafting, "Make", true},
    {"That's all there is to it.", Crafting, "Work/Materials"},
    {"Craft better gear as you find new materials.", Crafting, "Work/Materials"},
    {"Craft better gear as you find new materials.", Crafting, "Work/Materials", true},
};

Ref<Component> ClanWindow()
{
    return ClanOpeners::ClanPanel();
}

Ref<Component> FriendWindow()
{
    return SocialOpeners::FriendPanel();
}

const FramedWords kRaidGuide[] = {
    {"A raid boss has appeared!", TheLobby},
    {"A raid boss has appeared!", TheLobby, "Contents/Growth"},
    {"It is too strong to beat alone, but its wounds do not heal.", TheLobby, "Contents/Growth"},
    {"Call your friends and share the rewards.", TheLobby, "Contents/Growth", true},
};

const FramedWords kClanGuide[] = {
    {"Keepers are stronger together. Let's find you a clan.", TheLobby},
    {"Keepers are stronger together. Let's find you a clan.", ClanWindow, "OtherTabs", true},
    {"Browse the recommended clans here.", ClanWindow, "OtherTabs/Search", true},
    {"You can also search for one by name.", ClanWindow, "OtherTabs/Search", true},
    {"Or found a clan of your own.", ClanWindow, "OtherTabs/Found", true},
    {"Check in every day to earn rewards for everyone.", ClanWindow, "OtherTabs", true},
};

// The veteran's first friend, who stands for the list.
Ref<UiRect> FirstFriend()
{
    const std::vector<Ref<UiRect>> rows = TutorialManager::CellsShownBy(FriendWindow(), "ListArea/List");
    return rows.empty() ? nullptr : rows.front();
}

const FramedWords kFriendGuide[] = {
    {"Adventures are better with friends.", TheLobby},
    {"Tap Friends.", TheLobby, "Social/Friends", true},
    {"Your friends are listed here.", FriendWindow, {}, true, {}, {}, FirstFriend},
    {"Requests from other keepers arrive here.", FriendWindow, "Kinds/Receive", true},
    {"These are the requests you have sent.", FriendWindow, "Kinds/Send", true},
    {"Find new friends here.", FriendWindow, "Kinds/Recommend", true},
    {"Send your friends points every day.", FriendWindow, "Kinds/Friends"},
    {"You can borrow their souls in battle.", FriendWindow, "Kinds/Friends"},
    {"They can help you against raid bosses, too.", FriendWindow, "Kinds/Friends", true},
};

Ref<Component> TempleHub()
{
    return DungeonOpeners::MainDailyDungeonPanel();
}

const FramedWords kOlderTempleWalk[] = {
    {"The temples have opened their doors!", TheLobby},
    {"They hold the materials your souls need to grow.", TheLobby},
    {"Tap here to see where you can go.", TheLobby, "Contents/Growth", true},
    {"Tap Temples.", TheLobby, "GrowthSubMenu/Temples", true},
    {"Tap the Soul Temple.", TempleHub},
    {"The Class Temple holds tokens for passive skills.", TempleHub},
    {"Higher difficulties give better rewards.", TempleHub},
    {"The Element Temple holds materials for active skills.", TempleHub},
    {"Pick a difficulty and give it a try!", TempleHub},
    {"Well fought! Visit the temples every day to keep growing.", TempleHub},
    {"The rewards change with the day of the week.", TempleHub},
    {"Check which temple has what you need.", TempleHub},
    {"Your free entries are shown here.", TempleHub},
    {"They come back every day.", TempleHub},
    {"You can enter more often with gems.", TempleHub},
    {"Good luck in the temples!", TempleHub},
};

// The equipment list's first item, which the lesson selects.
Ref<UiRect> FirstEquipment()
{
    return TutorialManager::CellOf(EquipmentTab(), "Items/List", 0);
}

const FramedWords kEquipLesson[] = {
    {"You found a piece of equipment!", TheLobby},
    {"Let's get your team ready for the next battle.", TheLobby},
    {"Tap here to open the menu.", TheLobby, "Dock", true},
    {"This is where you manage your souls.", TheLobby, "Dock/Souls", true},
    {"These are all the souls you have gathered.", Souls},
    {"Select a soul to see its stats.", Souls},
    {"Now let's hand out some equipment.", Souls, "PageTabs/Equipment", true},
    {"This list shows what the soul can wear.", Souls},
    {"Select the item you just found.", Souls},
    {"Tap here to equip it.", Souls, {}, true, {}, {}, FirstEquipment},
    {"The item's stats are shown here.", Souls},
    {"This soul is already well equipped.", Souls},
    {"Tap Equip.", EquipDetails, "Equip", true, {}, "Info/Title"},
    {"Better equipment means more battle power. On to the next stage!", Souls, "InfoTab", true},
};

// A lesson that nothing in the game starts, by its family of steps, and the words it says and frames.
struct UnstartedLesson
{
    std::string_view Name;
    TUTORIAL_TARGET Lesson;
    std::string_view Family;
    int Steps;
    std::span<const FramedWords> Words;
};

const UnstartedLesson kUnstartedLessons[] = {
    {"Quests", TUTORIAL_TARGET::FIRST_QUSET_OPEN, "FirstQuestOpen_Step", 7, kQuestLesson},
    {"Crafting", TUTORIAL_TARGET::FIRST_MAKE_ITEM, "FirstMakeItem_Step", 8, kCraftingLesson},
    {"Raid", TUTORIAL_TARGET::FIRST_RAID_ARENA, "FirstRaidArena_Step", 3, kRaidGuide},
    {"Clan", TUTORIAL_TARGET::FIRST_USE_CLAN, "FirstUseClan_Step", 6, kClanGuide},
    {"Friends", TUTORIAL_TARGET::FIRST_ADD_FRIEND, "FirstAddFriend_Step", 7, kFriendGuide},
    {"Temples", TUTORIAL_TARGET::OPEN_DAILY_TEMPLE, "OpenDailyTemple_Step", 8, kOlderTempleWalk},
    {"Equipment", TUTORIAL_TARGET::EQUIP_ITEM, "EquipItem_Step", 14, kEquipLesson},
};

// A veteran's lessons that nothing in the game starts, played as their own family.
class LaterLessonCover : public ArenaLessonCover
{
protected:
    LaterLessonCover() : ArenaLessonCover("veteran") {}

    void RunSteps(Target lesson, std::string family, int count)
    {
        Lessons().Start(Lessons().CoRunSteps(lesson, std::move(family), count));
        Player.RunFrames(2);
        ASSERT_EQ(Lessons().CurrentTutorial(), lesson);
    }
};
} // namespace

// The first team member's lesson, from a won stage's result through the next stage's team to a ring put on: every
// frame holds its control, and no balloon hides a title of the window beneath it.
TEST_P(LaterLessonCover, TheFirstTeamMemberLessonsFramesHoldTheirControlsAndItsWordsLeaveTheTitlesInSight)
{
    EnterLobby();
    OpenTheFirstStage();
    Player.Wait("Prepare/Start");
    Player.Tap("Prepare/Start");
    Player.Wait("PopupStageResult_renewal/Next", kBattleLimit);
    Player.RunSeconds(3);
    RunSteps(Target::FIRST_TEAM_MEMBER, "FirstTeamMember_Step", 10);
    Play(Target::FIRST_TEAM_MEMBER, kFirstTeamMemberLesson, "team-member");
    WaitForTheEnd();
}

// The practice lesson, from the lobby into the practice popup: its frames hold the PvP button, the opponent's level
// and element, the team's Edit and the Start, and no balloon hides the popup's title.
TEST_P(LaterLessonCover, ThePracticeLessonsFramesHoldTheirControlsAndItsWordsLeaveTheTitlesInSight)
{
    EnterLobby();
    RunSteps(Target::PRACTICE_BATTLE, "PracticeBattle_Step", 6);
    Play(Target::PRACTICE_BATTLE, kPracticeLesson, "practice");
    // Its last words are those of the Start's, without a frame.
    Player.WaitUntil([] { return Lessons().CurrentStep() == 5; }, "the last words", 10);
    Player.RunSeconds(1);
    EXPECT_TRUE(AllShown("highlight").empty()) << "a frame with nothing to hold";
    Player.WaitUntil(
        [&] {
            Player.Tap(kAside);
            return !Lessons().IsTutorialRunning();
        },
        "the lesson's end", 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LaterLessonCover, testing::Combine(kShapes, kLanguages),
                         [](const testing::TestParamInfo<std::tuple<Shape, SupportedLanguage>>& info) {
                             return Format("{0}_{1}", EnumName(std::get<1>(info.param)),
                                           NameOf(std::get<0>(info.param)));
                         });

namespace
{
class UnstartedLessonCover : public FramedCover,
                             public testing::WithParamInterface<std::tuple<Shape, size_t, SupportedLanguage>>
{
protected:
    UnstartedLessonCover() : FramedCover("veteran", std::get<2>(GetParam())) {}
    Shape ScreenShape() const override { return std::get<0>(GetParam()); }
};
} // namespace

// Each lesson that nothing in the game starts, from the lobby into its window: every frame holds its control, and no
// balloon hides a title of the window beneath it.
TEST_P(UnstartedLessonCover, TheFramesHoldTheirControlsAndTheWordsLeaveTheTitlesInSight)
{
    const UnstartedLesson& lesson = kUnstartedLessons[std::get<1>(GetParam())];
    EnterLobby();
    Lessons().Start(Lessons().CoRunSteps(lesson.Lesson, std::string(lesson.Family), lesson.Steps));
    Player.RunFrames(2);
    ASSERT_EQ(Lessons().CurrentTutorial(), lesson.Lesson);
    Play(lesson.Lesson, lesson.Words, Strings::ToLower(std::string(lesson.Name)));
    WaitForTheEnd();
}

INSTANTIATE_TEST_SUITE_P(Lessons, UnstartedLessonCover,
                         testing::Combine(kShapes, testing::Range(size_t{0}, std::size(kUnstartedLessons)), kLanguages),
                         [](const testing::TestParamInfo<std::tuple<Shape, size_t, SupportedLanguage>>& info) {
                             return Format("{0}_{1}_{2}", kUnstartedLessons[std::get<1>(info.param)].Name,
                                           EnumName(std::get<2>(info.param)), NameOf(std::get<0>(info.param)));
                         });

namespace
{
// A temple's lesson that its first won battle starts: the temple as the battle names it, and the words on that battle.
struct TempleAgain
{
    const char* Name;
    const char* Temple;
    TUTORIAL_TARGET Lesson;
    std::vector<std::string_view> Words;
    // After its words and its gift, the lesson goes on to the temple's soul, whose Upgrade it frames with these words;
    // none where the lesson ends on its words.
    std::string_view Upgrade = {};
    std::string_view UpgradeWords = {};
};

const TempleAgain kTemplesAgain[] = {
    {"class",
     "Class",
     TUTORIAL_TARGET::OPEN_JOB_TEMPLE_2,
     {"You earned class tokens!", "They raise the passive skills of souls of that class.", "Let's put them to use."},
     "Passive/Upgrade",
     "Tap Upgrade to raise its passive skill."},
    {"element",
     "Attribute",
     TUTORIAL_TARGET::OPEN_ATTRIBUTE_TEMPLE_2,
     {"You earned elemental materials!", "They raise the skills of souls of that element.", "Let's try it now."},
     "Active2/Upgrade",
     "Choose a skill here, then level it up."},
    {"soul",
     "Piece",
     TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_2,
     {"Well fought! Visit the temples every day to keep growing."}},
};

// A veteran's first won battle in a temple, with the lesson that follows it still to come, in a language.
class TempleLessonAgainCover : public Cover,
                               public testing::WithParamInterface<std::tuple<Shape, SupportedLanguage, size_t>>
{
protected:
    TempleLessonAgainCover() : Cover("veteran", std::get<1>(GetParam())) {}
    Shape ScreenShape() const override { return std::get<0>(GetParam()); }
    static const TempleAgain& Temple() { return kTemplesAgain[std::get<2>(GetParam())]; }
};
} // namespace

// Taken up again after the game ended on the temple's result, the lesson speaks of the battle over today's preparation
// of that temple, whose drops, tip and difficulties it leaves in sight, and goes on to its end as it does from the
// result.
TEST_P(TempleLessonAgainCover, TheLessonTakenUpAgainSpeaksOfTheBattleOverTheTemplesDrops)
{
    const TempleAgain& temple = Temple();
    Game.Server().EditAccounts(
        [&](DevServer::Account& account) { account.TutorialsDone.erase(static_cast<int>(temple.Lesson)); });
    Game.LogIn();
    EnterLobby();
    ModeSteps::WinTodaysTemple(Player, temple.Temple);
    WaitFor(temple.Lesson);
    EndTheGameAndStartAgain();
    WaitFor(temple.Lesson);
    int shown = 0;
    for (const std::string_view words : temple.Words)
    {
        SCOPED_TRACE(words);
        Player.Wait(Format("\"{0}\"", InTheLanguage(words)), 30);
        Player.RunSeconds(1);
        Shot(Named(Format("{0}-temple-again-{1}", temple.Name, shown++)));
        const Ref<BaseDailyDungeonPanel> window = DungeonOpeners::BaseDailyDungeonPanel();
        ASSERT_TRUE(window && WindowManager::Instance()->IsUpmostWindow(window.Get()))
            << "the words stand over the temple";
        for (const char* part : {"Drops", "Tip", "Difficulties"})
            ExpectClear({"TextBox"}, Of(window, part), part);
        ExpectTitlesClear(window);
        Player.Tap(kAside);
    }
    if (!temple.Upgrade.empty())
    {
        TakeTheGift(Named(Format("{0}-temple-again-gift", temple.Name)));
        const Ref<Component> souls = SoulOpeners::SoulPanel();
        Follow(temple.Lesson, InTheLanguage("Tap the Skills tab."), souls, "PageTabs/Skills",
               Named(Format("{0}-temple-again-skills", temple.Name)));
        Follow(temple.Lesson, InTheLanguage(temple.UpgradeWords), souls, temple.Upgrade,
               Named(Format("{0}-temple-again-upgrade", temple.Name)));
        Player.Wait("PopupSkillEnchant/Enchant");
    }
    WaitForTheEnd();
}

INSTANTIATE_TEST_SUITE_P(Shapes, TempleLessonAgainCover,
                         testing::Combine(kShapes, kLanguages, testing::Range(size_t{0}, std::size(kTemplesAgain))),
                         [](const testing::TestParamInfo<std::tuple<Shape, SupportedLanguage, size_t>>& info) {
                             return Format("{0}_{1}_{2}", kTemplesAgain[std::get<2>(info.param)].Name,
                                           EnumName(std::get<1>(info.param)), NameOf(std::get<0>(info.param)));
                         });
