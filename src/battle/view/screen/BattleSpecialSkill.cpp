#include "battle/view/screen/BattleSpecialSkill.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(BattleSpecialSkill);

void BattleSpecialSkill::Describe(Members<BattleSpecialSkill>& m)
{
    m.Optional(NAMED(mCharacter)).Field(NAMED(mHideCanvas)).Field(NAMED(mDtAnim)).Field(NAMED(mParticle));
}

void BattleSpecialSkill::Setup(const std::string& resourceName, Enumerations::ElementalType element)
{
    if (mCharacter)
        InterfaceExtensionMethods::LoadImage(*mCharacter, BundleNames::Illust_Crop(), resourceName + "_hexagon");

    const Ref<Object> particles = StaticResourceManager::Instance()->AttributeParticles[element];
    if (!particles)
        return;
    for (const Ref<Object>& earlier : mParticle->Children())
        earlier->Destroy();
    const Ref<Object> copy = Instantiate(*particles, mParticle);
    copy->SetLocalScale(Vec3(1));
    copy->SetLocalPosition(Vec3(0));
}

void BattleSpecialSkill::SetupStart()
{
    mHideCanvas->Alpha = 0;
    for (const Ref<TweenPlayer>& tween : mDtAnim)
        tween->PlayForward();
}

void BattleSpecialSkill::SetupEnd()
{
    mHideCanvas->Alpha = 1;
    for (const Ref<TweenPlayer>& tween : mDtAnim)
        tween->PlayBackwards();
}
