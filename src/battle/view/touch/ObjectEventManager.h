#pragma once

#include "engine/scene/Component.h"

// How a touchable object answers once the character has acted on it.
class ObjectEventManager : public Component
{
public:
    enum class ObjectEventType
    {
        None = 0,
        PlayAnimation = 1,
        CreateEffect = 2,
    };

    static constexpr float kEffectSeconds = 5;

    static void Describe(Members<ObjectEventManager>& m);

    void ProcessEvent();

    ObjectEventType EventType = ObjectEventType::None;
    // Of the object's own model.
    std::string AnimationName;
    // A template, made at the object and gone again after a while.
    std::string ObjectEffect;

private:
    Routine CoRemoveLater(Ref<Object> effect);
};
ENUM_NAMES(ObjectEventManager::ObjectEventType, None, PlayAnimation, CreateEffect)
