/*
 * Holds the hour selector and a dialog that asks for a clan battle with it. The plus, minus, min,
 * max and typed inputs all end in ClanBattleTimeSelector::Set, the one place that changes the
 * stored hours, so CoMatch reads a value that is already within the bounds.
 */
#include "clans/war/PrepareClanBattleDialog.h"

#include "clans/war/OlderClanBattleParts.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include <charconv>

REGISTER_COMPONENT(ClanBattleTimeSelector);
REGISTER_COMPONENT(PrepareClanBattleDialog);

using OptionalParts::Show;
using namespace OlderClanBattleParts;

namespace
{
bool MayAskForAMatch()
{
    const uint64_t me = User().ID;
    return InterfaceUtility::IsClanMaster(me) || InterfaceUtility::IsClanSubMaster(me);
}
} // namespace

void ClanBattleTimeSelector::Describe(Members<ClanBattleTimeSelector>& m)
{
    m.Base<Component>().Field(NAMED(mInput_Count));
    m.Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickMin)).Action(NAMED(OnClickMax));
    m.Action(NAMED(OnEndEditCount));
}

void ClanBattleTimeSelector::Set(int hours)
{
    // From 2 hours, plus asks for 3 and gets 2 back; rewriting the field then shows the hours that
    // will really be sent.
    mTimeCount = ClanBattleHours::Clamp(hours);
    mInput_Count->SetTextSilently(ToText(mTimeCount));
}

void PrepareClanBattleDialog::Describe(Members<PrepareClanBattleDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mSelector)).Field(NAMED(mObj_Controls)).Action(NAMED(OnClickBattle));
}

void PrepareClanBattleDialog::Open()
{
    SetActiveCanvas(true);
    // The rank is read on each Open, so a change of rank shows the next time the dialog opens.
    Show(mObj_Controls, MayAskForAMatch());
    mSelector->Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR);
}

void PrepareClanBattleDialog::OnClickBattle()
{
    Start(CoMatch());
}

Routine PrepareClanBattleDialog::CoMatch()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarMatchRequest{.LimitTime = mSelector->Hours()});
    co_await sent;
    // Only an accepted request closes the dialog.
    if (sent.IsSucceeded())
        Close();
}
