/*
 * Carries out the one reaction configured on an object: playing a clip on its model, or spawning
 * an effect that a routine removes later.
 */
#include "battle/view/touch/ObjectEventManager.h"

#include "engine/gfx/ModelAnimator.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(ObjectEventManager);

void ObjectEventManager::Describe(Members<ObjectEventManager>& m)
{
    m.Base<Component>().Optional(NAMED(EventType)).Optional(NAMED(AnimationName)).Optional(NAMED(ObjectEffect));
}

void ObjectEventManager::ProcessEvent()
{
    switch (EventType)
    {
    case ObjectEventType::PlayAnimation:
        if (const Ref<ModelAnimator> animator = Owner().GetInChildren<ModelAnimator>())
            animator->Play(AnimationName);
        break;
    case ObjectEventType::CreateEffect:
        if (!ObjectEffect.empty())
        {
            // The effect hangs under the object's parent, not the object, so place and rotation
            // are copied over.
            const Ref<Object> effect = Template::Require(ObjectEffect)->Instantiate(Owner().Parent());
            effect->SetPosition(Owner().Position());
            effect->SetRotation(Owner().Rotation());
            Start(CoRemoveLater(effect));
        }
        break;
    case ObjectEventType::None: break;
    }
}

Routine ObjectEventManager::CoRemoveLater(Ref<Object> effect)
{
    co_await Seconds(kEffectSeconds);
    // The effect may already have been destroyed during the wait.
    if (effect)
        effect->Destroy();
}
