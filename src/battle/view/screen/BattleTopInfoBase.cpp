#include "battle/view/screen/BattleTopInfoBase.h"

#include "battle/model/BattleGroup.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(BattleTopInfoTestMode);
REGISTER_COMPONENT(BattleTopInfoDefence);

namespace
{
constexpr float kTimeLimit = 300;
} // namespace

void BattleTopInfoBase::Describe(Members<BattleTopInfoBase>& m)
{
    m.Field(NAMED(mBattleTimeText));
}

void BattleTopInfoBase::Setup(Shared<BattleGroup> group)
{
    mBattleGroup = std::move(group);
    Owner().SetActive(true);
    BattleTopInfoBase::Refresh();
}

void BattleTopInfoBase::Refresh()
{
    const float elapsed = mBattleGroup->BattleTime;
    const float seconds = CountsDown() ? std::max(0.f, kTimeLimit - elapsed) : elapsed;
    mBattleTimeText->SetText(ToText(TimeSpan::FromSeconds(seconds), "mm\\:ss"));
}

void BattleTopInfoBase::OnUpdate()
{
    if (mBattleGroup)
        Refresh();
}
