#pragma once

#include "battle/flows/BattleManager.h"

#include <functional>
#include <unordered_map>

class BaseStream;

namespace MessageSocket
{
class Message;
}

// The manager of "NetworkBattleScene", which plays a recorded battle back: it reads the messages at the pace of the
// recorded battle's clock, and their handlers move the fighters, start the wave and end it. A damaged recording ends
// the playback with a message and the way back.
class NetworkBattleManager : public BattleManager
{
public:
    using Handler = std::function<void(BattleGroup&, MessageSocket::Message&)>;

    static void Describe(Members<NetworkBattleManager>& m);

    // The lobby, or the broadcast's own screen while it runs.
    static void BackToMainScene();

    const Shared<BattleGroup>& PlaybackGroup() const { return mNetworkBattleGroup; }
    bool HasFailed() const { return mFailed; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void SetupReceivers();
    void HandleBattleSetting(BattleGroup& group, MessageSocket::Message& buffer);
    void HandleBattleStart(BattleGroup& group, MessageSocket::Message& buffer);
    void HandleBattleEnd(BattleGroup& group, MessageSocket::Message& buffer);
    void ReadDueMessages();
    void Fail(const std::exception& error);

    Routine ShowReplayFile();
    Routine CoHandleBattleStart(int wave);
    Routine CoHandleBattleEnd(bool forceEnded, bool winner);
    Routine CoEndBroken();

    Shared<BattleGroup> mNetworkBattleGroup;
    Shared<BaseStream> mStream;
    bool mEnded = false;
    bool mStarted = false;
    bool mFailed = false;
    std::unordered_map<int, Handler> mHandlers;
};

// Marks the object of a played-back battle; it does nothing itself.
class ReplayController : public Component
{
public:
    static void Describe(Members<ReplayController>& m) { m.Base<Component>(); }
};

// Drifts its object at a steady velocity, in units per second of the battle's clock.
class Movement : public Component
{
public:
    static void Describe(Members<Movement>& m);

    Vec3 movementVector{0};

protected:
    void OnUpdate() override;
};
