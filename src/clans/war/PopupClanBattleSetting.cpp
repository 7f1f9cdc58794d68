#include "clans/war/PopupClanBattleSetting.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/war/OlderClanBattle.h"
#include "clans/war/PrepareClanBattleDialog.h"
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

REGISTER_COMPONENT(PopupClanBattleSetting);

void PopupClanBattleSetting::Describe(Members<PopupClanBattleSetting>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSelector)).Action(NAMED(OnClickBattle)).Action(NAMED(Close));
}

WindowResult<> PopupClanBattleSetting::Open()
{
    const WindowResult<> result = OpenWindow();
    mSelector->Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR);
    return result;
}

void PopupClanBattleSetting::OnClickBattle()
{
    Start(CoMatch());
}

Routine PopupClanBattleSetting::CoMatch()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarMatchRequest{.LimitTime = mSelector->Hours()});
    co_await sent;
    if (sent.IsSucceeded())
        Close();
}
