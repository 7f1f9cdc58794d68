#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/Recording.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Unfinished.h"

namespace
{
// A defended soul has no skills.
int SkillIdAt(const SoulController& soul, size_t index)
{
    return index < soul.Skills.size() ? soul.Skills[index]->ID : 0;
}

void DescribeSoul(const SoulController& soul, SpawnMessage& message)
{
    message.IsSoul = true;
    message.ProtoID = soul.SoulData()->ProtoID;
    if (message.IsRevive)
        return;
    message.Grade = soul.SoulData()->Grade;
    message.WeaponProtoID = soul.WeaponProtoID;
    message.WeaponEnchant = soul.WeaponEnchant;
    message.Skill01 = SkillIdAt(soul, 0);
    message.Skill02 = SkillIdAt(soul, 1);
    message.CostumeProtos = soul.CostumeProtoIDs;
    soul.Cooldowns.WriteToList(message.Cooldowns);
}
} // namespace

void BattleGroup::SendBattleSettingMessage()
{
    Recording::Write(this, BattleSettingMessage{mSettings.GlobalCooldown, mSettings.InitialCooldownRatio});
}

void BattleGroup::SendStartMessage()
{
    Recording::Write(this, BattleStartMessage{CurrentWave});
}

void BattleGroup::SendAddGroupMessage(int id)
{
    Recording::Write(this, BattleGroupAddMessage{id});
}

void BattleGroup::SendEndMessage(bool winner)
{
    Recording::Write(this, BattleEndMessage{ForceEnded, winner});
}

void BattleGroup::SendSpawnMessage(int id, BattleControllerBase& fighter, bool isRevive)
{
    if (!Stream)
        return;
    SpawnMessage message{.BattleID = id,
                         .IsPlayer = fighter.IsPlayerWithoutTeamReverse(),
                         .Level = fighter.Level,
                         .IsRevive = isRevive,
                         .CurrentHp = fighter.CurrentHp,
                         .MaxHp = fighter.MaxHp,
                         .Position = fighter.Position(),
                         .Rotation = fighter.Owner().Rotation()};
    fighter.BattleEffects.WriteToList(message.BattleEffects);
    if (const auto* soul = dynamic_cast<SoulController*>(&fighter))
        DescribeSoul(*soul, message);
    else if (const auto* monster = dynamic_cast<MonsterController*>(&fighter))
        message.ProtoID = monster->MonsterProto()->ID;
    Recording::Write(this, message);
}

void BattleGroup::HandleMessage(const SpawnMessage&)
{
    Unfinished("spawning played-back fighters");
}

Ref<RemoteController> BattleGroup::TryGetRemoteController(int) const
{
    Unfinished("finding played-back fighters");
    return nullptr;
}

void BattleGroup::HandleMessage(const BattleGroupAddMessage& message)
{
    const FighterRef fighter = GetControllerWithID(message.BattleID);
    if (!fighter)
        throw std::runtime_error(Format("The recording names fighter {0}, who has not appeared", message.BattleID));
    Admit(*fighter, GetGroup(fighter->IsPlayer));
}

void BattleGroup::HandleMessage(const BattleSettingMessage& message)
{
    mSettings.GlobalCooldown = message.GlobalCooldown;
    mSettings.InitialCooldownRatio = message.InitialCooldownRatio;
}

void BattleGroup::HandleMessage(const BattleStartMessage& message)
{
    StartBattle(message.Wave);
}

void BattleGroup::HandleMessage(const BattleEndMessage& message)
{
    ForceEnded = message.ForceEnded;
    EndBattleInternal();
}

void BattleGroup::RemoveRemoteActor(BattleControllerBase& fighter, bool isPlayer)
{
    Dismiss(fighter, GetGroup(isPlayer));
}
