/*
 * Maps the monster, tower-defence, character-defence and raid tables to their structs and resolves
 * the links between them. Records store plain IDs, and the accessors look the target up in the
 * current game tables on every call, so those tables have to be in place before an accessor is
 * used.
 */
#include "core/data/records/MonsterProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"
#include "engine/runtime/Strings.h"

namespace ProtoData
{

// Goes through Find, so that a PassiveID without a row gives the null that the declaration
// promises.
Shared<PassiveProto> MonsterProto::PassiveSkill() const
{
    return GameTables::Current().Passives.Find(PassiveID);
}

// The member keeps the spelling of the data; lowering happens on each call and returns a new
// string, so "Orc_A" gives "orc_a".
std::string MonsterProto::sResourceName() const
{
    return Strings::ToLower(_resourceName);
}

// The return type can be written unqualified here because it is looked up before the scope of
// RaidProto is entered; inside the class the same name means this method.
Shared<MonsterProto> RaidProto::MonsterProto() const
{
    return GameTables::Current().Monsters[MonsterProtoId];
}

void MonsterProto::Property::Describe(Members<Property>& m)
{
    m.Column("Property_Type_{0:d1}", NAMED(Type));
    m.Column("Property_Val_{0:d1}", NAMED(Value));
}

void MonsterProto::Describe(Members<MonsterProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("Name", NAMED(iName), To::Text());
    m.Column("Job", NAMED(eJobType));
    m.Column("Attr", NAMED(Elemental));
    // Unlike Job and Attr above, this enum is marked to be carried by its value instead of its
    // name.
    m.Column("PriorityTarget", NAMED(TargetPriority)).EnumAsValue();
    // One column fills the whole list of attack skills, whereas Skills further down gathers its
    // entries from separately numbered columns.
    m.Split("DefaultAttack", NAMED(DefaultAttackIds), To::Row("skill"));
    m.Column("Level", NAMED(iLevel));
    m.Column("PassiveID", NAMED(PassiveID), To::Row("passive"));
    m.Column("ResourceName", NAMED(_resourceName), To::Model("monster"));
    m.Column("iApproachRange", NAMED(DefaultAttackRange));
    m.Column("DefaultAttackDelay", NAMED(DefaultAttackDelay));
    m.Column("MoveSpeed", NAMED(MoveSpeed));
    m.Numbered("Skill_ID_{0:d2}", 1, 2, NAMED(Skills), To::Row("skill"));
    m.Column("HitEffectID", NAMED(HitEffectID), To::Row("battle_effect"));
    m.Column("HitEffectChance", NAMED(HitEffectChannce));
    m.Column("P_Attack", NAMED(Physical_Attack));
    m.Column("M_Attack", NAMED(Magical_Attack));
    m.Column("P_Def", NAMED(Physical_Defence));
    m.Column("M_Def", NAMED(Magical_Defence));
    m.Column("HP", NAMED(Hp));
    m.Column("Hit_R", NAMED(HitRate));
    m.Column("Dodge", NAMED(Dodge));
    m.Column("CriticalChance", NAMED(CritChance));
    m.Nested(1, 3, NAMED(Properties));
}

void MonsterTDProto::Describe(Members<MonsterTDProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("Monster_ID", NAMED(MonsterID), To::Row("monster"));
    m.Column("HP", NAMED(HP));
    // The tower-defence row has its own HP and speed beside the link to the monster, so a change
    // to the monster row does not reach them.
    m.Column("MoveSpeed", NAMED(MoveSpeed));
    m.Column("RecieveCost", NAMED(RecieveCost));
    m.Column("PathIndex", NAMED(PathIndex));
}

void MonsterCDProto::Describe(Members<MonsterCDProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("monster_id", NAMED(MonsterID), To::Row("monster"));
    m.Column("regen_time", NAMED(RegenTime));
    m.Column("receive_cost", NAMED(ReceiveCost));
}

void RaidProto::Describe(Members<RaidProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("Level", NAMED(Level));
    m.Column("MaxHP", NAMED(MaxHp));
    m.Column("MoB_ID", NAMED(MonsterProtoId), To::Row("monster"));
    m.Column("MapResource", NAMED(MapResources), To::Template());
    m.Column("SoundResource", NAMED(SoundResources), To::Clip("battle_bgms"));
    // The four suffixes are those that the sprite and texture methods of RaidProto append to
    // ImageResources. A suffix changed or added there has to be changed here too.
    m.Column("ImageResource", NAMED(ImageResources), To::Pictures("raid _p _s _h _b"));
    m.Numbered("Skill{0:d2}", 1, 5, NAMED(Skills), To::Row("skill"));
    m.Column("RaidPoint", NAMED(RaidPoint));
    m.Column("EncounterRate", NAMED(EncounterRate));
    m.Split("ResistGroup", NAMED(ResistGroups));
    m.Column("Raid_lock", NAMED(LockType));
}

} // namespace ProtoData
