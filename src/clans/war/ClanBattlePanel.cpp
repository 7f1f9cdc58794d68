/*
 * Registers the panel and binds its dialog, its remaining time label and its back button action;
 * it adds no other behaviour.
 */
#include "clans/war/ClanBattlePanel.h"

#include "clans/war/DoingClanBattleDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include <charconv>

REGISTER_COMPONENT(ClanBattlePanel);

void ClanBattlePanel::Describe(Members<ClanBattlePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialog)).Field(NAMED(mText_RemainTime)).Action(NAMED(OnBackButton));
}
