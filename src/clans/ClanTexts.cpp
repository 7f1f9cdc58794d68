/*
 * Turns two clan join conditions into display form: arena tier as finished text, joining way as a
 * string id.
 */
#include "clans/ClanTexts.h"
#include "clans/ClanParts.h"

#include "core/text/StringConstants.h"
#include "engine/ui/Label.h"
#include "ui/rules/ClanRules.h"

namespace ClanTexts
{
std::string ArenaTier(Enumerations::ClanConditionArenaTier tier)
{
    Label shown;
    // The grade helper is given one less than the tier: tier 3 goes in as 2.
    const auto before = static_cast<Enumerations::ClanConditionArenaTier>(static_cast<int>(tier) - 1);
    InterfaceUtility::SetClanConditionArenaGrade(before, shown);
    return shown.Text();
}

int JoinWay(int way)
{
    switch (static_cast<Enumerations::ClanConditionJoinWay>(way))
    {
    case Enumerations::ClanConditionJoinWay::Auto: return StringConstants::CLAN_CREATE_CONDITION_AUTO;
    case Enumerations::ClanConditionJoinWay::Approve: return StringConstants::CLAN_CREATE_CONDITION_APPROVE;
    }
    // A value that is neither way yields 0.
    return 0;
}
} // namespace ClanTexts
