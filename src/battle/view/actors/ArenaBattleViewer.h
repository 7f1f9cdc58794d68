#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "engine/scene/Object.h"

class BattleActor;
class Camera;

// A small stage of its own, with its own camera, where the player's leading soul and the opponent's face each other in
// their weapons and costumes and strike their victory pose. Every battle between players hides it.
class ArenaBattleViewer : public Component
{
public:
    // Weapons whose fully enchanted form has no glowing model.
    static constexpr std::array mDecludeEffects{101025, 101026, 101027, 101028, 101029, 101030, 101031, 101032};

    static void Describe(Members<ArenaBattleViewer>& m);
    static Ref<ArenaBattleViewer> Instance() { return sInstance; }

    // Replaces what is shown, and ends once both have struck their pose; a newer request ends an older one.
    Routine Show(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy, ItemMap enemyItems);
    void Hide();
    void RefreshWeapon(const ItemMap& enemyItems);
    void SetupAllCostumes(const ItemMap& enemyItems);
    void RemoveCostume(Enumerations::CostumeType type);

    const Ref<BattleActor>& ShownAlly() const { return mLoadedSoulAlly; }
    const Ref<BattleActor>& ShownEnemy() const { return mLoadedSoulEnemy; }

private:
    void OnCreate() override;
    Routine CoShow(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy, ItemMap enemyItems);
    bool IsLoading(const Shared<BaseSoulData>& soul) const;

    static inline Ref<ArenaBattleViewer> sInstance;

    Ref<Object> mCharacterPos_Ally;
    Ref<Object> mCharacterPos_Enemy;
    Ref<Camera> mCamera;
    Ref<BattleActor> mLoadedSoulAlly;
    Ref<BattleActor> mLoadedSoulEnemy;
    Shared<BaseSoulData> mSoulDataAlly;
    Shared<BaseSoulData> mSoulDataEnemy;
    std::vector<Shared<BaseSoulData>> mLoadingSoulData;
    RoutineHandle mCoArenaShow;
};
