#pragma once

#include "engine/scene/Object.h"

class Animator;

// The title's living background: a hero in front, and behind it a boss, monsters and heroes who run across the scene.
class OpeningScenePanel : public Component
{
public:
    static void Describe(Members<OpeningScenePanel>& m);

    void SetMainCharPos();
    void StartAni() { Start(CoAniStart()); }

private:
    void OnUpdate() override;
    Routine CoAniStart();

    std::vector<Ref<Animator>> mMainCharList;
    std::vector<Vec3> mMainCharPos;
    Ref<Animator> mCameraAni;
    Ref<Animator> mBossAni;
    std::vector<Ref<Animator>> mlistAniPlay;
    std::vector<Ref<Animator>> mlistAniMonster;

    Ref<Animator> mMainChar;
    bool mIsRunning = false;
};
