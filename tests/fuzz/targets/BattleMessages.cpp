#include "battle/model/recording/ReplayStream.h"
#include "engine/io/socket/MessageReader.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/game/BattleSandbox.h"

using namespace MessageSocket;

namespace
{
// Reads the record's payload as the kind that its id names; false for an unknown id.
template <class... Kinds>
bool ReadAs(int id, Message& record)
{
    return ((id == Kinds::MessageID && (Kinds{}.Deserialize(record), true)) || ...);
}

// Hands the record to the fighter that it names, as a playback does.
template <class... Kinds>
bool Deliver(BattleGroup& battle, int id, Message& record)
{
    return ((id == Kinds::MessageID && (Kinds::HandleMessage(battle, record), true)) || ...);
}
} // namespace

// A recorded battle: records of a time, an id and a payload, each after its length. A cut or malformed record is
// an error that the reader names.
FUZZ_TARGET(BattleMessages)
{
    static BattleSandbox sSandbox;
    ReplayStream stream;
    stream.SetGroup(*sSandbox.Battle);
    stream.StartRead({input.begin(), input.end()});
    sSandbox.Battle->BattleTime = std::numeric_limits<float>::max();
    try
    {
        for (MessageHandle record; stream.TryReadMessage(record);)
        {
            const int id = MessageReader::ReadInt32(*record);
            if (!ReadAs<BattleSettingMessage, BattleStartMessage, BattleEndMessage, SpawnMessage, BattleGroupAddMessage,
                        ProjectileMessage, TargetMessage, MoveMessage, TeleportMessage, CooldownMessage,
                        ApproachMessage>(id, *record))
                Deliver<StunMessage, FleeMessage, HideMessage, AnimMessage, SkillMessage, BattleEffectMessage,
                        HitEventMessage, DamageResultMessage>(*sSandbox.Battle, id, *record);
        }
    }
    catch (const EndOfStreamError&)
    {
    }
    catch (const std::invalid_argument&)
    {
    }
    catch (const std::overflow_error&)
    {
    }
}
