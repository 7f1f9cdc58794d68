/*
 * Maps table columns onto the fields of the stage records and follows the links between stages.
 * Each Describe passes its Members object pairs of column name and field, and an optional argument
 * from To says what the value refers to, such as a text, a sprite or a row of another table.
 * Records with repeated slots describe one slot and let the parent repeat it through Nested. The
 * link methods look up the ids filled in this way in the current game tables.
 */
#include "core/data/records/StageProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

namespace ProtoData
{

// The record holds only the id, so each call searches the Stages table that is current at that
// moment. The tables must therefore be loaded first, and callers must handle a null result at the
// ends of the chain.
Shared<StageProto> StageProto::PrevStage() const
{
    return GameTables::Current().Stages.Find(PrevStageID);
}

Shared<StageProto> StageProto::NextStage() const
{
    return GameTables::Current().Stages.Find(NextStageID);
}

Shared<StageProto> StageProto::PrevChapter() const
{
    return GameTables::Current().Stages.Find(PrevChapterID);
}

Shared<StageProto> StageProto::NextChapter() const
{
    return GameTables::Current().Stages.Find(NextChapterID);
}

void StageProto::FirstReward::Describe(Members<FirstReward>& m)
{
    m.Column("clear_reward02_type", NAMED(Type));
    // The id can't be resolved alone, so the reference names the sibling column that says what
    // kind of reward it is.
    m.Column("clear_reward02_id", NAMED(ID), To::Reward("clear_reward02_type"));
    m.Column("clear_reward02_cnt", NAMED(Count));
}

// Reward1 and Reward2 come from the columns numbered 01 and 03, as number 02 is taken by
// FirstReward. Renumbering the columns to match the fields would make Reward2 repeat the
// first-clear reward.
void StageProto::SweepReward::Describe(Members<SweepReward>& m)
{
    m.Column("clear_reward01_id", NAMED(Reward1ID), To::Row("item"));
    m.Column("clear_reward01_cnt", NAMED(Reward1Count));
    m.Column("clear_reward03_id", NAMED(Reward2ID), To::Row("item"));
    m.Column("clear_reward03_cnt", NAMED(Reward2Count));
}

void StageProto::Describe(Members<StageProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("stage_type", NAMED(StageType));
    m.Column("sub_stage_type", NAMED(SubStageType));
    m.Column("name", NAMED(Name), To::Text());
    m.Column("resource_ground", NAMED(ResourceGround), To::Template());
    m.Column("resource_sound", NAMED(ResourceSound), To::Clip("battle_bgms"));
    m.Column("resource_image", NAMED(ResourceImage), To::Sprite("interface_bg"));
    m.Column("chapter", NAMED(Chapter));
    m.Column("stage", NAMED(Stage));
    m.Column("unlock_stage_id", NAMED(UnlockStage), To::Row("world"));
    m.Column("battle_point", NAMED(BattlePoint));
    m.Column("difficulty", NAMED(Difficulty));
    m.Column("attr", NAMED(ElementalType));
    m.Column("drop_group_id", NAMED(DropGroupID), To::DropGroup());
    m.Column("reward_exp", NAMED(RewardExp));
    m.Column("reward_gold", NAMED(RewardGold));
    m.Column("battle_power_multplier", NAMED(RecommendedBattlePower));
    m.Split("show_monster_index", NAMED(ShowMonsterIndexes));
    m.Split("show_monster_size", NAMED(ShowMonsterSizes));
    // How these monster ids are resolved depends on the sub_stage_type of the same row.
    m.Split("using_monster_id", NAMED(UsingMonsterIDs), To::StageMonster("sub_stage_type"));
    m.Split("wave_formation", NAMED(WaveFormationNames), To::Template("battle_formation"));
    m.Split("wave_grade", NAMED(WaveGrades));
    m.Column("story_formation", NAMED(StoryName), To::Template());
    // PrevStage and its three siblings read these four ids, which point at other stages.
    m.Column("prev_link_id", NAMED(PrevStageID), To::Row("world"));
    m.Column("next_link_id", NAMED(NextStageID), To::Row("world"));
    m.Column("prev_chapter_id", NAMED(PrevChapterID), To::Row("world"));
    m.Column("next_chapter_id", NAMED(NextChapterID), To::Row("world"));
    // Both reward structs spell out full column names without a placeholder, so no slot range is
    // given here.
    m.Nested(NAMED(FirstClearReward));
    m.Nested(NAMED(SweepClearReward));
    m.Column("Stage_locked", NAMED(LockType));
    m.Column("story_link", NAMED(StoryLink), To::StoryGroup());
    m.Column("character_id", NAMED(SoulPiececharacterId), To::Row("character"));
    m.Column("shard_daily_limit", NAMED(SoulPieceDailyLimit));
    m.Column("shard_vip_add", NAMED(SoulPieceVipAdd));
    m.Column("shard_vvip_add", NAMED(SoulPieceVVipAdd));
    m.Column("cd_max_cost", NAMED(cd_max_cost));
}

// The parent's Nested(1, 3) supplies the number for {0}, so the second entry reads
// Wave2_Monster_Set and Wave2_Spawn_Interval.
void StageTDProto::WaveSetInfo::Describe(Members<WaveSetInfo>& m)
{
    m.Split("Wave{0}_Monster_Set", NAMED(monsterSetID), To::Row("monster_td"));
    m.Column("Wave{0}_Spawn_Interval", NAMED(spawnInterval));
}

void StageTDProto::Describe(Members<StageTDProto>& m)
{
    m.Column("ID", NAMED(ID), To::Row("world"));
    m.Column("MonsterGoalCount", NAMED(monsterGoalCount));
    m.Column("FormationGroup", NAMED(formationGroup));
    m.Column("PathEffectGroup", NAMED(pathEffectGroup));
    m.Nested(1, 3, NAMED(waveSetInfos));
}

void ChapterClearRewardProto::ChapterClearRewardInfo::Describe(Members<ChapterClearRewardInfo>& m)
{
    m.Column("star_count_{0}", NAMED(StarCount));
    m.Column("reward_type_{0}", NAMED(RewardType));
    // The placeholder is repeated in the reference so that slot 2 pairs reward_value_2 with
    // reward_type_2 and not with another slot's type.
    m.Column("reward_value_{0}", NAMED(RewardValue), To::Reward("reward_type_{0}"));
    m.Column("reward_count_{0}", NAMED(RewardCount));
}

void ChapterClearRewardProto::Describe(Members<ChapterClearRewardProto>& m)
{
    m.Column("chapter", NAMED(Chapter));
    m.Column("difficulty", NAMED(Difficulty));
    m.Nested(1, 3, NAMED(Values));
}

void TempleProto::Describe(Members<TempleProto>& m)
{
    m.Column("key", NAMED(Key));
    m.Column("stage_type", NAMED(StageType));
    m.Column("difficulty", NAMED(Difficulty));
    m.Column("attack_power", NAMED(AttackPower));
    m.Column("image_resource", NAMED(ResourcesName), To::Pictures("interface_bg _s _b"));
    m.Column("tip", NAMED(Tip), To::Text());
    m.Column("stage_id", NAMED(StageID), To::Row("world"));
    m.Column("day_of_week", NAMED(DayOfWeek));
}

} // namespace ProtoData
