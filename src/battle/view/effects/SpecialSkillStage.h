#pragma once

#include "engine/scene/Object.h"

class BattleBody;

// Clears the screen for a special skill: the interface steps back, and the camera closes in on the caster and draws
// nothing else.
class SpecialSkillStage : public Component
{
public:
    static void Describe(Members<SpecialSkillStage>& m);

private:
    void OnCreate() override;

    void Begin(BattleBody& caster);
    void End();
    void Show(bool isStaged);

    // Stands behind the caster in place of the world.
    Ref<Object> mBackdrop;
    // The caster's prototype id, or 0 when it is no soul.
    int mSoulId = 0;
};
