/*
 * Binds the columns of the quest, achievement and event mission tables to their members, and
 * decides whether the content behind a quest or achievement is open at an account level. Both
 * availability methods pass their own link panel to one shared helper, which reads the unlock
 * levels from the current game settings. Each Describe pairs a column name with a member, so a
 * column renamed in the data needs its string changed here.
 */
#include "core/data/records/MissionProtos.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

// The levels are read afresh on each call and the comparison is inclusive: with an arena unlock
// level of 8, account level 7 gives false and 8 gives true.
bool IsOpen(Enumerations::MainPanelType panel, int accountLevel)
{
    const ProtoGameSettings& settings = GameTables::Current().GameSettings;
    using enum Enumerations::MainPanelType;
    switch (panel)
    {
    case Arena: return accountLevel >= settings.ContentsUnlockLevel_Arena;
    case Colosseum: return accountLevel >= settings.ContentsUnlockLevel_Colosseum;
    case Clan: return accountLevel >= settings.ContentsUnlockLevel_Clan;
    // Panel and setting go by different names in this case and the next: the temple opens at the
    // daily dungeon level, the tower at the infinity tower level.
    case HeroesTemple: return accountLevel >= settings.ContentsUnlockLevel_DailyDungeon;
    case TowerofDawn: return accountLevel >= settings.ContentsUnlockLevel_InfinityTower;
    // A panel without a case above counts as open at any level, so newly gated content needs its
    // own case.
    default: return true;
    }
}

} // namespace

bool QuestProto::IsAvailableWithAccountLevel(int accountLevel) const
{
    return IsOpen(eQuickLink, accountLevel);
}

bool AchievementProto::IsAvailableWithAccountLevel(int accountLevel) const
{
    return IsOpen(QuickLinkPanel, accountLevel);
}

void QuestProto::Describe(Members<QuestProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("main_type", NAMED(eMainType));
    m.Column("sorting", NAMED(iSorting));
    m.Column("title", NAMED(iName), To::Text());
    m.Column("desc", NAMED(iMessage), To::Text());
    m.Column("count", NAMED(iCount));
    m.Column("reward_type", NAMED(eReward_Type));
    m.Column("reward_id", NAMED(iReward_ID), To::Reward("reward_type"));
    m.Column("reward_val", NAMED(iReward_Val));
    m.Column("quick_link", NAMED(eQuickLink));
}

void AchievementProto::Reward::Describe(Members<Reward>& m)
{
    // {0} stands for the number of the reward, which starts at 0 in the Nested call for Rewards.
    // The type column named for the ID must carry the same placeholder, so that each ID is read
    // with its own type.
    m.Column("reward_{0}_type", NAMED(Type));
    m.Column("reward_{0}_id", NAMED(ID), To::Reward("reward_{0}_type"));
    m.Column("reward_{0}_value", NAMED(Count));
}

void AchievementProto::Trigger::Describe(Members<Trigger>& m)
{
    m.Column("trigger_id", NAMED(ID));
    m.Column("trigger_val", NAMED(Value));
}

void AchievementProto::Describe(Members<AchievementProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("category", NAMED(Category));
    m.Column("sorting", NAMED(Sorting));
    m.Column("name", NAMED(NameIndex), To::Text());
    m.Column("message", NAMED(MessageIndex), To::Text());
    m.Nested(NAMED(StageTrigger));
    m.Column("count", NAMED(Count));
    m.Column("unlock_id", NAMED(NextAchievementID), To::Row("achievement"));
    m.Column("quick_link", NAMED(QuickLinkPanel));
    m.Nested(0, 2, NAMED(Rewards));
    m.Column("event_type", NAMED(EventType));
}

void EventMissionProto::Describe(Members<EventMissionProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("title", NAMED(title), To::Text());
    m.Column("desc", NAMED(desc), To::Text());
    m.Column("event_type", NAMED(event_type));
    m.Column("count", NAMED(count));
    m.Column("reward_type", NAMED(reward_type));
    m.Column("reward_id", NAMED(reward_id), To::Reward("reward_type"));
    m.Column("reward_val", NAMED(reward_val));
    m.Column("next_id", NAMED(next_id), To::Row("event_mission"));
    m.Column("reset_type", NAMED(reset_type));
    m.Column("quick_link", NAMED(quick_link));
    m.Column("event_start", NAMED(event_start));
    m.Column("event_end", NAMED(event_end));
}

} // namespace ProtoData
