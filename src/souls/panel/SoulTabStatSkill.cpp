#include "engine/runtime/Unfinished.h"
#include "souls/panel/SoulPageTabs.h"

REGISTER_COMPONENT(SoulTabStat);
REGISTER_COMPONENT(SoulTabSkill);

void SoulTabStat::Describe(Members<SoulTabStat>& m)
{
    m.Base<SoulTabBase>();
}

void SoulTabStat::Open(Shared<BaseSoulData> soul)
{
    SoulTabBase::Open(std::move(soul));
    Unfinished("soul stat page");
}

void SoulTabSkill::Describe(Members<SoulTabSkill>& m)
{
    m.Base<SoulTabBase>();
}

void SoulTabSkill::Open(Shared<BaseSoulData> soul)
{
    SoulTabBase::Open(std::move(soul));
    Unfinished("soul skill page");
}
