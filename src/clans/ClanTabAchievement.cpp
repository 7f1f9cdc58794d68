/*
 * Registers ClanTabAchievement as a component whose description is ClanTabBase's alone.
 */
#include "clans/ClanTabAchievement.h"

REGISTER_COMPONENT(ClanTabAchievement);

void ClanTabAchievement::Describe(Members<ClanTabAchievement>& m)
{
    m.Base<ClanTabBase>();
}
