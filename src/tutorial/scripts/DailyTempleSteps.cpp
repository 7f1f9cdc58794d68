// The daily temples' lessons: for each of the three temples, once its level is reached, the way from the lobby
// through the growth menu and the temple hub into the temple; after the first won battle in it, what it gives and,
// for the job and attribute temples, where on a soul the skill that its rewards raise is found. An older single
// introduction of the hub follows; nothing in the game plays it.

#include "adventure/stages/PopupStageResult.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/data/records/SkillProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
using Target = TUTORIAL_TARGET;
using Enumerations::DailyDungeonType;
constexpr Vec3 kCentre{0, 0, 0};
constexpr float kOpeningSeconds = 3;
constexpr std::string_view kMainScene = "MainScene";
// The souls on which the job and the attribute temples show their skill.
constexpr int kJobTempleSoul = 104100201;
constexpr int kAttributeTempleSoul = 403100401;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<MainDailyDungeonPanel> Hub()
{
    return DungeonOpeners::MainDailyDungeonPanel();
}

void Plain(TutorialManager& tutorial, Target target, Vec3 textBox = kCentre)
{
    tutorial.SetCurrentStepNew(target, textBox, false, std::nullopt, std::nullopt, false, Direction::Right);
}

// Words said over the result of a temple's first won battle, which speak of what it gave: the rewards stay in sight,
// and with them the temple's name, the souls' experience and the buttons.
void OverTheResult(TutorialManager& tutorial, Target target)
{
    Plain(tutorial, target);
    const Ref<BattleWindowLinker> battle = BattleWindowLinker::Instance();
    if (const Ref<PopupStageResult> result = battle ? battle->StageResultPopup() : nullptr)
        tutorial.KeepBalloonClearOf(result, {"Stage", "Souls", "Rewards", "Buttons"});
}

// Today's preparation of a temple, opened over the lobby's root, until it shows.
Routine UntilTempleShows(DailyDungeonType kind)
{
    Hub()->Open(kind, true, Enumerations::DayOfWeek::None, Enumerations::StageDifficulty::Hell);
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([until] {
        const Ref<BaseDailyDungeonPanel> temple = DungeonOpeners::BaseDailyDungeonPanel();
        return (temple && WindowManager::Instance()->IsUpmostWindow(temple.Get())) || Time::UnscaledNow() > until;
    });
    co_await NextFrame(); // The preparation lays itself out as it shows.
}

// Words on a temple's first won battle: over its result, or, when a restart has taken the lesson up again in the lobby
// where the result was, over today's preparation of that temple, whose drops are what the words speak of.
Routine OverTheBattle(Ref<TutorialManager> tutorial, Target target, DailyDungeonType kind)
{
    if (Scenes::Active().Name() != kMainScene)
    {
        OverTheResult(*tutorial, target);
        co_return;
    }
    tutorial->HideTutorial();
    tutorial->MoveToMainLobby();
    co_await UntilTempleShows(kind);
    tutorial->ShowTutorial();
    Plain(*tutorial, target);
    if (const Ref<BaseDailyDungeonPanel> temple = DungeonOpeners::BaseDailyDungeonPanel())
        tutorial->KeepBalloonClearOf(temple, {"Difficulties", "Tip", "Drops", "Team", "Leader"});
}

// Frames with their marker over the last, on a screen's controls where they show, else where they stand on a screen
// of the reference shape.
void Point(TutorialManager& tutorial, Target target, const Ref<Component>& screen, Vec3 textBox,
           std::initializer_list<std::pair<std::string_view, Frame>> controls, bool changePivot = false)
{
    std::vector<Vec3> positions;
    std::vector<Vec2> sizes;
    for (const auto& [control, fallback] : controls)
    {
        const Frame frame = (control.empty() ? std::nullopt : tutorial.FrameOf(screen, control)).value_or(fallback);
        positions.push_back(frame.Position);
        sizes.push_back(frame.Size);
    }
    tutorial.SetCurrentStepNew(target, textBox, true, positions, sizes, changePivot, Direction::Right);
}

// The touch on a frame's marker is the player's tap on the control that it frames, which does what that control does.
void Press(const Ref<Component>& screen, std::string_view control)
{
    const Ref<Object> part = screen ? screen->Owner().FindDeep(control) : nullptr;
    if (const Ref<Button> button = part ? part->Get<Button>() : nullptr)
        button->OnPointerClick(PointerEvent{.Over = part});
}

Routine UntilHubShows()
{
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([until] {
        const Ref<MainDailyDungeonPanel> hub = Hub();
        return (hub && WindowManager::Instance()->IsUpmostWindow(hub.Get())) || Time::UnscaledNow() > until;
    });
}

// Back to the lobby, whichever way the lesson began: by a sweep's end action, else by the change of scene.
Routine ToLobby(Ref<TutorialManager> tutorial)
{
    GameInstance::SetBattleInfo(nullptr);
    if (const std::function<void()> endAction = std::exchange(tutorial->EndAction, nullptr))
    {
        endAction();
        co_return;
    }
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

template <Target Lesson, int First, int Second>
Routine Opening(Ref<TutorialManager> tutorial, const char* event, const char* attribution = nullptr)
{
    Plain(*tutorial, Lesson);
    AnalyticsHelper::LogTutorial(event);
    if (attribution)
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf(attribution));
    co_await tutorial->CoTextDisplay({First, Second}, true);
    co_await ToLobby(tutorial);
}

// The temple hub opened over the lobby's root, with the temple's card framed.
template <Target Lesson, int Text>
Routine OnTempleCard(Ref<TutorialManager> tutorial, std::string_view card, Frame fallback)
{
    tutorial->MoveToMainLobby();
    Lobby()->ShowRootPanel();
    Lobby()->ShowGrowthSubMenu(true);
    Hub()->Open(DailyDungeonType::None, false, Enumerations::DayOfWeek::None, Enumerations::StageDifficulty::Hell);
    co_await UntilHubShows();
    Point(*tutorial, Lesson, Hub(), kCentre, {{card, fallback}});
    co_await tutorial->CoTextDisplay({Text}, false);
    co_await tutorial->WaitForNextStep();
}

// The words on the difficulties are said over today's preparation, with its difficulties framed, and the lesson leaves
// the player there.
Routine OverDifficulties(Ref<TutorialManager> tutorial, Target lesson, std::vector<int> texts)
{
    const Ref<BaseDailyDungeonPanel> temple = DungeonOpeners::BaseDailyDungeonPanel();
    if (temple && !tutorial->FrameOf(temple, "Difficulties"))
    {
        temple->OnclickTuto();
        co_await NextFrame();
    }
    if (const auto difficulties = temple ? tutorial->FrameOf(temple, "Difficulties") : std::nullopt)
    {
        tutorial->SetCurrentStepNew(lesson, kCentre, false, std::vector{difficulties->Position},
                                    std::vector{difficulties->Size}, false, Direction::Right);
        // The temple's tip, its drops and the team stay readable beside the difficulties.
        tutorial->KeepBalloonClearOf(temple, {"Difficulties", "Tip", "Drops", "Team", "Leader"});
    }
    else
        Plain(*tutorial, lesson);
    co_await tutorial->CoTextDisplay(std::move(texts), true);
}

// The temple's own window, where the first lesson of each temple ends.
template <Target Lesson, DailyDungeonType Kind>
Routine IntoTemple(Ref<TutorialManager> tutorial)
{
    if (const Ref<MainDailyDungeonPanel> hub = Hub())
        hub->OnClickDailyDungeon(static_cast<int>(Kind));
    co_await NextFrame();
    co_await OverDifficulties(tutorial, Lesson, {90807});
    tutorial->HideTutorial();
}

// The piece temple.

Routine OpenPieceTemple_1_Step_0(Ref<TutorialManager> tutorial)
{
    co_await Opening<Target::OPEN_PIECE_TEMPLE_1, 90800, 90801>(tutorial, "start_piece", "tutorial_temple_step");
}

Routine OpenPieceTemple_1_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    Lobby()->ShowRootPanel();
    // From the screen's lower right corner, by which the growth button stands on every screen shape.
    Point(*tutorial, Target::OPEN_PIECE_TEMPLE_1, Lobby(), kCentre, {{"", {{422, -274, 0}, {134, 142}}}}, true);
    co_await tutorial->CoTextDisplay({90816}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenPieceTemple_1_Step_2(Ref<TutorialManager> tutorial)
{
    Lobby()->ShowGrowthSubMenu(true);
    co_await NextFrame(); // The menu lays itself out as it shows.
    Point(*tutorial, Target::OPEN_PIECE_TEMPLE_1, Lobby(), {218, 0, 0},
          {{"GrowthSubMenu/Temples", {{-279, -22, 0}, {150, 200}}}});
    // The menu's other places stay in sight beside the one the words ask for.
    tutorial->KeepBalloonClearOf(Lobby(), {"GrowthSubMenu/Band/Caption", "GrowthSubMenu/Band/Hint",
                                           "GrowthSubMenu/Tower", "GrowthSubMenu/Dispatch", "GrowthSubMenu/Raid"});
    co_await tutorial->CoTextDisplay({90802}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenPieceTemple_1_Step_3(Ref<TutorialManager> tutorial)
{
    Hub()->Open(DailyDungeonType::None, false, Enumerations::DayOfWeek::None, Enumerations::StageDifficulty::Hell);
    co_await UntilHubShows();
    Point(*tutorial, Target::OPEN_PIECE_TEMPLE_1, Hub(), {223, 0, 0}, {{"Cards/Piece", {{-368, -9, 0}, {350, 544}}}});
    co_await tutorial->CoTextDisplay({90803}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenPieceTemple_1_Step_4(Ref<TutorialManager> tutorial)
{
    if (const Ref<MainDailyDungeonPanel> hub = Hub())
        hub->OnClickDailyDungeon(static_cast<int>(DailyDungeonType::Piece));
    co_await NextFrame();
    Plain(*tutorial, Target::OPEN_PIECE_TEMPLE_1);
    co_await tutorial->CoTextDisplay({91450}, true);
}

Routine OpenPieceTemple_1_Step_5(Ref<TutorialManager> tutorial)
{
    co_await OverDifficulties(tutorial, Target::OPEN_PIECE_TEMPLE_1, {90805});
}

Routine OpenPieceTemple_1_Step_6(Ref<TutorialManager> tutorial)
{
    co_await OverDifficulties(tutorial, Target::OPEN_PIECE_TEMPLE_1, {90807});
    tutorial->HideTutorial();
}

// On the stage result of the first won piece-temple battle, or over the temple when taken up again after a restart.
Routine OpenPieceTemple_2_Step_0(Ref<TutorialManager> tutorial)
{
    co_await OverTheBattle(tutorial, Target::OPEN_PIECE_TEMPLE_2, DailyDungeonType::Piece);
    AnalyticsHelper::LogTutorial("battle_piece");
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_temple_battle"));
    co_await tutorial->CoTextDisplay({90808}, true);
    tutorial->HideTutorial();
}

// The job temple.

Routine OpenJobTemple_1_Step_0(Ref<TutorialManager> tutorial)
{
    co_await Opening<Target::OPEN_JOB_TEMPLE_1, 91407, 90804>(tutorial, "start_job");
}

Routine OpenJobTemple_1_Step_1(Ref<TutorialManager> tutorial)
{
    co_await OnTempleCard<Target::OPEN_JOB_TEMPLE_1, 91409>(tutorial, "Cards/Class", {{0, -9, 0}, {350, 544}});
}

Shared<BaseSoulData> OwnedSoul(int protoId)
{
    return ValueOr(DataManager::UserData()->AvailableSouls, protoId);
}

// A skill whose record is missing counts as not raised: the lesson then shows where it would be.
template <typename Skill>
bool IsRaised(const Shared<Skill>& skill)
{
    return skill && skill->iLevel > 1;
}

// After the first won battle of a temple whose rewards raise a skill: the reward, and when the player has raised the
// skill already, the lesson ends there, on the stage result or the temple; else it goes on in the lobby on the soul.
Routine OpenJobTemple_2_Step_0(Ref<TutorialManager> tutorial)
{
    co_await OverTheBattle(tutorial, Target::OPEN_JOB_TEMPLE_2, DailyDungeonType::Class);
    AnalyticsHelper::LogTutorial("battle_job");
    const Shared<BaseSoulData> soul = OwnedSoul(kJobTempleSoul);
    const bool raised = soul && IsRaised(soul->PassiveSkill());
    if (raised)
        co_await tutorial->CoTextDisplay({91410, 91411}, true);
    else
        co_await tutorial->CoTextDisplay({91410, 91411, 91414}, true);
    if (raised)
    {
        tutorial->StopAfterThisStep();
        tutorial->HideTutorial();
        co_await tutorial->GetTutoItem(Target::OPEN_JOB_TEMPLE_2);
        co_return;
    }
    GameInstance::SetBattleInfo(nullptr);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
    co_await tutorial->GetTutoItem(Target::OPEN_JOB_TEMPLE_2);
}

// The soul window on the temple's soul, then its Skill tab.
template <Target Lesson, int Soul>
Routine OnSoul(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    souls->Open();
    souls->OnCellClickedTutoChar(Soul);
    co_await NextFrame();
    Point(*tutorial, Lesson, souls, kCentre, {{"PageTabs/Skills", {{190, 246, 0}, {150, 100}}}});
    co_await tutorial->CoTextDisplay({91416}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenJobTemple_2_Step_2(Ref<TutorialManager> tutorial)
{
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    souls->RefreshTabs(MainSoulPanel::TabType::Skill, false);
    co_await NextFrame();
    Point(*tutorial, Target::OPEN_JOB_TEMPLE_2, souls, {-103, -88, 0},
          {{"Passive/Upgrade", {{549, 34, 0}, {150, 100}}}});
    // The soul's skills, whose names and levels the player compares.
    tutorial->KeepBalloonClearOf(souls, {"SkillPage"});
    AnalyticsHelper::LogTutorial("skill_passive");
    co_await tutorial->CoTextDisplay({91418}, false);
    co_await tutorial->WaitForNextStep();
    // The skill's Enchant, which the player then finishes, with the overlay gone from over it.
    tutorial->HideTutorial();
    Press(souls, "Passive/Upgrade");
}

Routine HideAfterAFrame(Ref<TutorialManager> tutorial)
{
    co_await NextFrame();
    tutorial->HideTutorial();
}

// The attribute temple.

Routine OpenAttributeTemple_1_Step_0(Ref<TutorialManager> tutorial)
{
    co_await Opening<Target::OPEN_ATTRIBUTE_TEMPLE_1, 91420, 90806>(tutorial, "start_atb");
}

Routine OpenAttributeTemple_1_Step_1(Ref<TutorialManager> tutorial)
{
    co_await OnTempleCard<Target::OPEN_ATTRIBUTE_TEMPLE_1, 91421>(tutorial, "Cards/Attribute",
                                                                  {{368, -9, 0}, {350, 544}});
}

// Whether the attribute temple's soul had its first active skill raised, as the lesson last saw it.
bool sAttributeSoulSkillRaised = false;

Routine OpenAttributeTemple_2_Step_0(Ref<TutorialManager> tutorial)
{
    co_await OverTheBattle(tutorial, Target::OPEN_ATTRIBUTE_TEMPLE_2, DailyDungeonType::Attribute);
    AnalyticsHelper::LogTutorial("battle_atb");
    if (const Shared<BaseSoulData> soul = OwnedSoul(kAttributeTempleSoul))
        sAttributeSoulSkillRaised = IsRaised(soul->ActiveSkill_1());
    const bool raised = sAttributeSoulSkillRaised;
    if (raised)
    {
        co_await tutorial->CoTextDisplay({91422, 91423}, true);
        co_await tutorial->WaitForAnyKey();
        tutorial->StopAfterThisStep();
        tutorial->HideTutorial();
        co_await tutorial->GetTutoItem(Target::OPEN_ATTRIBUTE_TEMPLE_2);
        co_return;
    }
    co_await tutorial->CoTextDisplay({91422, 91423, 91424}, true);
    GameInstance::SetBattleInfo(nullptr);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
    co_await tutorial->GetTutoItem(Target::OPEN_ATTRIBUTE_TEMPLE_2);
}

Routine OpenAttributeTemple_2_Step_2(Ref<TutorialManager> tutorial)
{
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    souls->RefreshTabs(MainSoulPanel::TabType::Skill, false);
    co_await NextFrame();
    Point(*tutorial, Target::OPEN_ATTRIBUTE_TEMPLE_2, souls, {-103, 126, 0},
          {{"Active1/Upgrade", {{549, -77, 0}, {150, 100}}}, {"Active2/Upgrade", {{549, -184, 0}, {150, 100}}}});
    AnalyticsHelper::LogTutorial("skill_active");
    co_await tutorial->CoTextDisplay({91427}, false);
    co_await tutorial->WaitForNextStep();
    // The Enchant of the skill under the marker, which the player then finishes, with the overlay gone from over it.
    tutorial->HideTutorial();
    Press(souls, "Active2/Upgrade");
}

// The older introduction of the hub, which sets no overlay of its own.

// The temples' names on the hub's cards, which the words speak of.
void KeepBalloonOffTheCards(TutorialManager& tutorial)
{
    tutorial.KeepBalloonClearOf(Hub(), {"Piece/Caption", "Class/Caption", "Attribute/Caption"});
}

template <int... Texts>
Routine OnlyTexts(Ref<TutorialManager> tutorial)
{
    KeepBalloonOffTheCards(*tutorial);
    co_await tutorial->CoTextDisplay({Texts...}, true);
}

Routine OpenDailyTemple_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90800, 90801}, true);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine OpenDailyTemple_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepOn(1, Lobby(), "Contents/Growth");
    co_await tutorial->CoTextDisplay({90816}, false);
    co_await tutorial->WaitForNextStep();
    Lobby()->ShowGrowthSubMenu(true);
}

Routine OpenDailyTemple_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The menu lays itself out as it shows.
    // The menu's name and hint, which say where the player is.
    tutorial->SetCurrentStepOn(2, Lobby(), "GrowthSubMenu/Temples",
                               {"GrowthSubMenu/Band/Caption", "GrowthSubMenu/Band/Hint"});
    co_await tutorial->CoTextDisplay({90802}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenDailyTemple_Step_3(Ref<TutorialManager> tutorial)
{
    Lobby()->ShowGrowthSubMenu(false);
    Hub()->Open(DailyDungeonType::None, false, Enumerations::DayOfWeek::None, Enumerations::StageDifficulty::Hell);
    co_await NextFrame(); // The hub lays itself out as it shows.
    KeepBalloonOffTheCards(*tutorial);
    co_await tutorial->CoTextDisplay({90803}, true);
}

const TutorialManager::Steps kSteps = {
    {"OpenPieceTemple_1_Step_0", OpenPieceTemple_1_Step_0},
    {"OpenPieceTemple_1_Step_1", OpenPieceTemple_1_Step_1},
    {"OpenPieceTemple_1_Step_2", OpenPieceTemple_1_Step_2},
    {"OpenPieceTemple_1_Step_3", OpenPieceTemple_1_Step_3},
    {"OpenPieceTemple_1_Step_4", OpenPieceTemple_1_Step_4},
    {"OpenPieceTemple_1_Step_5", OpenPieceTemple_1_Step_5},
    {"OpenPieceTemple_1_Step_6", OpenPieceTemple_1_Step_6},
    {"OpenPieceTemple_2_Step_0", OpenPieceTemple_2_Step_0},
    {"OpenJobTemple_1_Step_0", OpenJobTemple_1_Step_0},
    {"OpenJobTemple_1_Step_1", OpenJobTemple_1_Step_1},
    {"OpenJobTemple_1_Step_2", IntoTemple<Target::OPEN_JOB_TEMPLE_1, DailyDungeonType::Class>},
    {"OpenJobTemple_2_Step_0", OpenJobTemple_2_Step_0},
    {"OpenJobTemple_2_Step_1", OnSoul<Target::OPEN_JOB_TEMPLE_2, kJobTempleSoul>},
    {"OpenJobTemple_2_Step_2", OpenJobTemple_2_Step_2},
    {"OpenJobTemple_2_Step_3", HideAfterAFrame},
    {"OpenAttributeTemple_1_Step_0", OpenAttributeTemple_1_Step_0},
    {"OpenAttributeTemple_1_Step_1", OpenAttributeTemple_1_Step_1},
    {"OpenAttributeTemple_1_Step_2", IntoTemple<Target::OPEN_ATTRIBUTE_TEMPLE_1, DailyDungeonType::Attribute>},
    {"OpenAttributeTemple_2_Step_0", OpenAttributeTemple_2_Step_0},
    {"OpenAttributeTemple_2_Step_1", OnSoul<Target::OPEN_ATTRIBUTE_TEMPLE_2, kAttributeTempleSoul>},
    {"OpenAttributeTemple_2_Step_2", OpenAttributeTemple_2_Step_2},
    {"OpenAttributeTemple_2_Step_3", HideAfterAFrame},
    {"OpenDailyTemple_Step_0", OpenDailyTemple_Step_0},
    {"OpenDailyTemple_Step_1", OpenDailyTemple_Step_1},
    {"OpenDailyTemple_Step_2", OpenDailyTemple_Step_2},
    {"OpenDailyTemple_Step_3", OpenDailyTemple_Step_3},
    {"OpenDailyTemple_Step_4", OnlyTexts<90804, 90805>},
    {"OpenDailyTemple_Step_5", OnlyTexts<90806, 90807>},
    {"OpenDailyTemple_Step_6", OnlyTexts<90808, 90809, 90810>},
    {"OpenDailyTemple_Step_7", OnlyTexts<90811, 90812, 90813, 90815>}};
// Each step from the lobby's root to the temple hub sets its screens up itself; the steps after a temple's first won
// battle go on from the soul window, once the gift has been asked for.
const TutorialManager::SavePoints kSavePoints = {"OpenPieceTemple_1_Step_1",     "OpenPieceTemple_1_Step_2",
                                                 "OpenPieceTemple_1_Step_3",     "OpenPieceTemple_2_Step_0",
                                                 "OpenJobTemple_1_Step_1",       "OpenJobTemple_2_Step_1",
                                                 "OpenAttributeTemple_1_Step_1", "OpenAttributeTemple_2_Step_1"};
} // namespace
