/*
 * Shared helpers for the raid windows: one gives direct access to the player's data, the others
 * fill localized string table formats with a boss's level and name or with a point count.
 */
#include "raids/RaidParts.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/rules/ArenaGrades.h"

namespace RaidParts
{
UserData& User()
{
    // The user data must exist before this is called, since it is dereferenced unchecked.
    return *DataManager::UserData();
}

std::string BossTitle(const ProtoData::RaidProto& boss)
{
    const auto monster = boss.MonsterProto();
    // The level fills the first slot and the name the second; a boss without a monster record
    // keeps its level with an empty name.
    return DescriptionStringHelper::GetRegexStringFormat(
        {ToText(boss.Level), monster ? StringTable::GetString(monster->iName) : std::string()}, kTextBossTitle);
}

std::string PointText(int points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}
} // namespace RaidParts
