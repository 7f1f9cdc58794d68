/*
 * Runs the broadcast console, which starts either a battle between two fetched teams or an endless
 * run of random recorded battles. Both ways end by handing a battle info to GameInstance and
 * changing the scene, so this panel is left while the battle plays. What must survive that trip
 * lives outside the panel: the static RepeatReplayBattle reopens the replay popup, and a
 * BroadcastArenaBattleInfo found in GameInstance refills the input fields.
 */
#include "arena/BroadcastRootPanel.h"

#include "battle/flows/ReplayHelper.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/io/Clipboard.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/TeamInfoMessages.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

#include <charconv>

REGISTER_COMPONENT(ArenaMultiplerSlider);
REGISTER_COMPONENT(BroadcastReplayPopup);
REGISTER_COMPONENT(BroadcastRootPanel);

namespace
{
constexpr int kTextCopied = 3186;
constexpr float kToastSeconds = 1;
constexpr int kTeams = 5;

// Accepts a whole string of decimal digits only. "12a" stops before the end, "-5" and " 12" do not
// parse for an unsigned type, an empty string is refused, and a number too large for 64 bits
// reports an error; each gives nullopt.
std::optional<uint64_t> ParseId(std::string_view text)
{
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return id;
}

// The stored team of one player, or null after telling the operator why not.
RoutineOf<Shared<ArenaBattleOpponentData>> CoFetchTeam(std::string nation, std::string idText, int team,
                                                       std::string_view failure)
{
    // The strings are taken by value because the routine outlives the caller's temporaries while
    // it waits. The failure text is only a view, so pass a literal, as CoPlayBattle does.
    const std::optional<uint64_t> id = ParseId(idText);
    if (id)
    {
        NetworkMessages::TeamInfoRequest message;
        message.UserID = *id;
        // The drop-down counts from 0 and the server from 1: the first entry, index 0, asks for
        // team 1.
        message.TeamNumber = team + 1;
        message.NationID = nation;
        auto request = NetworkManager::Instance().SendRequest(message, {.Background = true, .HandleErrors = false});
        co_await request;
        if (request.IsSucceeded() && !request.Result().Souls.empty())
            co_return request.Result().ToOpponentData();
    }
    // A bad id, a failed request and a team without souls all end here. The popup is awaited, so
    // the caller gets its null only once the operator has answered it.
    co_await PopupManager::Instance()->Open().SetSample("Error", std::string(failure)).AsyncResult();
    co_return nullptr;
}
} // namespace

void ArenaMultiplerSlider::Describe(Members<ArenaMultiplerSlider>& m)
{
    m.Base<Component>().Field(NAMED(mSlider)).Field(NAMED(mPercentText));
    m.Optional(NAMED(mStartVal)).Optional(NAMED(mEndVal)).Optional(NAMED(mStepVal));
}

void ArenaMultiplerSlider::OnStart()
{
    // The slider's own parts are bound once it has been made, after this component.
    mSlider->Changed.Subscribe(this, &ArenaMultiplerSlider::OnValueChagne);
    // Applies whatever CurrentVal holds by now. If the panel has already restored a multiplier, it
    // is set again here and not reset to 1.
    SetValue(CurrentVal);
}

// The slider works in whole steps, not in multipliers. With bounds 1 and 2 and a step of 0.25 it
// runs from 0 to 4, and a value of 1.5 sits at position 2. The step must not be zero, since both
// the range and the position are divided by it.
void ArenaMultiplerSlider::SetValue(float value)
{
    mSlider->WholeNumbers = true;
    mSlider->SetRange(0, std::round((mEndVal - mStartVal) / mStepVal));
    mSlider->SetValueSilently((value - mStartVal) / mStepVal);
    // Reads the position back from the slider, so CurrentVal and the text follow what the slider
    // really holds.
    OnValueChagne(mSlider->Value());
}

void ArenaMultiplerSlider::OnValueChagne(float position)
{
    // The reverse of SetValue: position 2 gives 1 + 0.25 * 2 = 1.5, shown as "50.00 %", the gain
    // over the plain value.
    CurrentVal = mStartVal + mStepVal * position;
    mPercentText->SetText(fmt::format("{:.2f} %", (CurrentVal - 1) * 100));
}

void BroadcastReplayPopup::Describe(Members<BroadcastReplayPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTimerText)).Field(NAMED(mSearchingTextObj)).Field(NAMED(mCell));
    m.Action(NAMED(Close));
}

WindowResult<bool> BroadcastReplayPopup::Open()
{
    const WindowResult<bool> result = OpenWindow();
    // Opening again drops a search or countdown still running, so two of them never race to change
    // the scene.
    StopAllRoutines();
    BroadcastRootPanel::RepeatReplayBattle = true;
    Start(CoWaitTimer(kCountdown));
    return result;
}

void BroadcastReplayPopup::Close()
{
    StopAllRoutines();
    // Cleared as well as stopping the routines; otherwise the panel's OnAfterAdd would open the
    // popup again on the next visit.
    BroadcastRootPanel::RepeatReplayBattle = false;
    CloseWindow(false);
}

// Never returns null: it keeps asking until a replay with a stream has been loaded, and ends
// otherwise only when its routine is stopped.
RoutineOf<Shared<ArenaReplayBattleInfo>> BroadcastReplayPopup::CoFindReplay()
{
    while (true)
    {
        auto request = NetworkManager::Instance().SendRequest(
            NetworkMessages::RandomReplayRequest{.Prefix = std::string(ReplayFiles::kPrefix)}, {.Background = true});
        co_await request;
        const auto* rows = request.IsSucceeded() ? &request.Result().List_Datas : nullptr;
        // The tests run from left to right, each guarding the next: no answer, no rows, an empty
        // first row, then a key with the wrong prefix. Only the first row is used.
        if (!rows || rows->empty() || !rows->front() || !ReplayFiles::IsValidPrefix(rows->front()->ReplayData))
        {
            co_await RealSeconds(kRetrySeconds);
            continue;
        }
        // Holds its own share of the record, which is still needed for the cell after the load has
        // been awaited.
        const Shared<ArenaBattleRecordData> row = rows->front();
        Shared<ArenaReplayBattleInfo> info = co_await ReplayHelper::CoLoadReplayBattleInfo(row->ReplayData, false);
        // A replay that could not be fetched sends the search off again at once.
        if (!info || info->Replay.Stream.empty())
            continue;
        mCell->UpdateContent(row);
        co_return info;
    }
}

std::string BroadcastReplayPopup::CountdownText(float seconds)
{
    // Whole seconds, a half rounded up.
    return ToText(static_cast<int>(std::round(seconds)));
}

Routine BroadcastReplayPopup::CoWaitTimer(float seconds)
{
    mSearchingTextObj->SetActive(true);
    mCell->Owner().SetActive(false);
    mTimerText->SetText("");
    const Shared<ArenaReplayBattleInfo> info = co_await CoFindReplay();
    info->ReturnType = Enumerations::MainPanelType::Arena;
    info->ReversePosition = false;
    mSearchingTextObj->SetActive(false);
    mCell->Owner().SetActive(true);
    // Unscaled time keeps the countdown in real seconds whatever the game speed. It starts by
    // showing "10"; with 0.4 seconds left it shows "0", and it ends once the rest falls below
    // zero.
    for (float left = seconds; left >= 0; left -= Time::UnscaledDelta())
    {
        mTimerText->SetText(CountdownText(left));
        co_await NextFrame();
    }
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("NetworkBattleScene");
}

void BroadcastRootPanel::Describe(Members<BroadcastRootPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mUserA_Nation)).Field(NAMED(mUserB_Nation)).Field(NAMED(mUserA_ID));
    m.Field(NAMED(mUserB_ID)).Field(NAMED(mUserA_Team)).Field(NAMED(mUserB_Team)).Field(NAMED(mMultiplerSlider));
    m.Field(NAMED(mReplayPopup)).Action(NAMED(OnClickPlayBattle)).Action(NAMED(OnClickPlayReplayRepeat));
    m.Action(NAMED(OnClickCopyReplay)).Action(NAMED(OnClickExitBroadcastMode));
}

void BroadcastRootPanel::OnStart()
{
    if (const Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayBgSound(BgmSoundType::Battle);
    std::vector<std::string> teams;
    for (int team = 1; team <= kTeams; ++team)
        teams.push_back(std::to_string(team));
    mUserA_Team->SetOptions(teams);
    mUserB_Team->SetOptions(teams);
    // The cast gives null for no info or one of another kind, and the fields then stay as they
    // are. The options are filled in first because the saved team indexes select among them.
    if (const auto info = std::dynamic_pointer_cast<BroadcastArenaBattleInfo>(GameInstance::NextBattleInfo()))
    {
        mUserA_Nation->SetText(info->LeftNationID);
        mUserB_Nation->SetText(info->RightNationID);
        mUserA_Team->SetValue(info->LeftTeamIndex);
        mUserB_Team->SetValue(info->RightTeamIndex);
        mUserA_ID->SetText(std::to_string(info->LeftUserID));
        mUserB_ID->SetText(std::to_string(info->RightUserID));
        mMultiplerSlider->SetValue(info->Multiplier);
    }
    // The info is used once; clearing it keeps an old battle from being picked up later.
    GameInstance::SetBattleInfo(nullptr);
}

void BroadcastRootPanel::OnAfterAdd()
{
    RootPanelBase::OnAfterAdd();
    // Continues the loop after a replay has brought the operator back.
    if (RepeatReplayBattle)
        mReplayPopup->Open();
}

void BroadcastRootPanel::OnClickPlayBattle()
{
    Start(CoPlayBattle());
}

Routine BroadcastRootPanel::CoPlayBattle()
{
    const auto info = MakeShared<BroadcastArenaBattleInfo>();
    info->Type = Enumerations::StageType::ARENA;
    // The teams are fetched one after the other, so a failure on the left shows one popup and the
    // right side is never asked for.
    info->LeftArenaData = co_await CoFetchTeam(mUserA_Nation->Text(), mUserA_ID->Text(), mUserA_Team->Value(),
                                               "Can't fetch player A information");
    if (!info->LeftArenaData)
        co_return;
    info->LeftUserID = *ParseId(mUserA_ID->Text());
    // Stored as the drop-down's index, counted from 0, since OnStart puts it straight back into
    // the drop-down.
    info->LeftTeamIndex = mUserA_Team->Value();
    info->LeftNationID = mUserA_Nation->Text();
    info->RightArenaData = co_await CoFetchTeam(mUserB_Nation->Text(), mUserB_ID->Text(), mUserB_Team->Value(),
                                                "Can't fetch player B information");
    if (!info->RightArenaData)
        co_return;
    info->RightUserID = *ParseId(mUserB_ID->Text());
    info->RightTeamIndex = mUserB_Team->Value();
    info->RightNationID = mUserB_Nation->Text();
    info->Multiplier = mMultiplerSlider->CurrentVal;
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void BroadcastRootPanel::OnClickPlayReplayRepeat()
{
    mReplayPopup->Open();
}

void BroadcastRootPanel::OnClickCopyReplay()
{
    Clipboard::SetText(ReplayHelper::LastBroadcastKey());
    ToastManager::Show(kTextCopied, kToastSeconds);
}

void BroadcastRootPanel::OnClickExitBroadcastMode()
{
    if (const Shared<UserData>& user = DataManager::UserData())
        user->IsBroadcasting = false;
    // The flag is static and outlives the scene, so leaving the mode has to end the loop
    // explicitly.
    RepeatReplayBattle = false;
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}
