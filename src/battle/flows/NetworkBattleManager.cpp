/*
 * Plays a recorded battle by passing each due message of a stream to the handler registered for
 * its id. OnStart registers the handlers and then starts ShowReplayFile, which builds the battle
 * group and the stream; after that OnLateUpdate advances the group and drains the due messages.
 * The start and end handlers launch routines that set mStarted and mEnded, and ShowReplayFile uses
 * these flags to tell who leaves the scene. An exception during the update or the reading sets
 * mFailed, which stops the reading and leads to a warning popup.
 */
#include "battle/flows/NetworkBattleManager.h"

#include "battle/formations/BattleFormationBase.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/ReplayStream.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/io/socket/MessageReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(NetworkBattleManager);

using namespace MessageSocket;

namespace
{
constexpr float kWaitBeforeStart = 3;
constexpr float kWaitAfterQuit = 3;
constexpr float kPauseAfterTimeOut = 2.5f;
constexpr float kPauseAfterCameraWork = 1;
constexpr int kTextNotLoaded = 3180;
constexpr float kTurnedAround = 180;

// ReadDueMessages has taken the id off the record before a handler calls this, so what is
// deserialized here is the message's body.
template <class Kind>
Kind Read(Message& buffer)
{
    Kind message;
    message.Deserialize(buffer);
    return message;
}

// A file may name any ground; one that the game lacks is played on the default one.
std::string GroundOf(const ReplayData& replay)
{
    const auto& known = BattleManager::PvPMapNames;
    return std::ranges::find(known, replay.MapName) != known.end() ? replay.MapName : BattleManager::PvPMapName;
}
} // namespace

void NetworkBattleManager::Describe(Members<NetworkBattleManager>& m)
{
    m.Base<BattleManager>();
}

void NetworkBattleManager::BackToMainScene()
{
    // There may be no user data; the test then fails and the main scene is chosen.
    const Shared<UserData>& user = DataManager::UserData();
    GameInstance::Get()->ChangeSceneAsync(user && user->IsBroadcasting ? "BroadcastScene" : "MainScene");
}

void NetworkBattleManager::OnStart()
{
    PrepareScene();
    SetupReceivers();
    StartFlow(ShowReplayFile());
}

void NetworkBattleManager::SetupReceivers()
{
    // emplace leaves an existing entry alone and returns false, so a repeated id would silently
    // lose its second handler without this throw.
    const auto add = [this](int id, Handler handler) {
        if (!mHandlers.emplace(id, std::move(handler)).second)
            throw std::logic_error("Two kinds of battle message share an id");
    };
    using namespace std::placeholders;
    // These three are bound to the manager because they start routines or use its own methods; the
    // rest are static functions that need just the group and the buffer.
    add(BattleSettingMessage::MessageID, std::bind(&NetworkBattleManager::HandleBattleSetting, this, _1, _2));
    add(BattleStartMessage::MessageID, std::bind(&NetworkBattleManager::HandleBattleStart, this, _1, _2));
    add(BattleEndMessage::MessageID, std::bind(&NetworkBattleManager::HandleBattleEnd, this, _1, _2));
    add(SpawnMessage::MessageID, &SpawnMessage::HandleMessage);
    add(BattleGroupAddMessage::MessageID, &BattleGroupAddMessage::HandleMessage);
    add(ProjectileMessage::MessageID, &ProjectileMessage::HandleMessage);
    add(TargetMessage::MessageID, &TargetMessage::HandleMessage);
    add(MoveMessage::MessageID, &MoveMessage::HandleMessage);
    add(TeleportMessage::MessageID, &TeleportMessage::HandleMessage);
    add(ApproachMessage::MessageID, &ApproachMessage::HandleMessage);
    add(StunMessage::MessageID, &StunMessage::HandleMessage);
    add(FleeMessage::MessageID, &FleeMessage::HandleMessage);
    add(HideMessage::MessageID, &HideMessage::HandleMessage);
    add(AnimMessage::MessageID, &AnimMessage::HandleMessage);
    add(SkillMessage::MessageID, &SkillMessage::HandleMessage);
    add(BattleEffectMessage::MessageID, &BattleEffectMessage::HandleMessage);
    add(DamageResultMessage::MessageID, &DamageResultMessage::HandleMessage);
}

void NetworkBattleManager::HandleBattleSetting(BattleGroup& group, Message& buffer)
{
    group.HandleMessage(Read<BattleSettingMessage>(buffer));
}

void NetworkBattleManager::HandleBattleStart(BattleGroup&, Message& buffer)
{
    // The wave is read out before the routine starts, because the record belongs to the reading
    // loop and the routine goes on over later frames.
    Start(CoHandleBattleStart(Read<BattleStartMessage>(buffer).Wave));
}

void NetworkBattleManager::HandleBattleEnd(BattleGroup&, Message& buffer)
{
    const auto message = Read<BattleEndMessage>(buffer);
    Start(CoHandleBattleEnd(message.ForceEnded, message.Winner));
}

void NetworkBattleManager::OnLateUpdate()
{
    // ShowReplayFile sets the group after the stream, so a group that is present means mStream can
    // be read too.
    if (!mNetworkBattleGroup || mFailed)
        return;
    try
    {
        mNetworkBattleGroup->Update();
        ReadDueMessages();
    }
    catch (const std::exception& error)
    {
        Fail(error);
    }
}

void NetworkBattleManager::ReadDueMessages()
{
    // Several messages can fall due in one frame, so the loop runs until the stream has none left
    // to give.
    for (MessageHandle record; mStream->TryReadMessage(record);)
    {
        const int id = MessageReader::ReadInt32(*record);
        // A record whose id has no handler is passed over, and the loop goes on with the next one.
        if (const auto handler = mHandlers.find(id); handler != mHandlers.end())
            handler->second(*mNetworkBattleGroup, *record);
    }
}

void NetworkBattleManager::Fail(const std::exception& error)
{
    Log::Warning(std::string("The replay stops: ") + error.what());
    // From the next frame on OnLateUpdate returns early, so a broken recording is reported once.
    mFailed = true;
    if (const auto stream = std::dynamic_pointer_cast<ReplayStream>(mStream))
        stream->Flush();
    // Stopping comes before starting, or CoEndBroken would be stopped as well. It also ends
    // ShowReplayFile and the end routine, which would otherwise change the scene themselves.
    StopAllRoutines();
    Start(CoEndBroken());
}

Routine NetworkBattleManager::CoEndBroken()
{
    // The scene change that brought the player here waits for a ready screen.
    mRootUIPanel->ForceReady();
    // No further end message will be read, so the group is ended here by force.
    mNetworkBattleGroup->EndBattle(true);
    BattleTimeManager::Instance()->Clear();
    co_await While(GameInstance::IsInSceneTransition);
    co_await PopupManager::Instance()->Open().SetSample(StringConstants::WARNING, kTextNotLoaded).AsyncResult();
    BackToMainScene();
}

Routine NetworkBattleManager::ShowReplayFile()
{
    CommonSetup();
    // The cast gives null both when no battle info is waiting and when it is of another kind;
    // either way there is nothing to play.
    const auto info = std::dynamic_pointer_cast<ArenaReplayBattleInfo>(GameInstance::NextBattleInfo());
    if (!info)
        throw std::runtime_error("There is no replay to play back");
    const std::string ground = GroundOf(info->Replay);
    LoadGround(ground);

    const Shared<BattleGroup> battle = CreateBattle(info->Replay.Multiplier);
    battle->IsRemote = true;
    battle->ReversePosition = info->ReversePosition;
    // A reversed replay is seen from the other side: the camera turns half a circle about the
    // vertical axis, and CoHandleBattleEnd flips the result to match.
    if (battle->ReversePosition)
        mCameraTransform->SetLocalRotation(Math::FromEuler({0, kTurnedAround, 0}));
    const auto stream = MakeShared<ReplayStream>();
    stream->SetGroup(*battle);
    stream->StartRead(info->Replay.Stream);
    // Both fields must be set before the next co_await, since OnLateUpdate begins to read as soon
    // as it sees the group.
    mStream = stream;
    mNetworkBattleGroup = battle;
    BattleUtility::SetupFormation(mPlayerFormation->Owner(), false, 0);

    co_await CoEnterGround(ground);
    mRootUIPanel->SetupNetwork(battle);
    // The group is not in battle before the start either, so without mStarted this wait would be
    // over at once.
    co_await Until([this] { return mStarted && !mNetworkBattleGroup->IsInBattle(); });
    stream->Flush();
    // With mEnded set, CoHandleBattleEnd shows the result and leaves the scene. Otherwise the
    // battle stopped without that routine, and the way back is taken here.
    if (mEnded)
        co_return;
    co_await Seconds(kWaitAfterQuit);
    BackToMainScene();
}

Routine NetworkBattleManager::CoHandleBattleStart(int wave)
{
    co_await Seconds(kWaitBeforeStart);
    co_await mRootUIPanel->ShowBattleStart();
    // The flag and the start message go together with no wait between them, so ShowReplayFile
    // cannot resume on a battle that is marked as started but not yet running.
    mStarted = true;
    mNetworkBattleGroup->HandleMessage(BattleStartMessage{wave});
    PlayCamera(BattleCameraAnimator::Mode::Animate);
}

Routine NetworkBattleManager::CoHandleBattleEnd(bool forceEnded, bool winner)
{
    // The local reference keeps the group alive across the waits below.
    const Shared<BattleGroup> battle = mNetworkBattleGroup;
    // A battle that was already ended by force shows no result; mEnded stays false, so
    // ShowReplayFile takes the player back.
    if (battle->ForceEnded)
        co_return;
    // Set before the end message is handled, so that ShowReplayFile finds it true when it sees the
    // battle over.
    mEnded = true;
    battle->HandleMessage(BattleEndMessage{forceEnded, winner});
    PlayCamera(BattleCameraAnimator::Mode::Stop);
    if (forceEnded)
        co_await Seconds(kPauseAfterTimeOut);
    else
    {
        co_await CoPlayBattleEndCameraWork();
        co_await Seconds(kPauseAfterCameraWork);
    }
    // The recorded winner is told from the unreversed side. With winner true and ReversePosition
    // true the two are equal, so a defeat is shown; with winner false it is a victory.
    co_await mRootUIPanel->ShowBattleEnd(winner != battle->ReversePosition);
    BattleTimeManager::Instance()->Clear();
    co_await BattleWindowLinker::Instance()->BattleDetailInfo()->Open(battle, true);
    BackToMainScene();
}

REGISTER_COMPONENT(ReplayController);
REGISTER_COMPONENT(Movement);

void Movement::Describe(Members<Movement>& m)
{
    m.Base<Component>().Optional(NAMED(movementVector));
}

void Movement::OnUpdate()
{
    // Scaling by the frame's time keeps the speed independent of the frame rate: a velocity of 2
    // along x over 0.5 seconds moves the object by 1.
    Owner().SetPosition(Owner().Position() + movementVector * Time::Delta());
}
