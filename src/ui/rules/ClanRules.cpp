/*
 * Steps a clan's joining conditions round their choices, naming the new one in a label, and tells
 * whether an account leads the player's clan. The arena condition has its own numbering, so
 * `ClanArenaConditionChangeArenaGrade` translates it to a real grade before the arena rules supply
 * the tier and level for the name.
 */
#include "ui/rules/ClanRules.h"

#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "ui/rules/ArenaGrades.h"

using namespace Enumerations;

namespace InterfaceUtility
{
namespace
{
std::string NameOf(ClanConditionArenaTier condition)
{
    // `All` must be caught first: it translates to iron, as an unknown condition does, and would
    // get the empty name below.
    if (condition == ClanConditionArenaTier::All)
        return StringTable::GetString(StringConstants::CLAN_SORT_ALL);
    const int grade = static_cast<int>(ClanArenaConditionChangeArenaGrade(condition));
    if (grade == 0)
        return {};
    return StringTable::GetString(StringConstants::TIER_GRADE_NAMES.at(GetArenaGrade(grade))) +
           ToText(GetArenaGradeLevel(grade));
}
} // namespace

ClanConditionArenaTier SetClanConditionArenaGrade(ClanConditionArenaTier currentTier, Label& text)
{
    // The last choice wraps round to `All`; the others go up by one, which also takes -1 to `All`.
    const auto next = currentTier == ClanConditionArenaTier::Platinum03
                          ? ClanConditionArenaTier::All
                          : static_cast<ClanConditionArenaTier>(static_cast<int>(currentTier) + 1);
    text.SetText(NameOf(next));
    return next;
}

ClanConditionJoinWay SetClanConditionJoinWay(ClanConditionJoinWay currentWay, Label& text)
{
    const bool toAuto = currentWay == ClanConditionJoinWay::Approve;
    text.SetTextId(toAuto ? StringConstants::CLAN_CREATE_CONDITION_AUTO
                          : StringConstants::CLAN_CREATE_CONDITION_APPROVE);
    return toAuto ? ClanConditionJoinWay::Auto : ClanConditionJoinWay::Approve;
}

ArenaRealTierGrade ClanArenaConditionChangeArenaGrade(ClanConditionArenaTier tier)
{
    using enum ArenaRealTierGrade;
    constexpr std::array kGrades = {Iron,   Bronze03,   Silver03,   Gold01,    Gold02,
                                    Gold03, Platinum01, Platinum02, Platinum03};
    // As an unsigned index -1 becomes huge, so one comparison turns away both ends. The table must
    // follow the order of the condition's values: 3 gives `Gold01`.
    const auto index = static_cast<size_t>(tier);
    return index < kGrades.size() ? kGrades[index] : Iron;
}

bool IsClanMaster(uint64_t accountId)
{
    // Ask only while the player has a clan, since `MyClan` is dereferenced here.
    return accountId == DataManager::UserData()->MyClan->MasterID;
}

bool IsClanSubMaster(uint64_t accountId)
{
    const ClanInfo& clan = *DataManager::UserData()->MyClan;
    return accountId == clan.SubMasterID_1 || accountId == clan.SubMasterID_2;
}
} // namespace InterfaceUtility
