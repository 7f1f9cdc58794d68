/*
 * Loads one soul's model under this object and lets a camera show it. LoadModel drops the former
 * model, picks the template name and starts CoLoadModel, which waits for the asset bundle, places
 * the model and only then switches the camera on. UnloadModel takes the same steps back.
 */
#include "souls/team/SoulViewForBattleFormation.h"

#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/assets/BundleManager.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(SoulViewForBattleFormation);

void SoulViewForBattleFormation::Describe(Members<SoulViewForBattleFormation>& m)
{
    m.Optional(NAMED(camera));
}

void SoulViewForBattleFormation::OnCreate()
{
    if (camera && camera->Target)
        camera->Target->Clear();
}

void SoulViewForBattleFormation::LoadModel(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume)
{
    UnloadModel();
    if (!soul)
        return;
    // A costume whose type is not FULL does not decide the model: the name then comes from the
    // soul itself.
    std::string modelName = costume && costume->SubType == Enumerations::CostumeType::FULL
                                ? costume->TemplateName
                                : soul->GetTemplateNameWithCostume();
    mLoading = Start(CoLoadModel(std::move(soul), std::move(modelName)));
}

Routine SoulViewForBattleFormation::CoLoadModel(Shared<BaseSoulData> soul, std::string modelName)
{
    co_await BundleManager::LoadSoulFromAssetBundleAsync<Template>(*soul->Proto(), modelName);
    const Ref<Object> model =
        BattleUtility::LoadSoulModel(*soul->Proto(), modelName, Owner().Position(), Owner().Rotation());
    model->SetParent(&Owner(), true);
    soulData = soul;
    actor = model->Get<BattleActor>();
    if (camera)
        camera->Owner().SetActive(true);
    actor->SetFireEvents(false);
    actor->SetAnimation(BattleActor::kStandHash, 1, 0);
}

void SoulViewForBattleFormation::UnloadModel()
{
    // The load is stopped first, so that a model still on its way cannot appear after the old one
    // is gone.
    mLoading.Stop();
    if (actor)
        actor->Owner().Destroy();
    actor = nullptr;
    if (camera)
    {
        if (camera->Target)
            camera->Target->Clear();
        camera->Owner().SetActive(false);
    }
    soulData = nullptr;
}
