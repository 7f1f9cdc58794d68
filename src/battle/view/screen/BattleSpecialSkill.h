#pragma once

#include "core/data/enums/SoulEnums.h"
#include "engine/scene/Object.h"

class Image;
class InputGroup;
class TweenPlayer;

// The banner that takes a slot's place while its soul's special skill plays.
class BattleSpecialSkill : public Component
{
public:
    static void Describe(Members<BattleSpecialSkill>& m);

    void Setup(const std::string& resourceName, Enumerations::ElementalType element);
    void SetupStart();
    void SetupEnd();

private:
    Ref<Image> mCharacter;
    Ref<InputGroup> mHideCanvas;
    std::vector<Ref<TweenPlayer>> mDtAnim;
    Ref<Object> mParticle;
};
