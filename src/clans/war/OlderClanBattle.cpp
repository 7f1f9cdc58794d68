#include "clans/war/OlderClanBattle.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/window/LoadingBase.h"
#include <charconv>

void ClanBattleInfo::MoveToMainContents()
{
    MainWindowLinker::Goto(Enumerations::MainPanelType::ClanBattle);
}

int ClanBattleHours::Clamp(int hours)
{
    return std::clamp(hours, CLANBATTLE_MIN_TIME_HOUR, CLANBATTLE_MAX_TIME_HOUR);
}

int ClanBattleHours::Parse(std::string_view text)
{
    int hours = CLANBATTLE_MIN_TIME_HOUR;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? CLANBATTLE_MIN_TIME_HOUR : CLANBATTLE_MAX_TIME_HOUR;
    return error == std::errc() && end == text.data() + text.size() ? Clamp(hours) : CLANBATTLE_MIN_TIME_HOUR;
}
