#include "battle/view/screen/BattleTopInfoRaid.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/screen/BarFill.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/RaidData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(RaidSkillSlot);
REGISTER_COMPONENT(BattleRaidSkillTimeBar);
REGISTER_COMPONENT(BattleTopInfoRaid);

namespace
{
OrderedMap<int, std::shared_ptr<Sprite>> LoadSkillIcons(const BattleControllerBase& boss)
{
    OrderedMap<int, std::shared_ptr<Sprite>> icons;
    for (const auto& skill : boss.Skills)
        icons[skill->ID] = BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Icon_Skill, skill->sSkillIcon);
    return icons;
}
} // namespace

void RaidSkillSlot::Describe(Members<RaidSkillSlot>& m)
{
    m.Field(NAMED(mSkillImage));
}

UiRect& RaidSkillSlot::Rect() const
{
    return *Get<UiRect>();
}

void RaidSkillSlot::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite != mSkillImage->GetSprite())
        mSkillImage->SetSprite(std::move(sprite));
}

void BattleRaidSkillTimeBar::Setup(const BattleControllerBase& boss)
{
    mSkillSpriteDic = LoadSkillIcons(boss);
}

void BattleTopInfoRaid::Describe(Members<BattleTopInfoRaid>& m)
{
    m.Base<BattleTopInfoBase>().Field(NAMED(mEnemyFillImage)).Field(NAMED(mEnemyFaceIcon)).Field(NAMED(mEnemyHpText));
    m.Field(NAMED(mBattleEffectIcons)).Field(NAMED(mSkillBarRoot)).Field(NAMED(mSkillSlots));
}

void BattleTopInfoRaid::Setup(Shared<BattleGroup> group)
{
    BattleTopInfoBase::Setup(std::move(group));
    const std::string face = NextBattle::As<RaidBattleInfo>()->CurrentRaidData->Proto()->IconSprite();
    InterfaceExtensionMethods::LoadImage(*mEnemyFaceIcon, BundleNames::Raid, face);

    const BattleGroup::Group& enemies = mBattleGroup->GetGroup(false);
    mBossController = enemies.Controllers.empty() ? enemies.DelayedControllers.at(0) : enemies.Controllers.front();
    mSkillIconDic = LoadSkillIcons(*mBossController);
    mBossController->OnEffectAdd.Subscribe(this, &BattleTopInfoRaid::OnEffectAdd);
    mBossController->OnEffectRemove.Subscribe(this, &BattleTopInfoRaid::OnEffectRemove);
    UpdateHp();
}

void BattleTopInfoRaid::Refresh()
{
    BattleTopInfoBase::Refresh();
    UpdateHp();
}

void BattleTopInfoRaid::UpdateHp()
{
    mEnemyFillImage->SetFillAmount(BarFill::Share(mBossController->CurrentHp, mBossController->MaxHp));
    mEnemyHpText->SetText(InterfaceUtility::FormatCurrency(static_cast<int64_t>(mBossController->CurrentHp)));
    UpdateSkillIcons();
}

void BattleTopInfoRaid::UpdateSkillIcons()
{
    // The share of the cooldown that is still to run, and the skill's id.
    std::vector<std::pair<float, int>> recharging;
    for (const auto& skill : mBossController->Skills)
    {
        if (const auto cooldown = mBossController->Cooldowns.TryGetCooldown(skill->ID))
            recharging.emplace_back(BarFill::CooldownLeft(*cooldown, mBattleGroup->BattleTime), skill->ID);
    }
    std::ranges::stable_sort(recharging, {}, &std::pair<float, int>::first);

    for (size_t index = 0; index < mSkillSlots.size(); ++index)
    {
        RaidSkillSlot& slot = *mSkillSlots[index];
        slot.Owner().SetActive(index < recharging.size());
        if (index >= recharging.size())
            continue;
        const auto [shareLeft, skillId] = recharging[index];
        slot.SetSprite(mSkillIconDic[skillId]);
        slot.Rect().SetAnchoredPosition({0, -shareLeft * mSkillBarRoot->Height()});
    }
}

void BattleTopInfoRaid::OnEffectAdd(BattleControllerBase&, const Shared<ProtoData::BattleEffectProto>& effect)
{
    mBattleEffects.push_back(effect);
    RefreshEffectIcons();
}

void BattleTopInfoRaid::OnEffectRemove(BattleControllerBase&, const Shared<ProtoData::BattleEffectProto>& effect)
{
    EffectIcons::RemoveFirst(mBattleEffects, effect);
    RefreshEffectIcons();
}

void BattleTopInfoRaid::RefreshEffectIcons()
{
    EffectIcons::Show(mBattleEffects, mBattleEffectIcons, *BattleHudCanvas::Instance());
}
