#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "engine/scene/Object.h"

class BattleActor;
class Camera;

// One soul's model, standing, seen by a camera that draws into a texture for a formation screen.
class SoulViewForBattleFormation : public Component
{
public:
    static void Describe(Members<SoulViewForBattleFormation>& m);

    // A full costume replaces the soul's own model.
    void LoadModel(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume = nullptr);
    void UnloadModel();
    // Weapons follow the model; there is nothing to do.
    void RefreshWeapon() {}

private:
    void OnCreate() override;
    Routine CoLoadModel(Shared<BaseSoulData> soul, std::string modelName);

    Ref<Camera> camera;
    Ref<BattleActor> actor;
    Shared<BaseSoulData> soulData;
    RoutineHandle mLoading;
};
