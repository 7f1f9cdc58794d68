#pragma once

#include "battle/fighters/FighterRef.h"
#include "ui/window/ResultWindow.h"

class Animator;
class BattleActor;
class Camera;
class Label;
class ModelRenderer;
class MonsterController;
class MonsterFighterBase;
class RaidBossController;

// Presents a boss: it alone is drawn, by a camera of its own, while its name is shown.
class BattleIntroducePanel : public PanelWindow<>
{
public:
    static void Describe(Members<BattleIntroducePanel>& m);
    static Ref<BattleIntroducePanel> Instance() { return sInstance; }

    WindowResult<> Open(MonsterController& boss);
    WindowResult<> Open(RaidBossController& boss);
    void OnBackButton() override {}

private:
    void OnCreate() override;
    void OnUpdate() override { UpdateCamera(); }

    WindowResult<> Begin(MonsterFighterBase& boss);
    void UpdateCamera();
    void ShowName(float timeScale);
    void Close();
    // Empty when the boss's model brings no camera.
    static Ref<Camera> SwitchOnOwnCamera(BattleActor& body);

    Routine CoWaitForAnimation();
    Routine CoWaitForAnimationRaid();
    Routine CoReturnToBattle(float pause, Ref<Camera> ownCamera);

    static inline Ref<BattleIntroducePanel> sInstance;

    // An animated rig that is put on a boss without a camera, and a still one for raid bosses.
    Ref<Object> mCameraAnimation;
    Ref<Object> mCameraStatic;
    Ref<Animator> mTextAnimator;
    Ref<Label> mMonsterNameText;

    FighterRef mController;
    Ref<ModelRenderer> mSkinnedMeshRenderer;
    int mLayerCache = 0;
};
