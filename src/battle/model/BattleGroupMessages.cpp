/*
 * Carries a battle into a recording and back out of it. The Send methods build messages from the
 * group's state and pass them to Recording::Write, while the HandleMessage overloads apply such
 * messages to a group that is being played back. A played-back fighter arrives in two steps: the
 * spawn message creates and registers it, then the group-add message admits it to a side, so the
 * two must keep that order. mRemoteControllers maps battle ids to the fighters created so far, and
 * a revival reuses the one stored there.
 */
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/RemoteController.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/Recording.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"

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
    // The stored form of a revival ends before the fields below, and the fighter that returns was
    // already described by its first spawn.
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

// The spawn has to be written first, because playback throws on a group-add message whose fighter
// it cannot find.
void BattleGroup::RecordComeback(BattleControllerBase& fighter)
{
    SendSpawnMessage(fighter.BattleID, fighter, true);
    SendAddGroupMessage(fighter.BattleID);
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
    // These are gathered for a revival too, but the message's layout does not store them then.
    fighter.BattleEffects.WriteToList(message.BattleEffects);
    // The kind of fighter decides which table ProtoID refers to, and IsSoul tells playback which
    // one to search.
    if (const auto* soul = dynamic_cast<SoulController*>(&fighter))
        DescribeSoul(*soul, message);
    else if (const auto* monster = dynamic_cast<MonsterController*>(&fighter))
        message.ProtoID = monster->MonsterProto()->ID;
    Recording::Write(this, message);
}

namespace
{
// A full costume is a body of its own.
std::string SoulModelName(const ProtoData::SoulProto& soul, const std::vector<int>& costumes)
{
    // The first full costume in the list wins. Ids without an item, items that are no costumes and
    // partial costumes are passed over, and with none left the soul's own model is used.
    for (const int id : costumes)
    {
        const auto item = DataManager::Items().Find(id);
        const auto* costume = item ? dynamic_cast<const ProtoData::CostumeItemProto*>(item.get()) : nullptr;
        if (costume && costume->SubType == Enumerations::CostumeType::FULL)
            return costume->TemplateName;
    }
    return soul.sResourceName;
}

// Looks the id up before anything is built, so that a recording that does not fit the tables fails
// with the offending id in the message.
Ref<RemoteController> LoadRemote(const SpawnMessage& message)
{
    if (!message.IsSoul)
    {
        if (!DataManager::Monsters().Find(message.ProtoID))
            throw std::invalid_argument(
                Format("The recording names monster {0}, which the tables lack", message.ProtoID));
        return FighterMaker::RemoteMonster(message.ProtoID, message.Position, message.Rotation);
    }
    const auto soul = DataManager::Souls().Find(message.ProtoID);
    if (!soul)
        throw std::invalid_argument(Format("The recording names soul {0}, which the tables lack", message.ProtoID));
    return FighterMaker::RemoteSoul(*soul, SoulModelName(*soul, message.CostumeProtos), message.Position,
                                    message.Rotation);
}
} // namespace

void BattleGroup::HandleMessage(const SpawnMessage& message)
{
    Ref<RemoteController> fighter = TryGetRemoteController(message.BattleID);
    // The revive flag must agree with whether the id is known. For id 7, a first spawn needs the
    // flag unset; a second one without the flag throws, and so does a revival of an id that never
    // spawned.
    if (message.IsRevive != static_cast<bool>(fighter))
        throw std::invalid_argument(
            Format("The recording brings fighter {0} in twice, or back before it came", message.BattleID));
    if (!fighter)
    {
        fighter = LoadRemote(message);
        fighter->SetNetworkBattleGroup(*this, message.IsPlayer);
        // Stored only after loading has succeeded, so an id whose load threw is not taken for a
        // known fighter later.
        mRemoteControllers[message.BattleID] = fighter;
        fighter->HandleMessage(message);
        Register(*fighter, message.BattleID);
        TotalGroup.AddController(*fighter);
        // Reached on the first appearance only, so a revival does not list the soul a second time.
        if (fighter->IsSoul)
            GetGroup(message.IsPlayer).RemoteSoulControllers.push_back(fighter);
        return;
    }
    fighter->HandleMessage(message);
    // One whose fall no recorded hit showed never left.
    if (!mBattleIdToController.contains(message.BattleID))
        Register(*fighter, message.BattleID);
}

Ref<RemoteController> BattleGroup::TryGetRemoteController(int id) const
{
    // An unknown id gives an empty reference, which the spawn handler reads as a first appearance.
    return ValueOr(mRemoteControllers, id);
}

void BattleGroup::HandleMessage(const BattleGroupAddMessage& message)
{
    const FighterRef fighter = GetControllerWithID(message.BattleID);
    if (!fighter)
        throw std::invalid_argument(Format("The recording names fighter {0}, who has not appeared", message.BattleID));
    // Both sides are searched, not just the one that IsPlayer names, so a fighter that is already
    // listed anywhere is not admitted twice. A repeated message therefore has no effect.
    if (GetGroup(true).Lists(*fighter) || GetGroup(false).Lists(*fighter))
        return;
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
    // Set before the battle is ended, so that the ending already sees it.
    ForceEnded = message.ForceEnded;
    EndBattleInternal();
}

// The caller names the side to leave; the fighter's own IsPlayer is not consulted here, unlike on
// admission.
void BattleGroup::RemoveRemoteActor(BattleControllerBase& fighter, bool isPlayer)
{
    Dismiss(fighter, GetGroup(isPlayer));
}
