#pragma once

#include "core/state/Lessons.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

#include <optional>
#include <span>

class Button;
class Label;
class UiRect;
class TutorialClick;
class TutorialEffectCanvas;

// Runs the scripted lessons, one at a time, over the real screens. A lesson (`TUTORIAL_TARGET`) is a family of step
// routines named `<Family>_<index>` that the runner finds by name; a step lays out the overlay, types its texts, waits
// for the player and then drives the screens itself. A lesson is recorded as done when it starts and never resumed,
// except the summon lesson, which the summon reveal records once a draw is kept.
class TutorialManager : public Lessons
{
public:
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

    // Hides the overlay and forgets the running lesson.
    void Initialize();
    void CleanUp() override;

    // Records the lesson on the server, or in the stored flags when the account has no server record.
    void SaveTutoState(TUTORIAL_TARGET target);
    Routine SaveToServer(TUTORIAL_TARGET target) override;
    Routine GetTutoItem(TUTORIAL_TARGET target);
    void GetTutoRewardItem(TUTORIAL_TARGET target) { Start(GetTutoItem(target)); }

    void ToNextStep() { _toNextStep = true; }
    void OnClickSkip();
    void AllSkipSave();

    static bool IsNewTutorial(TUTORIAL_TARGET target);
    static bool IsSkipBtnEnable(TUTORIAL_TARGET target);
    void SetNewTutorial(bool visible);

    void DelayShowPopupCheck(bool showPopup) { IsDelayShowPopupCheck = showPopup; }
    void DelayShowPopup();

    // The overlay, which steps lay out.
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
    using Step = Routine (TutorialManager::*)();
    // Each script file registers its family's steps by name.
    struct Steps
    {
        Steps(std::initializer_list<std::pair<std::string_view, Step>> steps);
    };
    static OrderedMap<std::string, Step>& StepTable();

    void OnCreate() override;
    void OnDestroy() override;

    void Initialize(TUTORIAL_TARGET target);
    Routine CoTutorial(TUTORIAL_TARGET target);
    Routine CoTutorialRunner(std::string stepBaseName, int count, bool isNew);
    Routine CoSkipConfirmPopup();
    bool IsLocalFlagSet(TUTORIAL_TARGET target) const;
    // Shows and hides the click particle with the frame it belongs to.
    void ShowClickParticle(bool visible);
    void PlaceClickParticle();
    // Where a control's centre lies in the lesson's centred canvas units, for a frame that must sit on a control whose
    // place follows the screen's shape.
    Vec3 HighlightPositionOf(UiRect& control);
    // A step whose screen has no room where the skip button usually stands names another place for it.
    void PlaceSkipButton(const Ref<Object>& place);

    // Opening battle.
    Routine Battle_Step_0();
    Routine Battle_Step_1();
    Routine Battle_Step_2();
    Routine Battle_Step_3();
    Routine Battle_Step_4();
    Routine Battle_Step_5();
    Routine Battle_Step_6();
    Routine Battle_Step_7();
    Routine Battle_Step_8();
    Routine Battle_Step_9();
    Routine Battle_Step_10();
    void PauseBattle();
    void ResumeBattle();
    // Undoes what the drag lesson took over; also on a skip, and when the lesson is reset.
    void ReleaseDragLesson();
    static const Steps sBattleSteps;

    // First login.
    Routine FirstLogin_Step_0();
    Routine FirstLogin_Step_1();
    Routine FirstLogin_Step_2();
    Routine FirstLogin_Step_3();
    Routine FirstLogin_Step_4();
    Routine FirstLogin_Step_5();
    Routine FirstLogin_Step_6();
    Routine FirstLogin_Step_7();
    Routine FirstLogin_Step_8();
    Routine FirstLogin_Step_9();
    static const Steps sFirstLoginSteps;

    // Soul summoning.
    Routine OpenGachaSoul_Step_0();
    Routine OpenGachaSoul_Step_1();
    Routine OpenGachaSoul_Step_2();
    Routine OpenGachaSoul_Step_3();
    Routine OpenGachaSoul_Step_4();
    static const Steps sGachaSoulSteps;

    static inline Ref<TutorialManager> sInstance;

    bool _toNextStep = false;
    bool _skip = false;
    bool _allSkip = false;
    bool _pause = false;
    int _currentStep = 0;
    bool _skipTutorialAdvise = false;
    bool _showClickEffect = true;
    bool _blockDragInteraction = false;
    // Set by a wrong drag in the drag lesson.
    bool mRepeatDragLesson = false;
    bool mIsDragLessonOn = false;
    bool mIsBattlePaused = false;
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
    Vec2 _targetClickPosition{0};
};
