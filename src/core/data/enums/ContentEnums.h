/*
 * Enums for stages, quests, missions and their progress, each followed by a macro listing its
 * names. Where the wire spelling differs from the C++ name, the macro carries both, so an
 * enumerator can be renamed without changing the wire text.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

// The game mode that a stage or a battle belongs to. The C library has taken the name INFINITY.
enum class StageType
{
    // The values are implicit, so inserting a mode anywhere but at the end renumbers those after
    // it; ARENA, for instance, is 7.
    NONE,
    DUNGEON,
    BOSS,
    DAILY,
    EVENT,
    INFINITY_,
    FRIENDRAID,
    ARENA,
    CLANRAID,
    PRACTICE,
    CLANBATTLE,
    STORY,
    DEFENCE,
    COLOSSEUM,
    OPENING,
    SOUL_DEFENCE
};
// The underscore of INFINITY_ stays out of the wire name, which is plain "INFINITY".
ENUM_WIRE_NAMES(StageType, AsNumber, (NONE, "NONE"), (DUNGEON, "DUNGEON"), (BOSS, "BOSS"), (DAILY, "DAILY"),
                (EVENT, "EVENT"), (INFINITY_, "INFINITY"), (FRIENDRAID, "FRIENDRAID"), (ARENA, "ARENA"),
                (CLANRAID, "CLANRAID"), (PRACTICE, "PRACTICE"), (CLANBATTLE, "CLANBATTLE"), (STORY, "STORY"),
                (DEFENCE, "DEFENCE"), (COLOSSEUM, "COLOSSEUM"), (OPENING, "OPENING"), (SOUL_DEFENCE, "SOUL_DEFENCE"))

enum class SubStageType
{
    NONE,
    TOWERDEFENSE,
    CHARDEFENSE
};
ENUM_NAMES(SubStageType, NONE, TOWERDEFENSE, CHARDEFENSE)

enum class StageDifficulty
{
    // Counts from 1, so Hell is 4 and a zero-initialized difficulty matches no enumerator.
    Easy = 1,
    Normal,
    Hard,
    Hell
};
ENUM_WIRE_NAMES(StageDifficulty, AsText, (Easy, "EASY"), (Normal, "NORMAL"), (Hard, "HARD"), (Hell, "HELL"))

// The condition that earns one star of a stage. None marks an empty slot.
enum class SweepType
{
    // Being zero, this is also what a value-initialized slot holds.
    None,
    StageClear,
    NoDeadSouls,
    TimeClear,
    ATTR_SOUL_COUNT_JOIN,
    CLASS_SOUL_COUNT_JOIN,
    ATTR_EXCLUDE,
    CLASS_EXCLUDE,
    SOUL_COUNT_BELOW,
    ATTR_SOUL_COUNT_BELOW,
    CLASS_SOUL_COUNT_BELOW
};
ENUM_NAMES(SweepType, None, StageClear, NoDeadSouls, TimeClear, ATTR_SOUL_COUNT_JOIN, CLASS_SOUL_COUNT_JOIN,
           ATTR_EXCLUDE, CLASS_EXCLUDE, SOUL_COUNT_BELOW, ATTR_SOUL_COUNT_BELOW, CLASS_SOUL_COUNT_BELOW)

enum class StoryPositionType
{
    Left,
    Right,
    Center
};
ENUM_NAMES(StoryPositionType, Left, Right, Center)

enum class DailyDungeonType
{
    None,
    Piece,
    Class,
    Attribute
};
// Class and Attribute are spelled "JOB" and "ATTR" on the wire.
ENUM_WIRE_NAMES(DailyDungeonType, AsNumber, (None, "NONE"), (Piece, "PIECE"), (Class, "JOB"), (Attribute, "ATTR"))

enum class DispatchType
{
    Jewel,
    Training,
    Special
};
ENUM_WIRE_NAMES(DispatchType, AsNumber, (Jewel, "JEWEL"), (Training, "TRAINING"), (Special, "SPECIAL"))

// The period of a quest as the quest table spells it.
enum class QuestMainType
{
    // Runs in the same order as QuestType, so DAILY and Daily are both 0, but the two are scoped
    // enums and need an explicit conversion.
    DAILY,
    WEEKLY,
    MONTHLY
};
ENUM_NAMES(QuestMainType, DAILY, WEEKLY, MONTHLY)

// The period of a quest as the server spells it.
enum class QuestType
{
    Daily,
    Weekly,
    Monthly
};
ENUM_WIRE_NAMES(QuestType, AsText, (Daily, "DAILY"), (Weekly, "WEEKLY"), (Monthly, "MONTHLY"))

enum class EventMissionType
{
    // There is no None here: zero already means STAGE_CLEAR.
    STAGE_CLEAR,
    DAILY_PIECE_CLEAR,
    DAILY_CLASS_CLEAR,
    DAILY_ATTRIBUTE_CLEAR,
    INFINITYTOWER_SWEEP,
    COLOSSEUM_START,
    JOIN_RAID
};
ENUM_NAMES(EventMissionType, STAGE_CLEAR, DAILY_PIECE_CLEAR, DAILY_CLASS_CLEAR, DAILY_ATTRIBUTE_CLEAR,
           INFINITYTOWER_SWEEP, COLOSSEUM_START, JOIN_RAID)

enum class ProgressStatus
{
    InProgress,
    Completed,
    Finished,
    Reset
};
// Completed and Finished are distinct states whose wire names, "COMPLETE" and "FINISH", are easily
// confused.
ENUM_WIRE_NAMES(ProgressStatus, AsText, (InProgress, "IN_PROGRESS"), (Completed, "COMPLETE"), (Finished, "FINISH"),
                (Reset, "RESET"))

enum class RewardStatus
{
    // Zero, so a status that was value-initialized offers no reward.
    NotAvailable,
    Available,
    Rewarded
};
ENUM_WIRE_NAMES(RewardStatus, AsText, (NotAvailable, "NOT"), (Available, "OK"), (Rewarded, "REWARD"))

} // namespace Enumerations
