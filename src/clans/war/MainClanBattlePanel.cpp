#include "clans/war/MainClanBattlePanel.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/war/DoingClanBattleDialog.h"
#include "clans/war/PopupClanBattleSetting.h"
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

REGISTER_COMPONENT(MainClanBattlePanel);

Ref<MainClanBattlePanel> MainWindowLinker::MainClanBattlePanel()
{
    return LoadedScreen<::MainClanBattlePanel>(BundleNames::ContentsClan, "MainClanBattlePanel");
}

void MainClanBattlePanel::Describe(Members<MainClanBattlePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialog)).Field(NAMED(mText_RemainTime)).Field(NAMED(mSetting));
    m.Action(NAMED(OnBackButton));
}

std::string MainClanBattlePanel::RemainText(TimeSpan left)
{
    if (left < TimeSpan())
        left = TimeSpan();
    return Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

WindowResult<> MainClanBattlePanel::Open(const NetworkMessages::ClanWarInfoResponse& info)
{
    const WindowResult<> result = OpenWindow();
    mEndTime = info.WarLimitTime;
    mRunning = true;
    mDialog->Open(info);
    OnUpdate();
    return result;
}

void MainClanBattlePanel::OnUpdate()
{
    if (mRunning)
        mText_RemainTime->SetText(RemainText(mEndTime - DateTime::UtcNow()));
}
