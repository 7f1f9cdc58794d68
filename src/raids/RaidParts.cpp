#include "raids/RaidParts.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

namespace RaidParts
{
UserData& User()
{
    return *DataManager::UserData();
}

std::string BossTitle(const ProtoData::RaidProto& boss)
{
    const auto monster = boss.MonsterProto();
    return DescriptionStringHelper::GetRegexStringFormat(
        {ToText(boss.Level), monster ? StringTable::GetString(monster->iName) : std::string()}, kTextBossTitle);
}

std::string PointText(int points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}
} // namespace RaidParts
