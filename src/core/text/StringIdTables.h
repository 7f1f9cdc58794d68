/*
 * Declares lookup tables that turn enumeration values, plain numbers and server keys into string
 * ids, not into the texts themselves. A caller finds an id here and passes it to StringTable or to
 * a label's SetTextId, so the language is chosen only when the text is read. The tables are
 * constants defined elsewhere and shared by their users.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"
#include "core/data/enums/StoreEnums.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/OrderedMap.h"

#include <string>
#include <vector>

// The string ids of enumeration values and server keys. An id of -1 means that the key has no text.
namespace StringConstants
{
template <class Key>
using IdMap = OrderedMap<Key, int>;

// DailyDungeonPanels.cpp reads this with at() and no fallback id, so a kind that can be clicked
// while locked needs an entry.
extern const IdMap<Enumerations::DailyDungeonType> CONTENTSLOCK_DAILY;
extern const IdMap<int> CHAT_SYSTEM_GET_RUNE_SUMMON;
extern const IdMap<int> CHAT_SYSTEM_GET_RUNE_COMBINE;
extern const IdMap<int> CHAT_SYSTEM_GET_RUNE_UPGRADE;
extern const IdMap<std::string> POPUP_MAIL_PREDEFINED_MESSAGES;
extern const std::vector<int> CHAPTER_NAMES;
extern const std::vector<int> LOADINGTIPS;
extern const IdMap<Enumerations::DefeatedTip> DEFEAT_TIP_NAMES;
extern const IdMap<Enumerations::ElementalType> ELEMENTAL_NAMES;
extern const IdMap<Enumerations::CharacterType> CLASS_NAMES;
extern const IdMap<Enumerations::ItemGradeType> ITEM_GRADE_NAMES;
extern const IdMap<Enumerations::ArenaTierGradeType> TIER_GRADE_NAMES;
extern const IdMap<Enumerations::StageDifficulty> STAGE_DIFFICULTIES;
// Temple items look a day up with -1 as the fallback, so a missing day counts as having no text.
extern const IdMap<Enumerations::DayOfWeek> DAY_OF_WEEK;
extern const IdMap<Enumerations::SoulStatusType> SOUL_STATUS_NAMES;
extern const IdMap<Enumerations::ItemPropertyType> ITEM_PROPERTY_NAMES;
extern const IdMap<Enumerations::StorePaymentType> STORE_PAYMENT_NAMES;
extern const IdMap<Enumerations::StoreDisplayAreaType> STORE_DISPLAY_NAMES;
extern const IdMap<std::string> EVENT_NAME_DICT;
extern const IdMap<std::string> EVENT_COUNT_DICT;
extern const IdMap<std::string> TEAM_NAME_TEXT;
extern const IdMap<int> ITEM_RUNE_SELECT_SUMMON_NAMES;
extern const std::vector<int> MECRO_TEXT_LIST;
extern const IdMap<int> STAR;
extern const IdMap<SupportedCountry> COUNTRY_NAMES;
// The temple window takes its title from here with at(), again without a fallback.
extern const IdMap<Enumerations::DailyDungeonType> DAILYDUNGEON_NAMES;
} // namespace StringConstants
