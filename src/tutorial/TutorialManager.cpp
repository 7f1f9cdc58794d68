/*
 * Runs the game's lessons one at a time as routines. Steps are registered by name in a shared
 * table; starting a lesson checks whether it is due, sets up its screen parts and awaits its
 * family's steps in index order. Whether it is due depends on the account's completion record, or
 * on local flags where there is none. A local save also keeps the lesson, save point and account,
 * so that a lesson cut short can go on. A skip sets a flag that the runner reads between steps,
 * and Initialize without a target puts the shared state back to rest.
 */
#include "tutorial/TutorialManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "tutorial/TutorialParts.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(TutorialManager);

using Target = TUTORIAL_TARGET;

namespace
{
// From this step of the opening battle on, a skip is reported as the second kind.
constexpr int kBattleSecondHalf = 6;

struct Family
{
    // The runner adds an underscore and the index, so Battle_Step with a count of 12 covers
    // Battle_Step_0 to Battle_Step_11.
    std::string_view BaseName;
    int Count;
};

// The lessons that have a script: the step family, and how many indices the runner tries.
const OrderedMap<Target, Family> kFamilies = {
    {Target::BATTLE, {"Battle_Step", 12}},
    {Target::FIRST_LOGIN, {"FirstLogin_Step", 12}},
    {Target::FIRST_SOUL_PIECE, {"FirstSoulPiece_Step", 6}},
    {Target::FIRST_SOUL, {"FirstSoul_Step", 8}},
    {Target::FIRST_TEAM_MEMBER, {"FirstTeamMember_Step", 10}},
    {Target::OPEN_PIECE_TEMPLE_1, {"OpenPieceTemple_1_Step", 7}},
    {Target::OPEN_PIECE_TEMPLE_2, {"OpenPieceTemple_2_Step", 12}},
    {Target::OPEN_JOB_TEMPLE_1, {"OpenJobTemple_1_Step", 4}},
    {Target::OPEN_JOB_TEMPLE_2, {"OpenJobTemple_2_Step", 7}},
    {Target::OPEN_ATTRIBUTE_TEMPLE_1, {"OpenAttributeTemple_1_Step", 4}},
    {Target::OPEN_ATTRIBUTE_TEMPLE_2, {"OpenAttributeTemple_2_Step", 4}},
    {Target::OPEN_ARENA_1, {"OpenArena_1_Step", 16}},
    {Target::OPEN_ARENA_2, {"OpenArena_2_Step", 16}},
    {Target::OPEN_INFINITY_TOWER, {"OpenInfinityTower_Step", 16}},
    {Target::OPEN_DISPATCH, {"OpenDispatch_Step", 16}},
    {Target::OPEN_COLOSSEUM, {"OpenColosseum_Step", 16}},
    {Target::OPEN_GACHASOUL, {"OpenGachaSoul_Step", 16}},
};

// The stored flag that says a lesson is still to be shown, where it has one.
bool TutorialSaveData::* FlagOf(Target target)
{
    switch (target)
    {
    case Target::BATTLE: return &TutorialSaveData::FirstBattle;
    case Target::FIRST_LOGIN: return &TutorialSaveData::FirstLogin;
    case Target::FIRST_SOUL_PIECE: return &TutorialSaveData::GetFirstSoulPieces;
    case Target::FIRST_SOUL: return &TutorialSaveData::GetFirstSoul;
    case Target::FIRST_TEAM_MEMBER: return &TutorialSaveData::FirstTeamMember;
    case Target::OPEN_PIECE_TEMPLE_1: return &TutorialSaveData::OpenPieceTemple_1;
    case Target::OPEN_PIECE_TEMPLE_2: return &TutorialSaveData::OpenPieceTemple_2;
    case Target::OPEN_JOB_TEMPLE_1: return &TutorialSaveData::OpenJopTemple_1;
    case Target::OPEN_JOB_TEMPLE_2: return &TutorialSaveData::OpenJopTemple_2;
    case Target::OPEN_ATTRIBUTE_TEMPLE_1: return &TutorialSaveData::OpenAttributeTemple_1;
    case Target::OPEN_ATTRIBUTE_TEMPLE_2: return &TutorialSaveData::OpenAttributeTemple_2;
    case Target::OPEN_ARENA_1: return &TutorialSaveData::OpenArena_1;
    case Target::OPEN_ARENA_2: return &TutorialSaveData::OpenArena_2;
    case Target::OPEN_INFINITY_TOWER: return &TutorialSaveData::OpenInfinityTower;
    case Target::OPEN_DISPATCH: return &TutorialSaveData::OpenDispatch;
    case Target::OPEN_COLOSSEUM: return &TutorialSaveData::OpenColosseum;
    // A lesson without a flag, such as OPEN_GACHASOUL, then counts as not set in IsLocalFlagSet,
    // and SaveTutoState has nothing to clear for it.
    default: return nullptr;
    }
}

// The account level from which a lesson about a feature may start; none for a lesson without a level rule.
std::optional<int> UnlockLevelOf(Target target)
{
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    const auto temple = [&](size_t kind) -> std::optional<int> {
        const std::vector<int>& levels = settings.ContentsUnlockLevel_DailyDungeonContents;
        // The three temple kinds are positions in the settings' list. A list that is too short
        // gives no level, which keeps the lesson locked instead of reading past the end.
        return kind < levels.size() ? std::optional(levels[kind]) : std::nullopt;
    };
    switch (target)
    {
    case Target::OPEN_PIECE_TEMPLE_1:
    case Target::OPEN_PIECE_TEMPLE_2: return temple(0);
    case Target::OPEN_JOB_TEMPLE_1:
    case Target::OPEN_JOB_TEMPLE_2: return temple(1);
    case Target::OPEN_ATTRIBUTE_TEMPLE_1:
    case Target::OPEN_ATTRIBUTE_TEMPLE_2: return temple(2);
    case Target::OPEN_ARENA_1:
    case Target::OPEN_ARENA_2: return settings.ContentsUnlockLevel_Arena;
    case Target::OPEN_INFINITY_TOWER: return settings.ContentsUnlockLevel_InfinityTower;
    case Target::OPEN_DISPATCH: return settings.ContentsUnlockLevel_Dispatch;
    case Target::OPEN_COLOSSEUM: return settings.ContentsUnlockLevel_Colosseum;
    default: return std::nullopt;
    }
}

bool HasUnlockLevel(Target target)
{
    const std::optional<int> level = UnlockLevelOf(target);
    // No level rule means false here, not open to everyone. Lessons without a rule therefore need
    // their own cases in CheckTutorialAvailable.
    return level && DataManager::UserData()->AccountLevel >= *level;
}

// The skip's analytics event, where the lesson has one.
std::string_view SkipEventOf(Target target, int step)
{
    switch (target)
    {
    // A skip at step 5 is reported as skip1 and one at step 6 as skip2.
    case Target::BATTLE: return step < kBattleSecondHalf ? "skip1" : "skip2";
    case Target::FIRST_LOGIN: return "skip3";
    case Target::FIRST_TEAM_MEMBER: return "skip4";
    case Target::OPEN_INFINITY_TOWER: return "skip5";
    case Target::OPEN_DISPATCH: return "skip6";
    case Target::OPEN_COLOSSEUM: return "skip7";
    // An empty name tells the skip routine to log nothing.
    default: return {};
    }
}
} // namespace

void TutorialManager::Describe(Members<TutorialManager>& m)
{
    m.Field(NAMED(Dimmer))
        .Field(NAMED(SkipButton))
        .Field(NAMED(TutorialHighlighter))
        .Field(NAMED(Tutorials))
        .Field(NAMED(_clickEffectCanvas))
        .Field(NAMED(m_objModelHighlight))
        .Field(NAMED(m_objModelTextBox))
        .Field(NAMED(m_objModelClick))
        .Field(NAMED(m_objModelSkip))
        .Field(NAMED(objNewTutorial))
        .Field(NAMED(m_rectHighLightParent))
        .Field(NAMED(m_objDimm))
        .Action(NAMED(OnClickSkip))
        .Action(NAMED(ToNextStep))
        .Action(NAMED(OnInitializePotentialDrag))
        .Action(NAMED(OnBeginDrag))
        .Action(NAMED(OnDrag))
        .Action(NAMED(OnEndDrag));
}

TutorialManager::Steps::Steps(std::initializer_list<std::pair<std::string_view, Step>> steps, Release release)
{
    for (const auto& [name, step] : steps)
        StepTable().insert_or_assign(std::string(name), step);
    if (release)
        Releases().push_back(release);
}

OrderedMap<std::string, TutorialManager::Step>& TutorialManager::StepTable()
{
    // Built on first use, so a registration made while static objects are still being set up finds
    // the table ready, whatever order the source files start in. The releases and save points are
    // kept the same way.
    static OrderedMap<std::string, Step> sSteps;
    return sSteps;
}

std::vector<TutorialManager::Release>& TutorialManager::Releases()
{
    static std::vector<Release> sReleases;
    return sReleases;
}

TutorialManager::SavePoints::SavePoints(std::initializer_list<std::string_view> steps)
{
    for (const std::string_view step : steps)
        SavePointTable().emplace(step);
}

std::set<std::string, std::less<>>& TutorialManager::SavePointTable()
{
    static std::set<std::string, std::less<>> sSavePoints;
    return sSavePoints;
}

void TutorialManager::OnCreate()
{
    sInstance = this;
    sCurrent = this;
    // The flag is only ever added to: a suppression that another subscriber asked for stays in
    // force when no lesson runs.
    WindowManager::BackKeySuppressed().Subscribe(
        this, [this](bool& isSuppressed) { isSuppressed = isSuppressed || IsTutorialRunning(); });
    Initialize();
}

void TutorialManager::OnDestroy()
{
    // If another manager has already put itself in these fields, the end of this one must not
    // clear them.
    if (sInstance.Get() == this)
    {
        sInstance = nullptr;
        sCurrent = nullptr;
    }
}

bool TutorialManager::IsLocalFlagSet(Target target) const
{
    const auto flag = FlagOf(target);
    return flag && GameInstance::TutorialSave().*flag;
}

bool TutorialManager::CheckTutorialAvailable(Target target)
{
    // This lesson is refused before any saved state is read, so StartTutorial cannot begin it.
    // CoRunSteps does not ask this check.
    if (target == Target::FIRST_TEAM_MEMBER || IsTutorialRunning())
        return false;
    // This must come before the completion checks. A lesson is recorded as done when it starts, so
    // those checks would refuse to take an interrupted one up again.
    if (IsInterrupted(target))
        return true;
    const auto& record = DataManager::UserData()->TutorialComplete;
    if (!record)
    {
        // Without a completion record the local flags decide. The first four lessons need only
        // their flag; the others also need an unlock level that the account has reached.
        switch (target)
        {
        case Target::BATTLE:
        case Target::FIRST_LOGIN:
        case Target::FIRST_SOUL_PIECE:
        case Target::FIRST_SOUL: return IsLocalFlagSet(target);
        default: return UnlockLevelOf(target) && IsLocalFlagSet(target) && HasUnlockLevel(target);
        }
    }
    // A lesson missing from the record counts as 0, not yet done.
    if (ValueOr(*record, target, 0) == 1)
        return false;
    switch (target)
    {
    case Target::BATTLE:
    case Target::FIRST_LOGIN:
    case Target::OPEN_GACHASOUL: return true;
    // FIRST_SOUL_PIECE and FIRST_SOUL have no level rule, so for an account with a record they end
    // here as not available, unless they were interrupted.
    default: return HasUnlockLevel(target);
    }
}

void TutorialManager::StartTutorial(Target target)
{
    Debug::Log(Format("CoStartTutorial {0}", EnumName(target)));
    // The availability check runs inside the routine, so a refused lesson ends quietly and the
    // caller gets no sign of it.
    Start(CoStartTutorial(target));
}

Routine TutorialManager::CoStartTutorial(Target target)
{
    if (!CheckTutorialAvailable(target))
        co_return;
    Initialize(target);
    co_await CoTutorial(target);
}

// Runs a step family that the caller names, from index 0. It gives way to a running lesson, but
// neither asks whether this one is due nor records it as done.
Routine TutorialManager::CoRunSteps(Target target, std::string stepBaseName, int count)
{
    if (IsTutorialRunning())
        co_return;
    Initialize(target);
    co_await While(ScreenTransitionManager::IsRunning);
    SkipButton->Owner().SetActive(true);
    // SetNewTutorial looks at the current target, so Initialize with the target has to come first.
    SetNewTutorial(IsNewTutorial(target));
    co_await CoTutorialRunner(std::move(stepBaseName), count, IsNewTutorial(target));
    Initialize();
}

// Back to the state with no lesson. It runs at creation, after a lesson and on a skip, so it must
// be harmless when nothing is showing. It leaves _skip alone: the runner of a skipped lesson still
// has to see that flag after this reset, and only the start of the next lesson clears it.
void TutorialManager::Initialize()
{
    // The releases go first, while the highlighter, advice text and balloon fields still hold what
    // the lesson used. They are called even if no lesson ran, so each must cope with having
    // nothing to undo.
    for (const Release release : Releases())
        release(*this);
    for (const Ref<Object>& root : {TutorialHighlighter, Tutorials})
    {
        for (const Ref<Object>& child : root->Children())
            child->SetActive(false);
    }
    Dimmer->SetActive(false);
    m_objDimm->SetActive(false);
    SkipButton->Owner().SetActive(false);
    CurrentTutorialTarget = Target::NONE;
    _showClickEffect = true;
    _pause = false;
    _currentHighlighter = _currentTutorial = nullptr;
    _targetTutorialAdviseText = nullptr;
    mBalloon = nullptr;
    SetNewTutorial(false);
    ShowClickParticle(false);
}

void TutorialManager::CleanUp()
{
    // The routines stop before the reset, or a waiting step could go on and change the state just
    // cleared. The stored progress is kept, so the lesson can still be taken up again.
    StopAllRoutines();
    Initialize();
}

void TutorialManager::Initialize(Target target)
{
    // Older lessons have their own children, named after the target, under the two roots. The
    // newer ones share objNewTutorial and need none of this.
    if (!IsNewTutorial(target))
    {
        const std::string name(EnumName(target));
        _currentHighlighter = TutorialHighlighter->Find(name);
        _currentTutorial = Tutorials->Find(name);
        Dimmer->SetActive(true);
        for (const Ref<Object>& current : {_currentHighlighter, _currentTutorial})
        {
            // Either child may be missing for a target.
            if (current)
                current->SetActive(true);
        }
        ShowClickParticle(false);
        // -1 stands for before the first step, as the indices start at 0.
        SetCurrentStep(-1);
    }
    CurrentTutorialTarget = target;
    // A skip left from the lesson before would otherwise end this one before its first step.
    _toNextStep = _skip = false;
    objNewTutorial->SetName(std::string(EnumName(target)) + "_new");
}

Routine TutorialManager::CoTutorial(Target target)
{
    co_await While(ScreenTransitionManager::IsRunning);
    SkipButton->Owner().SetActive(true);
    SetNewTutorial(IsNewTutorial(target));
    // A lesson taken up again was recorded when it first started, but the record may not have reached the server
    // before the game ended; saving it twice is harmless.
    const int first = IsInterrupted(target) ? GameInstance::TutorialSave().LessonSavePoint : 0;
    // This lesson is not recorded on starting, so the start alone does not make
    // CheckTutorialAvailable refuse it later.
    if (target != Target::OPEN_GACHASOUL)
        SaveTutoState(target);

    const auto family = kFamilies.find(target);
    if (family == kFamilies.end())
    {
        Debug::LogError(Format("Not Define Tutorial : {0}", EnumName(target)));
        // Without this reset the target would stay set and the skip button would stay on the
        // screen.
        Initialize();
        co_return;
    }
    co_await CoTutorialRunner(std::string(family->second.BaseName), family->second.Count, IsNewTutorial(target), first);
    // Ended, or skipped: the game's end inside a lesson stops this routine before it comes here.
    ForgetProgress();
    Initialize();
}

Routine TutorialManager::CoTutorialRunner(std::string stepBaseName, int count, bool isNew, int first)
{
    // Kept in a local because a skip resets the field while a step is still being awaited.
    const Target target = CurrentTutorialTarget;
    mFamilyName = stepBaseName;
    mFamilyCount = count;
    // Progress is kept only for a family with at least one save point. The underscore must follow
    // the base name directly, so a family whose name merely begins with the same letters does not
    // match.
    const bool goesOn = std::ranges::any_of(SavePointTable(), [&](const std::string& step) {
        return step.starts_with(stepBaseName) && step.size() > stepBaseName.size() && step[stepBaseName.size()] == '_';
    });
    // Resuming at 4 in a family of 12 tries indices 4 to 11.
    for (int index = first; index < count; ++index)
    {
        // A skip is noticed only here, between steps. A step already under way has to come to its
        // own end first.
        if (_skip)
            co_return;
        const std::string name = Format("{0}_{1}", stepBaseName, index);
        const auto step = StepTable().find(name);
        // Gaps in the numbering are allowed: an index without a registered step is passed over and
        // never becomes a save point.
        if (step == StepTable().end())
            continue;
        // Index 0 is recorded even when it is no save point, so a lesson cut off before its first
        // save point starts again from the beginning. It is stored before the step runs, so that
        // the step is repeated on resuming.
        if (goesOn && (index == 0 || SavePointTable().contains(name)))
            RecordProgress(target, index);
        // The skip event and SaveProgressPastThisStep both read this to know how far the lesson
        // has come.
        _currentStep = index;
        if (!isNew)
            SetCurrentStep(index);
        co_await step->second(this);
    }
    CurrentTutorialTarget = Target::NONE;
}

bool TutorialManager::IsInterrupted(Target target) const
{
    const TutorialSaveData& save = GameInstance::TutorialSave();
    // The save is local and may have been written under another account, so the account must match
    // too. This also holds while a recorded lesson is running, which SaveProgressPastThisStep
    // relies on.
    return target != Target::NONE && save.LessonInProgress == static_cast<int>(target) &&
           save.LessonAccount == DataManager::UserData()->ID;
}

Target TutorialManager::InterruptedLesson() const
{
    const auto target = static_cast<Target>(GameInstance::TutorialSave().LessonInProgress);
    // The opening battle is never named here, though CheckTutorialAvailable does accept it as
    // interrupted.
    return target != Target::BATTLE && IsInterrupted(target) ? target : Target::NONE;
}

void TutorialManager::RecordProgress(Target target, int savePoint)
{
    // There is room for one lesson only: recording another replaces it. It is saved at once,
    // because the game may end at any moment after this.
    TutorialSaveData& save = GameInstance::TutorialSave();
    save.LessonInProgress = static_cast<int>(target);
    save.LessonSavePoint = savePoint;
    save.LessonAccount = DataManager::UserData()->ID;
    GameInstance::SaveLocalSaveGames();
}

void TutorialManager::ForgetProgress()
{
    TutorialSaveData& save = GameInstance::TutorialSave();
    // 0 means that no lesson is stored, which spares a needless save.
    if (save.LessonInProgress == 0)
        return;
    save.LessonInProgress = 0;
    save.LessonSavePoint = 0;
    save.LessonAccount = 0;
    GameInstance::SaveLocalSaveGames();
}

void TutorialManager::SaveTutoState(Target target)
{
    // The same choice as in CheckTutorialAvailable: an account with a completion record is saved
    // through the server, any other through its local flag. What is written here must be what is
    // read there.
    if (DataManager::UserData()->TutorialComplete)
    {
        // Started and not awaited, so the lesson goes on without waiting for the server's answer.
        Start(SaveToServer(target));
        return;
    }
    if (const auto flag = FlagOf(target))
        GameInstance::TutorialSave().*flag = false;
    GameInstance::SaveLocalSaveGames();
}

Routine TutorialManager::SaveToServer(Target target)
{
    const NetworkMessages::TutorialSaveRequest save{target};
    const auto request = NetworkManager::Instance().SendRequest(save);
    co_await request;
    // The state here changes only once the server has accepted, so a failed save does not mark the
    // lesson as done in this session.
    if (request.IsSucceeded())
        save.Apply();
}

Routine TutorialManager::GetTutoItem(Target target)
{
    // Without a completion record no gift is asked for, but the save point still has to move past
    // this step.
    if (!DataManager::UserData()->TutorialComplete)
    {
        co_await NextFrame();
        SaveProgressPastThisStep();
        co_return;
    }
    // A gift that the server gave before the game last ended is already in the state that the login loaded; asking
    // for it again is refused, and that refusal is no failure to show. Any other failure is the pipeline's to tell.
    const NetworkMessages::TutorialGetRewardRequest claim{target};
    // The first try keeps its errors quiet, so that a refusal for a gift already given can be told
    // apart before anything is shown.
    auto request = NetworkManager::Instance().SendRequest(claim, {.HandleErrors = false});
    co_await request;
    // It holds the request by reference, so after the second try it judges the new answer.
    const auto isGiven = [&] {
        return request.HasGameError() && request.GameError().Type == NetworkError::AlreadyRecvReward;
    };
    // Only a real failure is sent again, this time with the usual error handling.
    if (!request.IsSucceeded() && !isGiven())
    {
        request = NetworkManager::Instance().SendRequest(claim);
        co_await request;
    }
    // The save point has not moved yet, so a lesson resumed after this failure can come back to
    // the step and ask again.
    if (!request.IsSucceeded() && !isGiven())
        co_return;
    // A gift given earlier leaves an empty list: progress moves on, but no reward window opens.
    const RewardList gift = request.IsSucceeded() ? request.Result().Apply() : RewardList{};
    // Moved before the window waits for the player. If the game ends while the gift is showing,
    // the lesson does not go back to this step.
    SaveProgressPastThisStep();
    if (!gift.empty())
        co_await CoShowGift(gift);
}

Routine TutorialManager::CoShowGift(RewardList gift)
{
    // Read before HideTutorial, since afterwards there would be no telling whether the panel had
    // been showing and needs to come back.
    const bool isShown = objNewTutorial->IsActive();
    HideTutorial();
    co_await PopupManager::Instance()->OpenReward().SetRewardItem(std::move(gift)).AsyncResult();
    if (!isShown)
        co_return;
    SetNewTutorial(true);
    m_objDimm->SetActive(true);
    _showClickEffect = true;
}

void TutorialManager::SaveProgressPastThisStep()
{
    const Target target = CurrentTutorialTarget;
    if (!IsInterrupted(target))
        return;
    // Looks for the next save point after the current step. At step 3 with save points at 2 and 7,
    // indices 4, 5 and 6 are passed over and 7 is recorded. With none left, or after a skip, the
    // progress is forgotten, as there is nothing to come back to.
    for (int index = _currentStep + 1; !_skip && index < mFamilyCount; ++index)
    {
        if (SavePointTable().contains(Format("{0}_{1}", mFamilyName, index)))
        {
            RecordProgress(target, index);
            return;
        }
    }
    ForgetProgress();
}

void TutorialManager::OnClickSkip()
{
    // The button stays while the question shows and closes; a second question would take the popup from the first,
    // whose answer would then never come.
    if (mSkipQuestion.IsRunning())
        return;
    mSkipQuestion = Start(CoSkipConfirmPopup());
}

Routine TutorialManager::CoSkipConfirmPopup()
{
    // Held while the question is open. A no lifts it here; a yes leaves that to the reset at the
    // end.
    _pause = true;
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(StringConstants::TUTORIAL_NAME, StringConstants::TUTORIAL_SKIP_CONFIRM)
            .AsyncResult();
    co_await answer;
    if (!answer.Value())
    {
        _pause = false;
        co_return;
    }

    // Set before the second question, so the runner can already stop while that one waits for its
    // answer.
    _skip = true;
    // A skipped lesson is not taken up again, even should the game end before its runner sees the skip.
    ForgetProgress();
    // Read before the reset at the end, which sets the field to NONE.
    const Target target = CurrentTutorialTarget;
    if (const std::string_view event = SkipEventOf(target, _currentStep); !event.empty())
        AnalyticsHelper::LogTutorial(event);
    if (target == Target::OPEN_COLOSSEUM)
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_colosseum_skip"));

    TutorialSaveData& save = GameInstance::TutorialSave();
    if (save.FirstAllSkip)
    {
        // Cleared before the answer comes, so a no uses up the offer as well and the next skip
        // does not repeat it.
        save.FirstAllSkip = false;
        const WindowResult<bool> all =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(StringConstants::TUTORIAL_NAME, StringConstants::TUTORIAL_ALLSKIP_CONFIRM)
                .AsyncResult();
        co_await all;
        if (all.Value())
        {
            AllSkipSave();
            _allSkip = true;
        }
    }
    // The reset gives the battle its time back, and the drag lesson its camera and drags.
    Initialize();
}

// Clears the flags of the early lessons and a few single features. The separate temple, arena,
// tower, dispatch and colosseum flags are not in the list, so those lessons can still come up when
// their level is reached.
void TutorialManager::AllSkipSave()
{
    TutorialSaveData& save = GameInstance::TutorialSave();
    for (bool TutorialSaveData::* flag :
         {&TutorialSaveData::FirstLogin, &TutorialSaveData::FirstBattle, &TutorialSaveData::GetFirstSoulPieces,
          &TutorialSaveData::GetFirstSoul, &TutorialSaveData::FirstTeamMember, &TutorialSaveData::GetFirstEquipItem,
          &TutorialSaveData::OpenDailyTemple, &TutorialSaveData::FirstUseClan, &TutorialSaveData::FirstQuestOpen,
          &TutorialSaveData::FirstAddFriend, &TutorialSaveData::FirstMakeItem, &TutorialSaveData::Practice_Battle,
          &TutorialSaveData::FirstRaidArena})
        save.*flag = false;
}

bool TutorialManager::IsNewTutorial(Target target)
{
    // This goes by the order of the enumerators: a target placed between these two counts as new
    // and is shown through objNewTutorial.
    return target >= Target::FIRST_TEAM_MEMBER && target <= Target::OPEN_GACHASOUL;
}

bool TutorialManager::IsSkipBtnEnable(Target target)
{
    // Also by enumerator order: the temple and arena lessons and the soul gacha one answer false.
    return !((target >= Target::OPEN_PIECE_TEMPLE_1 && target <= Target::OPEN_ARENA_2) ||
             target == Target::OPEN_GACHASOUL);
}

void TutorialManager::SetNewTutorial(bool visible)
{
    if (objNewTutorial)
        objNewTutorial->SetActive(visible && IsNewTutorial(CurrentTutorialTarget));
}

void TutorialManager::DelayShowPopup()
{
    // The saved flag is true while the lesson is still to be shown. Both conditions are needed, so
    // a later call after the lesson or without a first soul does nothing.
    if (!GameInstance::TutorialSave().GetFirstSoul || !IsFirstGetSoul)
        return;
    LobbyOpeners::Show();
    // Cleared before the start, so calling this again cannot ask for the lesson twice.
    IsFirstGetSoul = false;
    StartTutorial(Target::FIRST_SOUL);
}
