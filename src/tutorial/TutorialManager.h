#pragma once

#include "core/state/ItemRepresentation.h"
#include "core/state/Lessons.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

#include <optional>
#include <set>
#include <span>
#include <vector>

class Button;
class Label;
class UiRect;
class TutorialClick;
class TutorialEffectCanvas;

// Runs the scripted lessons, one at a time, over the real screens. A lesson (`TUTORIAL_TARGET`) is a family of step
// routines named `<Family>_<index>` that the runner finds by name; a step lays out the overlay, types its texts, waits
// for the player and then drives the screens itself. A lesson is recorded as done when it starts, except the summon
// lesson, which the summon reveal records once a draw is kept. A game that ends inside a lesson takes it up again at
// its next start, from the last step it passed that sets its screens up by itself (its save points).
class TutorialManager : public Lessons
{
public:
    // A step is a routine of its lesson's file, which registers the lesson's steps by their names:
    //     const TutorialManager::Steps kSteps = {{"FirstLogin_Step_0", FirstLogin_Step_0}, ...};
    using Step = Routine (*)(Ref<TutorialManager> tutorial);
    // Gives back what a lesson's steps took over from the screens. It runs at every reset: when a lesson ends, is
    // skipped, or is stopped by a restart.
    using Release = void (*)(TutorialManager& tutorial);
    struct Steps
    {
        Steps(std::initializer_list<std::pair<std::string_view, Step>> steps, Release release = nullptr);
    };
    // The steps from which a lesson goes on after the game ended inside it: steps that lay out their screens from the
    // lobby (or, for the opening battle, from the battle's start) by themselves. A lesson that names none is not taken
    // up again: it was recorded as it started. The first step of a lesson that names some is always one.
    //     const TutorialManager::SavePoints kSavePoints = {"FirstLogin_Step_1", "FirstLogin_Step_2"};
    struct SavePoints
    {
        SavePoints(std::initializer_list<std::string_view> steps);
    };

    enum class BallonDirection
    {
        Left,
        Center,
        Right,
        Gacha
    };

    static void Describe(Members<TutorialManager>& m);
    // False outside a game with its managers.
    static Ref<TutorialManager> Instance() { return sInstance; }

    int CurrentStep() const { return _currentStep; }

    bool CheckTutorialAvailable(TUTORIAL_TARGET target) override;
    void StartTutorial(TUTORIAL_TARGET target) override;
    Routine CoStartTutorial(TUTORIAL_TARGET target) override;
    // Runs a family of steps as the lesson's runner would, without the check and without a record: for the families
    // that nothing in the game starts.
    Routine CoRunSteps(TUTORIAL_TARGET target, std::string stepBaseName, int count);

    // Hides the overlay and forgets the running lesson.
    void Initialize();
    void CleanUp() override;

    // Records the lesson on the server, or in the stored flags when the account has no server record.
    void SaveTutoState(TUTORIAL_TARGET target);
    Routine SaveToServer(TUTORIAL_TARGET target) override;
    // Asks for the lesson's gift, once, and shows what it gave.
    Routine GetTutoItem(TUTORIAL_TARGET target);
    void GetTutoRewardItem(TUTORIAL_TARGET target) { Start(GetTutoItem(target)); }

    void ToNextStep() override { _toNextStep = true; }
    TUTORIAL_TARGET InterruptedLesson() const override;
    // Whether a touch asked for the next step that no wait has taken yet.
    bool IsNextStepDue() const { return _toNextStep; }
    bool IsSkipped() const { return _skip; }
    // The runner ends the lesson once the running step returns.
    void StopAfterThisStep() { _skip = true; }
    // Once the running step has had from the server what it asks for (a gift, a development), a game that ends goes on
    // from the lesson's next save point, or not at all when there is none or the lesson stops after this step: nothing
    // is asked twice.
    void SaveProgressPastThisStep();
    // Ends the text being typed where it is.
    void SkipTutorialAdvise(bool skip) { _skipTutorialAdvise = skip; }
    void OnClickSkip();
    void AllSkipSave();

    static bool IsNewTutorial(TUTORIAL_TARGET target);
    static bool IsSkipBtnEnable(TUTORIAL_TARGET target);
    void SetNewTutorial(bool visible);

    void DelayShowPopupCheck(bool showPopup) { IsDelayShowPopupCheck = showPopup; }
    void DelayShowPopup();

    // The overlay, which steps lay out. A frame's position given is its centre on the canvas, as `FrameOf` gives it.
    void SetCurrentStep(int step, Vec3 highlightPosition = {}, Vec2 size = {});
    void SetCurrentStepNew(TUTORIAL_TARGET target, Vec3 textBox, bool click, std::optional<std::vector<Vec3>> positions,
                           std::optional<std::vector<Vec2>> sizes, bool changePivot, BallonDirection direction);
    void TutorialInitNew();
    Routine CoTextDisplay(std::vector<int> texts, bool waitForAnyKey);
    Routine WaitForNextStep();
    Routine WaitForAnyKey();
    Routine WaitForSceneChange(std::string waitScene);
    Routine Pause();
    void ShowTutorial();
    void HideTutorial();
    void MoveToMainLobby();
    // The stage that follows `current` in the table's order, or 0.
    static int NextStageIndex(int current);
    Vec3 GetHighlightPosByDayOfWeek() const;
    // Where a control's centre lies in the lesson's centred canvas units, for a frame that must sit on a control whose
    // place follows the screen's shape.
    Vec3 HighlightPositionOf(UiRect& control);
    // A frame around a control of a screen, found by name, in the same units and a little wider than the control;
    // none while the control is not shown.
    struct Frame
    {
        Vec3 Position;
        Vec2 Size;
    };
    std::optional<Frame> FrameOf(const Ref<Component>& screen, std::string_view control);
    Frame FrameOf(UiRect& control);
    // Lays out the authored step with its frame on a control of a screen, found by name, where the screen shows it;
    // else as authored. The balloon leaves the screen's parts named in `titles` in sight.
    void SetCurrentStepOn(int step, const Ref<Component>& screen, std::string_view control,
                          std::initializer_list<std::string_view> titles = {});
    void SetCurrentStepOn(int step, UiRect* control, const Ref<Component>& screen,
                          std::initializer_list<std::string_view> titles = {});
    // The parts of a screen, found by name, that the balloon must not cover besides the frames and the hand, such as
    // what the step talks about; until the next step lays the overlay out.
    void KeepBalloonClearOf(const Ref<Component>& screen, std::initializer_list<std::string_view> parts);
    // The same for parts found otherwise than by name, such as the rows a list shows, besides those already kept.
    void KeepBalloonClearOf(std::vector<Ref<UiRect>> parts);
    // The cells that a list of a screen, found by name, shows, from its top.
    static std::vector<Ref<UiRect>> CellsShownBy(const Ref<Component>& screen, std::string_view list);
    // The cell of that list that shows the list's item of the index; none while the list does not show it.
    static Ref<UiRect> CellOf(const Ref<Component>& screen, std::string_view list, int index);
    // The parts of a screen that the new overlay's skip button must leave in sight besides the frames, such as the
    // counters in the lobby's upper right corner; until the next step lays the overlay out. The button then takes the
    // first place that covers none of them: the upper right corner, the free stretch of a window's top bar, below the
    // corner's buttons, the lower right corner.
    void KeepSkipClearOf(const Ref<Component>& screen, std::initializer_list<std::string_view> parts);
    // Over the lobby: the player's counters, the settings and the round buttons below them.
    void KeepSkipClearOfLobbyCorner();
    // Over a window: its top bar, with the back and home buttons, the title and the counters; the button stands in the
    // bar's free stretch, beside the counters, where the window's own parts leave no room elsewhere.
    void KeepSkipInTopBarOf(const Ref<Component>& window);
    // For the rest of the step the dimmer still dims but lets touches through, to a window whose own buttons the
    // words ask for. A touch there also moves the words on.
    void LetTouchesThroughDimmer();

    // The overlay's drag receiver passes on what lands on it.
    void OnInitializePotentialDrag(const PointerEvent& event);
    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    Event<const PointerEvent&> onInitializePotentialDrag;
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

private:
    static OrderedMap<std::string, Step>& StepTable();
    static std::vector<Release>& Releases();
    static std::set<std::string, std::less<>>& SavePointTable();

    void OnCreate() override;
    void OnDestroy() override;

    void Initialize(TUTORIAL_TARGET target);
    Routine CoTutorial(TUTORIAL_TARGET target);
    Routine CoTutorialRunner(std::string stepBaseName, int count, bool isNew, int first = 0);
    // The record of the lesson in progress, which survives the game's abrupt end.
    bool IsInterrupted(TUTORIAL_TARGET target) const;
    void RecordProgress(TUTORIAL_TARGET target, int savePoint);
    void ForgetProgress();
    Routine CoSkipConfirmPopup();
    // The gift in the popup that every gift shows in, with the overlay out of its way until it is taken.
    Routine CoShowGift(std::vector<ItemRepresentation> gift);
    bool IsLocalFlagSet(TUTORIAL_TARGET target) const;
    // Shows and hides the click particle with the frame it belongs to.
    void ShowClickParticle(bool visible);
    void PlaceClickParticle();
    // The balloon's sign that a touch goes on, shown while a typed-out text waits for one.
    void ShowContinueCue(bool visible);
    // A step whose screen has no room where the skip button usually stands names another place for it.
    void PlaceSkipButton(const Ref<Object>& place);
    void PlaceSkipClearOfFrames();
    // The parts of a screen, found by name, that a step asks the overlay to keep clear of.
    void PlaceCentre(UiRect& frame, Vec3 position);
    static std::vector<Ref<UiRect>> PartsOf(const Ref<Component>& screen,
                                            std::initializer_list<std::string_view> parts);
    // Moves the balloon, with the whole of its text shown, off the frames, the hand and the step's subjects.
    void KeepBalloonClear();
    // The words move off what they speak of should that move or come into sight while they show, as the cards of a
    // summon do while they are dealt.
    void FollowBalloonSubjects();
    std::vector<Rect> BalloonSubjectPlaces() const;

    static inline Ref<TutorialManager> sInstance;

    bool _toNextStep = false;
    bool _skip = false;
    bool _allSkip = false;
    bool _pause = false;
    int _currentStep = 0;
    // The running family of steps, and how many indices the runner tries.
    std::string mFamilyName;
    int mFamilyCount = 0;
    bool _skipTutorialAdvise = false;
    bool _showClickEffect = true;
    bool _blockDragInteraction = false;
    // The skip's question while it is asked.
    RoutineHandle mSkipQuestion;
    SubscriptionId mBackKeySubscription{};

    // The authored overlay: a child per lesson, named after it, and under that a child per step, named by its index.
    Ref<Object> Dimmer;
    Ref<Button> SkipButton;
    Ref<Object> TutorialHighlighter;
    Ref<Object> Tutorials;
    Ref<TutorialEffectCanvas> _clickEffectCanvas;
    Ref<Object> _currentHighlighter;
    Ref<Object> _currentTutorial;

    // The new overlay, laid out from numbers; its parts are made from their templates on first use.
    Ref<Object> m_objModelHighlight;
    Ref<Object> m_objModelTextBox;
    Ref<Object> m_objModelClick;
    Ref<Object> m_objModelSkip;
    Ref<Object> objNewTutorial;
    Ref<UiRect> m_rectHighLightParent;
    Ref<Object> m_objDimm;
    Ref<Object> m_objTextBox;
    Ref<Object> m_objClick;
    Ref<Object> m_objSkip;
    std::vector<Ref<Object>> m_listobjHighlight;

    Ref<Label> _targetTutorialAdviseText;
    // The balloon that holds that label.
    Ref<Object> mBalloon;
    Vec2 _targetClickPosition{0};
    std::vector<Ref<UiRect>> mBalloonSubjects;
    std::vector<Ref<UiRect>> mSkipSubjects;
    // The free stretch of the window's top bar, where the skip button may stand.
    Ref<UiRect> mSkipRoom;
    // Where they stood when the words were last placed, and the whole of those words.
    std::vector<Rect> mBalloonSubjectPlaces;
    std::string mBalloonWords;
};
