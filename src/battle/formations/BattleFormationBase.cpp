#include "battle/formations/BattleFormationBase.h"

REGISTER_COMPONENT(BattleFormationElement);

void BattleFormationElement::Describe(Members<BattleFormationElement>& m)
{
    m.Base<Component>().Optional(NAMED(MonsterIndex)).Optional(NAMED(Grade));
    m.Optional(NAMED(Delay)).Optional(NAMED(DelayTime));
}
