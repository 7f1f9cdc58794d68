/*
 * Maps sheet rows to souls, their event bonuses, synergies, attributions and level stats, and
 * resolves the links between them. A soul stores ids only; the event bonus and the carriers of a
 * synergy are looked up in the current tables when asked for. Carriers reads the Synergies list
 * that the soul's import hook fills, so it finds nothing for souls whose hook has not run.
 */
#include "core/data/records/SoulProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

namespace ProtoData
{

Shared<EventStat> SoulProto::EventStatBonus() const
{
    // Both parts are needed: a soul with an event stage but EventStatID 0 has no bonus, nor has
    // one with an id but no stage. Callers must expect null.
    if (EventStageType == Enumerations::StageType::NONE || EventStatID == 0)
        return nullptr;
    return GameTables::Current().EventStats[EventStatID];
}

void SoulProto::OnProtoParsingComplete()
{
    // A plain copy that keeps order, repeats and zeros, unlike the filtered lists of the skill
    // records.
    Synergies = mSynergies;
}

std::vector<Shared<SoulProto>> SynergyProto::Carriers() const
{
    std::vector<Shared<SoulProto>> souls;
    // Walks the whole soul table on each call, and IsCurrentlyAvailable does so just to count.
    // Keep the result when it is needed repeatedly.
    for (const auto& soul : GameTables::Current().Souls.Values())
        if (std::ranges::count(soul->Synergies, ID) > 0)
            souls.push_back(soul);
    return souls;
}

void EventStat::Describe(Members<EventStat>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("attack_pct", NAMED(AttackPct));
    m.Column("defence_pct", NAMED(DefencePct));
    m.Column("hp_pct", NAMED(HpPct));
    m.Column("bonus_pct", NAMED(RewardPct));
}

void SoulProto::Describe(Members<SoulProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("ResourceName", NAMED(sResourceName), To::Model());
    m.Column("Gender", NAMED(eGender));
    m.Column("DefaultWeapon", NAMED(DefaultWeaponName), To::Model("battle_weapons"));
    m.Column("Job", NAMED(eClassType));
    m.Column("Attr", NAMED(Elemental));
    m.Column("Locked", NAMED(eLocking));
    m.Split("DefaultAttack", NAMED(DefaultAttackIds), To::Row("skill"));
    m.Column("Name", NAMED(iName), To::Text());
    m.Column("LeaderSkill", NAMED(iLeaderSkillID), To::Row("leaderskill"));
    m.Column("Skill_ID_01", NAMED(iSkillID01), To::Row("skill"));
    m.Column("Skill_ID_02", NAMED(iSkillID02), To::Row("skill"));
    m.Column("Descrip", NAMED(Story), To::Text());
    m.Column("Speech", NAMED(Speech), To::Text());
    m.Column("Passive", NAMED(iPassive), To::Row("passive"));
    m.Column("Grade", NAMED(iDefaultGrade));
    // InitialCardPiece reads this list at iDefaultGrade - 1, so grade 3 takes the third number. A
    // starting grade of 0, or one beyond the end of the list, makes at() throw.
    m.Split("NumberPieces", NAMED(iNumberPieces));
    m.Column("CriticalChance", NAMED(fCriticalChance));
    m.Column("MoveSpeed", NAMED(fMoveSpeed));
    m.Split("GradeBonus", NAMED(GradeStatBonus));
    m.Column("iApproachRange", NAMED(DefaultAttackRange));
    m.Column("DefaultAttackDelay", NAMED(DefaultAttackDelay));
    m.Column("P_Attack", NAMED(Physical_Attack));
    m.Column("M_Attack", NAMED(Magical_Attack));
    m.Column("P_Def", NAMED(Physical_Defence));
    m.Column("M_Def", NAMED(Magical_Defence));
    m.Column("HP", NAMED(Hp));
    m.Column("Hit_R", NAMED(HitRate));
    m.Column("Dodge", NAMED(Dodge));
    m.Column("EventContent", NAMED(EventStageType));
    m.Column("EventStat", NAMED(EventStatID), To::Row("event_stat"));
    m.Split("Synergy", NAMED(mSynergies), To::Row("synergy"));
    m.Stored(NAMED(Synergies));
    m.Column("GachaRate", NAMED(GachaRate));
    m.Column("EventGachaRate", NAMED(EventGachaRate));
    m.Column("IllustFaceDirection", NAMED(IllustFaceDirection));
    m.Split("HasLocalSkin", NAMED(localSkin));
    m.Column("BundleName", NAMED(BundleName));
    m.AfterImport(&SoulProto::OnProtoParsingComplete);
}

void SynergyProto::Describe(Members<SynergyProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(NameKey), To::Text());
    // Only the value 1 makes IsDuo() true; other numbers do not count as yes.
    m.Column("Duo", NAMED(UseDuoName));
    m.Column("hp", NAMED(IncreaseHp));
    m.Column("hp_add", NAMED(IncreaseHpAdd));
    // HpPercentAt starts counting extra members from here: with hp 0.1, hp_add 0.05 and minCount
    // 2, a team with 4 gets 0.1 + 0.05 * 2 = 0.2. A smaller count than this makes the added part
    // negative.
    m.Column("minCount", NAMED(MinCount));
    m.Column("systemSynergy", NAMED(SystemSynergy));
    m.Column("Locked", NAMED(Locking));
}

void SoulAttributionProto::Describe(Members<SoulAttributionProto>& m)
{
    // The column named "type" fills category, while the field named type comes from "property" on
    // the next line. Match them by meaning, not by name.
    m.Column("type", NAMED(category));
    m.Column("property", NAMED(type));
    m.Column("value_type", NAMED(typeProperty));
    m.Split("value", NAMED(values));
    // Any nonzero number means yes. The class checks such as IsKnight() do not look at this flag,
    // so IsALL() has to be asked separately.
    m.Column("ALL", NAMED(all));
    m.Column("KNIGHT", NAMED(knight));
    m.Column("ASSASSIN", NAMED(assassin));
    m.Column("ARCHER", NAMED(archer));
    m.Column("WIZARD", NAMED(wizard));
    m.Column("SHAMAN", NAMED(shaman));
    m.Column("PRIEST", NAMED(priest));
}

void StatProto::Describe(Members<StatProto>& m)
{
    m.Column("LEVEL", NAMED(Level));
    m.Column("Exp", NAMED(Exp));
    m.Column("Hp", NAMED(Hp));
    m.Column("ATK", NAMED(Attack));
}

} // namespace ProtoData
