/*
 * Runs the clan battle window: it passes the server's answer to the dialog and counts down to the
 * war's end time.
 */
#include "clans/war/MainClanBattlePanel.h"

#include "clans/war/DoingClanBattleDialog.h"
#include "clans/war/PopupClanBattleSetting.h"
#include "core/assets/BundleNames.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include <charconv>

REGISTER_COMPONENT(MainClanBattlePanel);

void MainClanBattlePanel::Describe(Members<MainClanBattlePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialog)).Field(NAMED(mText_RemainTime)).Field(NAMED(mSetting));
    m.Action(NAMED(OnBackButton));
}

// Whole days go into the hours, so 1 day, 2 hours, 3 minutes and 5 seconds give "26:03:05". A time
// already past gives "00:00:00".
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
    // Draws the countdown at once; the end time and the running flag must be set before this.
    OnUpdate();
    return result;
}

void MainClanBattlePanel::OnUpdate()
{
    // Until the first Open there is no end time to count to.
    if (mRunning)
        mText_RemainTime->SetText(RemainText(mEndTime - DateTime::UtcNow()));
}
