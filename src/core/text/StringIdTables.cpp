/*
 * Maps game enums, numbers and text keys to the ids of strings, so that callers can go from a
 * value to an id and then to the text in `StringTable`. `ConditionText` does this for elements and
 * classes. The maps are looked up by key, while the plain vectors identify an entry by its
 * position alone. An id of -1 marks a key that is known but has no string. The tables are const at
 * namespace scope, so one that other files use must also be declared in the header, or it stays
 * local to this file. Static initialisers elsewhere must not read them, as the order between files
 * is not fixed.
 */
#include "core/text/StringIdTables.h"

using namespace Enumerations;

namespace StringConstants
{
// The same three dungeon types have a second set of strings in `DAILYDUNGEON_NAMES`. A new type
// needs a row in both tables if both lookups are to find it.
const IdMap<DailyDungeonType> CONTENTSLOCK_DAILY{
    {DailyDungeonType::Piece, 600036}, {DailyDungeonType::Class, 600037}, {DailyDungeonType::Attribute, 600038}};

// Only 5 and 6 have a message, so a caller must expect other numbers to be missing. The ids can't
// be computed from the key: one past the id for 5 is 700086, which is the message for 5 in the
// combine table, while the entry for 6 is 700170.
const IdMap<int> CHAT_SYSTEM_GET_RUNE_SUMMON{{5, 700085}, {6, 700170}};

// Takes the same keys as the summon table, 5 and 6, but gives separate messages, so the caller
// chooses the table by how the rune was obtained and the row by the number.
const IdMap<int> CHAT_SYSTEM_GET_RUNE_COMBINE{{5, 700086}, {6, 700087}};

// Covers the same two keys as the summon and combine tables. Supporting another number in these
// messages means adding a row to all three.
const IdMap<int> CHAT_SYSTEM_GET_RUNE_UPGRADE{{5, 700088}, {6, 700089}};

// The dollar sign is part of the key, so the text has to be looked up with it. Several keys share
// an id: the title and content of the login bonus mail both give 700143, and the two friend point
// mails have their own titles, 700021 and 700022, but one content, 700023. Changing such a string
// changes each mail that uses it. The ids don't follow the names either: the 15-day package has
// 700131, the 30-day one 700254 and its VIP form 700132. A text that isn't one of these keys has
// no row, which a lookup must allow for.
const IdMap<std::string> POPUP_MAIL_PREDEFINED_MESSAGES{{"$STORE_BUY_TITLE", 700124},
                                                        {"$STORE_BUY_PACKAGE_TITLE", 700125},
                                                        {"$WEB_EVENT_TITLE", 700126},
                                                        {"$STAGE_FIRST_CLEAR_TITLE", 700127},
                                                        {"$DAILY_LOGIN_TITLE", 700128},
                                                        {"$SPECIAL_LOGIN_TITLE", 700129},
                                                        {"$GROWTH_PACKAGE_TITLE", 700130},
                                                        {"$DAY_15_PACKAGE_TITLE", 700131},
                                                        {"$DAY_30_PACKAGE_TITLE", 700254},
                                                        {"$VIP_DAY_30_PACKAGE_TITLE", 700132},
                                                        {"$STAY_CONNECTED_TITLE", 700133},
                                                        {"$USE_COUPON_TITLE", 700134},
                                                        {"$ARENA_SEASON_TITLE", 700135},
                                                        {"$CLAN_ATTEND_TITLE", 700136},
                                                        {"$CLAN_RAID_FINISH_TITLE", 700155},
                                                        {"$FRIEND_RAID_FINISH_TITLE", 700083},
                                                        {"$QUEST_REWARD_TITLE", 700137},
                                                        {"$ACHIEVEMENTS_REWARD_TITLE", 700138},
                                                        {"$TOWER_CLEAR_TITLE", 700139},
                                                        {"$TOWER_SWEEP_TITLE", 700140},
                                                        {"$CLAN_RAID_STORE_BUY_TITLE", 700141},
                                                        {"$FRIEND_RAID_STORE_BUY_TITLE", 700142},
                                                        {"$LOGIN_BONUS_MAIL_TITLE", 700143},
                                                        {"$LOGIN_BONUS_MAIL_CONTENT", 700143},
                                                        {"$EVENT_MAIL_TITLE", 368},
                                                        {"$FRIEND_POINT_MAIL_TITLE", 700021},
                                                        {"$FRIEND_POINT_MAIL_CONTENT", 700023},
                                                        {"$FRIEND_HELP_POINT_MAIL_TITLE", 700022},
                                                        {"$FRIEND_HELP_POINT_MAIL_CONTENT", 700023},
                                                        {"$FRIEND_RAID_FINISH_DESC", 700083},
                                                        {"$CLAN_RAID_FINISH_DESC", 700155},
                                                        {"$ARENA_BOX_OPEN", 3210},
                                                        {"$MONTHLY_GEM_BONUS_MAIL_TITLE", 105268},
                                                        {"$MONTHLY_GEM_BONUS_PREMIUM_MAIL_TITLE", 105269},
                                                        {"$FIRST_BUY_TITLE", 700308},
                                                        {"$FIRST_BUY_CONTEXT", 700309},
                                                        {"$BUY_RANGE_TITLE", 3429},
                                                        {"$CLAN_SEASON_REWARD", 3368},
                                                        {"$CLAN_WAR_WIN_REWARD", 3369},
                                                        {"$CLAN_WAR_LOSE_REWARD", 3370},
                                                        {"$CLAN_WAR_DRAW_REWARD", 3371}};

// A chapter is known only by its position, so entries must stay in order and new ones go at the
// end. The distance between ids varies, and so they are listed instead of computed: steps of 6
// from 70000 would give 70018 at index 3, where the id is 70024.
const std::vector<int> CHAPTER_NAMES{70000, 70006, 70012, 70024, 70033, 70042, 70051, 70060, 70069};

// The ids have gaps: 600010, 600017, 600022 and 600023 are absent. Choose a tip by its index in
// this list and not by a number within the range; index 10, for example, holds 600011. A new tip
// can be added anywhere without touching the others' ids.
const std::vector<int> LOADINGTIPS{600000, 600001, 600002, 600003, 600004, 600005, 600006, 600007, 600008,
                                   600009, 600011, 600012, 600013, 600014, 600015, 600016, 600018, 600019,
                                   600020, 600021, 600024, 600025, 600026, 600027, 600028};

// The ids run from 3106 to 3118 in the order of the rows, but each is tied to its enumerator by
// name. Reordering the enum therefore leaves every tip with its own text.
const IdMap<DefeatedTip> DEFEAT_TIP_NAMES{{DefeatedTip::JOIN_BATTLE_SOUL, 3106},
                                          {DefeatedTip::UPGRADE_SOUL, 3107},
                                          {DefeatedTip::WEAR_RUNE, 3108},
                                          {DefeatedTip::WEAR_EQUIP, 3109},
                                          {DefeatedTip::ENCHANT_SOUL_SKILL, 3110},
                                          {DefeatedTip::ENCHANT_EQUIP, 3111},
                                          {DefeatedTip::USE_FRIEND, 3112},
                                          {DefeatedTip::LEVELUP_SOUL, 3113},
                                          {DefeatedTip::FREE_SUMMON_RUNE_SOUL, 3114},
                                          {DefeatedTip::GET_NEW_SOUL, 3115},
                                          {DefeatedTip::GET_NEW_RUNE, 3116},
                                          {DefeatedTip::GET_EXP_TOKEN, 3117},
                                          {DefeatedTip::GET_PACKAGE, 3118}};

// `ConditionText` casts a condition's first value to this key and looks it up with `at`, so an
// element used in game data needs a row here. The element resistances in `ITEM_PROPERTY_NAMES` run
// in another order, with water last instead of first, so an offset from 465 doesn't carry over to
// them.
const IdMap<ElementalType> ELEMENTAL_NAMES{
    {ElementalType::Water, 465}, {ElementalType::Fire, 466}, {ElementalType::Leaf, 467}, {ElementalType::Earth, 468}};

// `ConditionText` reads this table for conditions that name a class, again with the first value as
// the key. The class resistances, 64 to 69, and class bonuses, 70 to 75, in `ITEM_PROPERTY_NAMES`
// follow the same order from Knight to Priest, but have strings of their own.
const IdMap<CharacterType> CLASS_NAMES{{CharacterType::Knight, 21}, {CharacterType::Assassin, 22},
                                       {CharacterType::Archer, 23}, {CharacterType::Wizard, 24},
                                       {CharacterType::Shaman, 25}, {CharacterType::Priest, 26}};

// Normal stands apart at 356, while Rare to Legend run from 900 to 903. Counting down from Rare
// would give 899, so the grade has to be looked up and not added to a base id.
const IdMap<ItemGradeType> ITEM_GRADE_NAMES{{ItemGradeType::Normal, 356},
                                            {ItemGradeType::Rare, 900},
                                            {ItemGradeType::Unique, 901},
                                            {ItemGradeType::Epic, 902},
                                            {ItemGradeType::Legend, 903}};

// Iron lies outside the run: Bronze to Diamond are 527 to 531, but Iron is 1856 and not 526. A
// tier's id says nothing about its rank, so tiers must be compared by the enum and not by the id.
const IdMap<ArenaTierGradeType> TIER_GRADE_NAMES{
    {ArenaTierGradeType::Iron, 1856}, {ArenaTierGradeType::Bronze, 527},   {ArenaTierGradeType::Silver, 528},
    {ArenaTierGradeType::Gold, 529},  {ArenaTierGradeType::Platinum, 530}, {ArenaTierGradeType::Diamond, 531}};

// The four ids are consecutive, 29 to 32, from Easy to Hell. Going through the key still matters,
// since neighbouring numbers belong to other texts: 26, just below, is the Priest class.
const IdMap<StageDifficulty> STAGE_DIFFICULTIES{{StageDifficulty::Easy, 29},
                                                {StageDifficulty::Normal, 30},
                                                {StageDifficulty::Hard, 31},
                                                {StageDifficulty::Hell, 32}};

// The rows start with Monday at 682 and end with Sunday at 688. As the days are matched by name,
// the result doesn't depend on which day the enum counts from.
const IdMap<DayOfWeek> DAY_OF_WEEK{{DayOfWeek::Monday, 682},   {DayOfWeek::Tuesday, 683}, {DayOfWeek::Wednesday, 684},
                                   {DayOfWeek::Thursday, 685}, {DayOfWeek::Friday, 686},  {DayOfWeek::Saturday, 687},
                                   {DayOfWeek::Sunday, 688}};

// None has a real string, 650012, instead of -1, so it can be shown like the others. Hp, attack
// speed, critical, hit rate and both attacks use the same ids as in `ITEM_PROPERTY_NAMES`. The
// defences and dodge don't: physical defence is 171 here and 278 there, dodge 174 here and 280
// there. Editing one of these texts may therefore change one table's wording or both.
const IdMap<SoulStatusType> SOUL_STATUS_NAMES{
    {SoulStatusType::None, 650012},  {SoulStatusType::PhysicalAttack, 879},  {SoulStatusType::MagicalAttack, 880},
    {SoulStatusType::Hp, 40},        {SoulStatusType::PhysicalDefence, 171}, {SoulStatusType::MagicalDefence, 172},
    {SoulStatusType::HitRate, 173},  {SoulStatusType::Dodge, 174},           {SoulStatusType::AttackSpeed, 44},
    {SoulStatusType::Critical, 615}, {SoulStatusType::DefencePenerate, 1510}};

// Many properties share a string. A flat bonus and its percentage usually have one name, such as
// 40 for both Hp and HpPercent, so the text alone doesn't tell how the value is to be read, and an
// id can't be turned back into a property. Some `T4_` properties reuse the plain property's id, as
// `T4_AttackSpeed` does with 44, while others have their own: critical damage is 616, but 3390 in
// its `T4_` form. Check each row before assuming that the two match.
const IdMap<ItemPropertyType> ITEM_PROPERTY_NAMES{{ItemPropertyType::None, 650012},
                                                  {ItemPropertyType::Hp, 40},
                                                  {ItemPropertyType::HpPercent, 40},
                                                  {ItemPropertyType::AttackSpeed, 44},
                                                  {ItemPropertyType::AttackBonus, 879},
                                                  {ItemPropertyType::AttackBonusPercent, 879},
                                                  {ItemPropertyType::MagicBonus, 880},
                                                  {ItemPropertyType::MagicBonusPercent, 880},
                                                  {ItemPropertyType::PhysicalDefenceBonus, 278},
                                                  {ItemPropertyType::PhysicalDefenceBonusPercent, 278},
                                                  {ItemPropertyType::MagicDefBonus, 279},
                                                  {ItemPropertyType::MagicDefBonusPercent, 279},
                                                  {ItemPropertyType::Dodge, 280},
                                                  {ItemPropertyType::Critical, 615},
                                                  {ItemPropertyType::CriticalPercent, 615},
                                                  {ItemPropertyType::PenetratePercent, 904},
                                                  {ItemPropertyType::PenetrateDefBonusPercent, 904},
                                                  {ItemPropertyType::PenetrateDamagePercent, 3244},
                                                  {ItemPropertyType::CoolTimeReduction, 371},
                                                  {ItemPropertyType::ResistKnight, 64},
                                                  {ItemPropertyType::ResistAssassin, 65},
                                                  {ItemPropertyType::ResistArcher, 66},
                                                  {ItemPropertyType::ResistWizard, 67},
                                                  {ItemPropertyType::ResistShaman, 68},
                                                  {ItemPropertyType::ResistPriest, 69},
                                                  {ItemPropertyType::StrongToKnight, 70},
                                                  {ItemPropertyType::StrongToAssassin, 71},
                                                  {ItemPropertyType::StrongToArcher, 72},
                                                  {ItemPropertyType::StrongToWizard, 73},
                                                  {ItemPropertyType::StrongToShaman, 74},
                                                  {ItemPropertyType::StrongToPriest, 75},
                                                  {ItemPropertyType::ResistFire, 76},
                                                  {ItemPropertyType::ResistLeaf, 77},
                                                  {ItemPropertyType::ResistEarth, 78},
                                                  {ItemPropertyType::ResistWater, 79},
                                                  {ItemPropertyType::ExpDoubleBonus, 905},
                                                  {ItemPropertyType::GoldDoubleBonus, 906},
                                                  {ItemPropertyType::ItemDropBonus, 907},
                                                  {ItemPropertyType::CardDropBonus, 908},
                                                  {ItemPropertyType::CriticalDamagePercent, 616},
                                                  {ItemPropertyType::HitRatePercent, 173},
                                                  {ItemPropertyType::RecoveryPercent, 911},
                                                  {ItemPropertyType::StrongToWater, 912},
                                                  {ItemPropertyType::StrongToFire, 913},
                                                  {ItemPropertyType::StrongToTree, 914},
                                                  {ItemPropertyType::StrongToEarth, 915},
                                                  {ItemPropertyType::BossAttackBonus, 884},
                                                  {ItemPropertyType::MonsterAttackBonus, 885},
                                                  {ItemPropertyType::CC_HitRate, 886},
                                                  {ItemPropertyType::CC_Resist, 887},
                                                  {ItemPropertyType::Dot_HitRate, 909},
                                                  {ItemPropertyType::Dot_Resist, 910},
                                                  {ItemPropertyType::DotHealPercent, 3224},
                                                  {ItemPropertyType::RaidBossAttackBonus, 3294},
                                                  {ItemPropertyType::AbsFinalDamageModifier, 885},
                                                  {ItemPropertyType::PctFinalDamageMultiplier, 886},
                                                  {ItemPropertyType::AbsFinalDamageReduceModifier, 887},
                                                  {ItemPropertyType::PctFinalDamageReduceMultiplier, 909},
                                                  {ItemPropertyType::CriticalDamagePercentReduce, 910},
                                                  {ItemPropertyType::PctFinalHpModifier, 910},
                                                  {ItemPropertyType::PenetrateDefReducePercent, 910},
                                                  {ItemPropertyType::PvpHpPercent, 3099},
                                                  {ItemPropertyType::PvpAttackBonusPercent, 3102},
                                                  {ItemPropertyType::PvpMagicBonusPercent, 3103},
                                                  {ItemPropertyType::PvpPhysicalDefBonusPercent, 3100},
                                                  {ItemPropertyType::PvpMagicDefBonusPercent, 3101},
                                                  {ItemPropertyType::T4_HpBonusPercent, 40},
                                                  {ItemPropertyType::T4_DotResist, 910},
                                                  {ItemPropertyType::T4_CriticalPercent, 615},
                                                  {ItemPropertyType::T4_AttackSpeed, 44},
                                                  {ItemPropertyType::T4_PenetratePercent, 904},
                                                  {ItemPropertyType::T4_HitratePercent, 173},
                                                  {ItemPropertyType::T4_MagicBonusPercent, 880},
                                                  {ItemPropertyType::T4_MagicDefenceBonusPercent, 279},
                                                  {ItemPropertyType::T4_DotHitrate, 909},
                                                  {ItemPropertyType::T4_CCHitrate, 886},
                                                  {ItemPropertyType::T4_RecoveryPercent, 911},
                                                  {ItemPropertyType::T4_PhysicalDefenceBonusPercent, 278},
                                                  {ItemPropertyType::T4_DefContrastHP, 3386},
                                                  {ItemPropertyType::T4_RecoveryHpDamage, 3454},
                                                  {ItemPropertyType::T4_Reflection, 3387},
                                                  {ItemPropertyType::T4_CooltimeReduce, 371},
                                                  {ItemPropertyType::T4_SkillDmg, 3388},
                                                  {ItemPropertyType::T4_DmgContrastHP, 3389},
                                                  {ItemPropertyType::T4_CriticalDamagePercent, 3390},
                                                  {ItemPropertyType::T4_RecoveryDebuff, 3391},
                                                  {ItemPropertyType::T4_PenetrateDmg, 3392},
                                                  {ItemPropertyType::T4_CCResist, 887},
                                                  {ItemPropertyType::T4_ReduceCritical, 3393},
                                                  {ItemPropertyType::T4_ReducePenetrate, 3394}};

// Cash, MagicPower, AdReward and FreeTicket are present with -1, so finding a row doesn't mean
// that there is a name. Test for a negative id before asking for the text; `LocalizedText`
// likewise takes an id below 0 to mean no string. Free does have a text of its own, 606.
const IdMap<StorePaymentType> STORE_PAYMENT_NAMES{{StorePaymentType::Gold, 119},
                                                  {StorePaymentType::Gem, 120},
                                                  {StorePaymentType::Free, 606},
                                                  {StorePaymentType::ArenaPoint, 770},
                                                  {StorePaymentType::Mileage, 787},
                                                  {StorePaymentType::ColosseumPoint, 771},
                                                  {StorePaymentType::FriendRaidPoint, 1884},
                                                  {StorePaymentType::FriendPoint, 1886},
                                                  {StorePaymentType::ClanPoint, 570},
                                                  {StorePaymentType::Cash, -1},
                                                  {StorePaymentType::MagicPower, -1},
                                                  {StorePaymentType::AdReward, -1},
                                                  {StorePaymentType::FreeTicket, -1}};

// Names the areas of the store, which are not the currencies of `STORE_PAYMENT_NAMES` even where
// the words match. Mileage is 786 here and 787 there, and gold has no string here but 119 there;
// friend points are 1886 in both. Areas with -1 are known but have no name, so the sign of the id
// has to be tested here too.
const IdMap<StoreDisplayAreaType> STORE_DISPLAY_NAMES{
    {StoreDisplayAreaType::NONE, -1},          {StoreDisplayAreaType::GEM, 105266},
    {StoreDisplayAreaType::PACKAGE, 582},      {StoreDisplayAreaType::ARENAPOINT, 200032},
    {StoreDisplayAreaType::MILEAGE, 786},      {StoreDisplayAreaType::COLOSSEUMPOINT, 3314},
    {StoreDisplayAreaType::INSTANCE, 830},     {StoreDisplayAreaType::FRIENDRAIDPOINT, 1913},
    {StoreDisplayAreaType::COUNSUMABLE, 3315}, {StoreDisplayAreaType::FRIENDPOINT, 1886},
    {StoreDisplayAreaType::CLANPOINT, 1987},   {StoreDisplayAreaType::DAILY, 105261},
    {StoreDisplayAreaType::WEEKLY, 105262},    {StoreDisplayAreaType::MONTHLY, 105263},
    {StoreDisplayAreaType::SUBSCRIPTION, 605}, {StoreDisplayAreaType::CARD, -1},
    {StoreDisplayAreaType::TICKET, -1},        {StoreDisplayAreaType::BUSTER, -1},
    {StoreDisplayAreaType::EXCHANGE, -1},      {StoreDisplayAreaType::SUMMON, -1},
    {StoreDisplayAreaType::GOLD, -1},          {StoreDisplayAreaType::Unknown, -1}};

// Has the same keys as `EVENT_COUNT_DICT`, so an event added here needs a row there as well if its
// count is to be shown.
const IdMap<std::string> EVENT_NAME_DICT{{"ARENA", 105173}, {"TOWER", 105174}};

// Pairs with `EVENT_NAME_DICT`: for "ARENA" the name is 105173 and the count text 105175. The keys
// are upper-case texts and not enum values, so a misspelt one isn't caught when compiling.
const IdMap<std::string> EVENT_COUNT_DICT{{"ARENA", 105175}, {"TOWER", 105176}};

// The keys are digits held as text, so a team number must be converted first: 1 becomes "1" and
// gives 700009. Numbering starts at 1, and "0" has no row.
const IdMap<std::string> TEAM_NAME_TEXT{{"1", 700009}, {"2", 700010}, {"3", 700011}, {"4", 700012}, {"5", 700013}};

// Covers 1 to 7 without a formula: the ids rise by 2 from 105133 to 105137, then go from 100091 to
// 100093 one at a time, and 7 gives 100199 instead of 100094.
const IdMap<int> ITEM_RUNE_SELECT_SUMMON_NAMES{{1, 105133}, {2, 105135}, {3, 105137}, {4, 100091},
                                               {5, 100092}, {6, 100093}, {7, 100199}};

// Entries are known by position, from 700242 at index 0 to 700247 at index 5. Reordering them
// changes which text an index gives.
const std::vector<int> MECRO_TEXT_LIST{700242, 700243, 700244, 700245, 700246, 700247};

// Written from 6 down to 1, which doesn't affect a lookup by key. From 6 to 2 the id equals 700209
// minus the key, so 6 gives 700203 and 2 gives 700207, but 1 breaks the pattern with 700252
// instead of 700208.
const IdMap<int> STAR{{6, 700203}, {5, 700204}, {4, 700205}, {3, 700206}, {2, 700207}, {1, 700252}};

// UNO, which `ParseCountry` returns for a name it can't match, has a row, so an unrecognised
// country still has a text. It shares 700267 with WOR, and the two can't be told apart by their
// text. The rows aren't sorted by id, and ids for similar places may lie far apart, as 300086 for
// CHN and 300886 for TWN do. A country added to the enum needs a row here before its name can be
// found.
const IdMap<SupportedCountry> COUNTRY_NAMES{
    {SupportedCountry::AUS, 300061}, {SupportedCountry::BRA, 300055}, {SupportedCountry::CHE, 300041},
    {SupportedCountry::CHN, 300086}, {SupportedCountry::CZE, 300056}, {SupportedCountry::DEU, 300049},
    {SupportedCountry::DNK, 300045}, {SupportedCountry::ESP, 300034}, {SupportedCountry::FRA, 300033},
    {SupportedCountry::GBR, 300044}, {SupportedCountry::ITA, 300039}, {SupportedCountry::JPN, 300081},
    {SupportedCountry::KOR, 300082}, {SupportedCountry::MEX, 300052}, {SupportedCountry::MYS, 300060},
    {SupportedCountry::PHL, 300063}, {SupportedCountry::RUS, 300007}, {SupportedCountry::SAU, 700266},
    {SupportedCountry::SWE, 300046}, {SupportedCountry::TUR, 300090}, {SupportedCountry::TWN, 300886},
    {SupportedCountry::UNO, 700267}, {SupportedCountry::USA, 300001}, {SupportedCountry::VNM, 300084},
    {SupportedCountry::THA, 300066}, {SupportedCountry::IDN, 300062}, {SupportedCountry::WOR, 700267}};

// Uses the keys of `CONTENTSLOCK_DAILY` but in another row order: Piece comes first there and last
// here, with 3220 outside the run of 3126 and 3127. Match the two tables by key and not by
// position.
const IdMap<DailyDungeonType> DAILYDUNGEON_NAMES{
    {DailyDungeonType::Class, 3126}, {DailyDungeonType::Attribute, 3127}, {DailyDungeonType::Piece, 3220}};
} // namespace StringConstants
