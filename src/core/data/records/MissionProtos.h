/*
 * Holds one row each of the quest, achievement and event mission tables as plain structs whose
 * members start at zero or empty. The static Describe of each struct tells the reflection layer
 * which column belongs to which member. Quests and achievements can also be asked whether an
 * account level opens the content they link to; event missions carry a link but have no such
 * check.
 */
#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// A daily, weekly or monthly quest.
struct QuestProto
{
    int ID = 0;
    Enumerations::QuestMainType eMainType{};
    int iSorting = 0;
    // The title and the message are held as numbers that refer to texts, not as the texts
    // themselves.
    int iName = 0;
    int iMessage = 0;
    int iCount = 0;
    Enumerations::RewardType eReward_Type{};
    // What this ID refers to depends on eReward_Type, so the two have to be read and changed
    // together.
    int iReward_ID = 0;
    int iReward_Val = 0;
    Enumerations::MainPanelType eQuickLink{};

    // False while the content that it links to is still closed.
    bool IsAvailableWithAccountLevel(int accountLevel) const;

    static void Describe(Members<QuestProto>& m);
};

// One step of an achievement.
struct AchievementProto
{
    // A value-initialised Category equals the first enumerator, ACCOUNT. A new enumerator also has
    // to go into the ENUM_NAMES list below the struct.
    enum class CategoryType
    {
        ACCOUNT,
        SOUL,
        ENHANCE,
        ADVENTURE,
        ARENA,
        ITEM,
        CLAN,
        RAID,
        FRIEND
    };

    // The same holds here: EventType starts as ARENA_WIN, so that value alone does not prove that
    // a row was read.
    enum class AchievementEvent
    {
        ARENA_WIN,
        COLOSSEUM_WIN,
        FRIEND_RAID_SUMMON,
        FRIEND_RAID_ENTER,
        ACCOUNT_LEVEL_UP,
        SOUL_ENCHANT_UP,
        ENCHANT_EQUIP_SUCCESS,
        ENCHANT_EQUIP_FAIL,
        STAGE_CLEAR,
        DISPATCH_TIME,
        RUNE_MIX,
        CHANGE_NICKNAME,
        ATTEND_DAY,
        SOUL_LEVEL_UP,
        PASSIVE_LEVEL_UP,
        ACTIVE_LEVEL_UP,
        GET_RUNE,
        GET_MILEAGE,
        GET_ADVENTURE_STAR,
        DO_RUNE_GACHA,
        GET_SOUL_PIECE,
        COMPLETE_DAILY_QUEST,
        COMPLETE_WEEKLY_QUEST,
        MAKE_ITEM,
        DO_DISMANTLE,
        SEND_FRIEND_POINT,
        ADVENTURE_WITH_FRIEND
    };

    struct Reward
    {
        Enumerations::RewardType Type{};
        int ID = 0;
        int Count = 0;

        static void Describe(Members<Reward>& m);
    };

    // A single pair per achievement, held by value, unlike the rewards, which form a list.
    struct Trigger
    {
        int ID = 0;
        int Value = 0;

        static void Describe(Members<Trigger>& m);
    };

    int ID = 0;
    CategoryType Category{};
    int Sorting = 0;
    int NameIndex = 0;
    int MessageIndex = 0;
    Trigger StageTrigger;
    int Count = 0;
    // Refers to another row of the achievement table, which links the steps into a chain; 0 until
    // a row sets it.
    int NextAchievementID = 0;
    Enumerations::MainPanelType QuickLinkPanel{};
    std::vector<Reward> Rewards;
    AchievementEvent EventType{};

    // False while the content that it links to is still closed.
    bool IsAvailableWithAccountLevel(int accountLevel) const;

    static void Describe(Members<AchievementProto>& m);
};
// These lists repeat the enumerators by hand and have to stay in step with the enums. They stand
// after the struct because the nested enums can be named from outside only once it is complete.
ENUM_NAMES(AchievementProto::CategoryType, ACCOUNT, SOUL, ENHANCE, ADVENTURE, ARENA, ITEM, CLAN, RAID, FRIEND)
ENUM_NAMES(AchievementProto::AchievementEvent, ARENA_WIN, COLOSSEUM_WIN, FRIEND_RAID_SUMMON, FRIEND_RAID_ENTER,
           ACCOUNT_LEVEL_UP, SOUL_ENCHANT_UP, ENCHANT_EQUIP_SUCCESS, ENCHANT_EQUIP_FAIL, STAGE_CLEAR, DISPATCH_TIME,
           RUNE_MIX, CHANGE_NICKNAME, ATTEND_DAY, SOUL_LEVEL_UP, PASSIVE_LEVEL_UP, ACTIVE_LEVEL_UP, GET_RUNE,
           GET_MILEAGE, GET_ADVENTURE_STAR, DO_RUNE_GACHA, GET_SOUL_PIECE, COMPLETE_DAILY_QUEST, COMPLETE_WEEKLY_QUEST,
           MAKE_ITEM, DO_DISMANTLE, SEND_FRIEND_POINT, ADVENTURE_WITH_FRIEND)

// A mission that runs during an event.
struct EventMissionProto
{
    int ID = 0;
    int title = 0;
    int desc = 0;
    Enumerations::EventMissionType event_type{};
    int count = 0;
    Enumerations::RewardType reward_type{};
    int reward_id = 0;
    int reward_val = 0;
    // Refers to another row of the event mission table, as NextAchievementID does for
    // achievements.
    int next_id = 0;
    // Kept as the text of the column, while the other kinds in this struct are enums.
    std::string reset_type;
    Enumerations::MainPanelType quick_link{};
    int event_start = 0;
    int event_end = 0;

    static void Describe(Members<EventMissionProto>& m);
};

} // namespace ProtoData
