/*
 * Maps sheet rows to skills, leader skills, passives and battle effects, and prepares their
 * sentences for use. Each record first receives its raw slots in mBattleSentences; its
 * OnProtoParsingComplete hook then derives Sentences without the empty ones. Battle effects are
 * also validated at that point and get a cleaned group list. Readers of the derived lists
 * therefore depend on the hook having run.
 */
#include "core/data/records/SkillProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

#include <fmt/format.h>

namespace ProtoData
{
namespace
{
// The first parameter of these is the time between two ticks.
bool IsPeriodic(BattleSentenceType type)
{
    using enum BattleSentenceType;
    // A new effect type whose first parameter is a tick interval must be added here, or
    // BattleEffectProto will accept it with an interval of 0.
    return type == EFFECT_DAMAGE_OVER_TIME || type == EFFECT_HEAL_OVER_TIME_PCT ||
           type == EFFECT_DAMAGE_OVER_TIME_PCT || type == EFFECT_DAMAGE_OVER_TIME_ABSORB ||
           type == EFFECT_HEAL_OVER_TIME_PCT_CASTERATK;
}
} // namespace

std::vector<BattleSentence> BattleSentence::SelectUsing(std::vector<BattleSentence> sentences)
{
    // The list was taken by value, so the caller's raw slots stay as they were. Slots of types
    // NONE, A, NONE, B come back as A, B, which means an index in the result need not match the
    // slot number in the sheet.
    std::erase_if(sentences, [](const BattleSentence& sentence) { return sentence.Type == BattleSentenceType::NONE; });
    return sentences;
}

Shared<SkillProto> SkillProto::UpgradeProto() const
{
    // The last level has id 0, for which the result is null, so callers must test it before use.
    return GameTables::Current().Skills.Find(iUpgradeID);
}

Shared<PassiveProto> PassiveProto::UpgradeProto() const
{
    // Passive ids are looked up in their own table; the same number in the skill table is a
    // different record.
    return GameTables::Current().Passives.Find(iUpgradeID);
}

void SkillProto::OnProtoParsingComplete()
{
    Sentences = BattleSentence::SelectUsing(mBattleSentences);
}

void LeaderSkillProto::OnProtoParsingComplete()
{
    Sentences = BattleSentence::SelectUsing(mBattleSentences);
}

void PassiveProto::OnProtoParsingComplete()
{
    Sentences = BattleSentence::SelectUsing(mBattleSentences);
}

void BattleEffectProto::OnProtoParsingComplete()
{
    // Must come before the loop below, which checks the filtered list.
    Sentences = BattleSentence::SelectUsing(mBattleSentences);
    for (const BattleSentence& sentence : Sentences)
    {
        // Param gives 0 for a missing parameter, so an effect with no interval at all is rejected
        // along with 0 and negative ones. Writing the test as "not above 0" also catches NaN,
        // which "at most 0" would let through.
        if (IsPeriodic(sentence.Type) && !(sentence.Param(0) > 0))
            throw std::invalid_argument(fmt::format("the tick interval of effect {} must be above 0", ID));
    }
    // Copied first so that GroupIDs keeps what the sheet said; 3, 0, 4 becomes 3, 4. This is not
    // reached when the check above throws.
    GroupIDList = GroupIDs;
    std::erase(GroupIDList, 0);
}

void BattleSentence::Describe(Members<BattleSentence>& m)
{
    m.Column("SentenceID_{0:d2}", NAMED(Type));
    // One column fills the whole parameter list, and its length may differ between sentences.
    // Param covers the short ones.
    m.Split("SentenceVal_{0:d2}", NAMED(Params));
}

void SkillProto::Describe(Members<SkillProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(iName), To::Text());
    m.Column("description", NAMED(iDescription), To::Text());
    m.Split("description_Val", NAMED(DescriptionVal));
    m.Column("level", NAMED(iLevel));
    m.Column("gold", NAMED(iGold));
    m.Column("upgrade_id", NAMED(iUpgradeID), To::Row("skill"));
    m.Column("req_item_id", NAMED(iReqItemID), To::Row("item"));
    m.Column("req_item_cnt", NAMED(iReqItemCnt));
    m.Column("req_book_id", NAMED(iReqSkillBookID), To::Row("item"));
    m.Column("req_book_cnt", NAMED(iReqSkillBookCnt));
    m.Column("cool_time", NAMED(Cooldown));
    m.Column("skill_icon", NAMED(sSkillIcon), To::Sprite("skillicons"));
    // The column holds a fraction despite its name: 0.25 here is 25 from EnchantPercent().
    m.Column("enchant_percent", NAMED(mEnchant_Percent));
    m.Column("track_guid", NAMED(AnimationTrackName));
    m.Column("range", NAMED(AttackRange));
    m.Column("critical_chance", NAMED(fCriticalChance));
    m.Column("critical_power", NAMED(fCriticalPower));
    m.Column("penetrate_bonus", NAMED(fPenetrateBonus));
    m.Column("main_stat", NAMED(MainStat));
    m.Column("main_stat_factor", NAMED(MainStatFactor));
    m.Column("sub_stat", NAMED(SubStat));
    m.Column("sub_stat_factor", NAMED(fSubStatFactor));
    m.Column("damage_type", NAMED(DamageType));
    m.Column("skill_locked", NAMED(LockType));
    m.Column("max_target_count", NAMED(MaxTargetCount));
    m.Column("priorityTargetCode", NAMED(PriorityTargetCode));
    m.Column("SpecialSkill", NAMED(SpecialSkill));
    m.Column("SpecialSkillGrade", NAMED(SpecialSkillGrade));
    m.Column("SkillBaseID", NAMED(SkillBaseId));
    // Four slots, numbered from 1, so the first reads SentenceID_01 and SentenceVal_01. Leader
    // skills, passives and effects have three.
    m.Nested(1, 4, NAMED(mBattleSentences));
    // Has no column of its own; the hook registered below computes it from mBattleSentences.
    m.Stored(NAMED(Sentences));
    m.AfterImport(&SkillProto::OnProtoParsingComplete);
}

void LeaderSkillProto::Describe(Members<LeaderSkillProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(iName), To::Text());
    m.Column("description", NAMED(iDescription), To::Text());
    m.Split("description_Val", NAMED(DescriptionVal));
    m.Column("icon", NAMED(sIconName), To::Sprite("skillicons"));
    m.Nested(1, 3, NAMED(mBattleSentences));
    m.Stored(NAMED(Sentences));
    m.AfterImport(&LeaderSkillProto::OnProtoParsingComplete);
}

void PassiveProto::Describe(Members<PassiveProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("description", NAMED(Description), To::Text());
    m.Split("description_Val", NAMED(DescriptionVal));
    m.Column("IconName", NAMED(IconName), To::Sprite("skillicons"));
    m.Column("level", NAMED(iLevel));
    m.Column("gold", NAMED(iGold));
    m.Column("upgrade_id", NAMED(iUpgradeID), To::Row("passive"));
    m.Column("req_item_id", NAMED(iReqItemID), To::Row("item"));
    m.Column("req_item_cnt", NAMED(iReqItemCnt));
    m.Column("req_book_id", NAMED(iReqSkillBookID), To::Row("item"));
    m.Column("req_book_cnt", NAMED(iReqSkillBookCnt));
    m.Column("enchant_percent", NAMED(mEnchant_Percent));
    // The same column as the line above, so both fields get the same fraction. A renamed column
    // has to be changed in both places.
    m.Column("enchant_percent", NAMED(UpgradeChance));
    m.Column("skill_locked", NAMED(LockType));
    m.Nested(1, 3, NAMED(mBattleSentences));
    m.Stored(NAMED(Sentences));
    m.AfterImport(&PassiveProto::OnProtoParsingComplete);
}

void BattleEffectProto::Describe(Members<BattleEffectProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(iName), To::Text());
    m.Column("PriorityGroupID", NAMED(PriorityGroup));
    m.Column("Priority", NAMED(Priority));
    m.Split("GroupID", NAMED(GroupIDs));
    m.Column("effect_icon", NAMED(IconName), To::Sprite("battle_effect_icons"));
    m.Column("effect_name", NAMED(EffectName), To::Template("battle_effects"));
    m.Stored(NAMED(GroupIDList));
    m.Nested(1, 3, NAMED(mBattleSentences));
    m.Stored(NAMED(Sentences));
    m.AfterImport(&BattleEffectProto::OnProtoParsingComplete);
}

} // namespace ProtoData
