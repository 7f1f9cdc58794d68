/*
 * Turns named calls with one argument into animator triggers, spawned effects and sounds, and
 * readies a tree of windows for viewing by enabling their canvases and removing their window
 * components. The components share no state.
 */
#include "ui/widgets/AnimationReceivers.h"

#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/ui/DrawLayer.h"
#include "ui/window/LockableCanvas.h"

REGISTER_COMPONENT(SantaAnimationEvent);
REGISTER_COMPONENT(AddEvent01);
REGISTER_COMPONENT(UIAnimationPreview);

void SantaAnimationEvent::Describe(Members<SantaAnimationEvent>& m)
{
    m.Optional(NAMED(mSantaAni)).Action(NAMED(OnAnimationEvent));
}

void SantaAnimationEvent::OnAnimationEvent(const std::string& text)
{
    // Text other than "up" and "idle" is ignored, as is a call while no animator is set.
    if (mSantaAni && (text == "up" || text == "idle"))
        mSantaAni->SetTrigger(text == "up" ? "Up" : "Idle");
}

void AddEvent01::Describe(Members<AddEvent01>& m)
{
    m.Optional(NAMED(mListObj)).Optional(NAMED(mListeffectPos)).Optional(NAMED(mListeffectRotation));
    m.Action(NAMED(Play)).Action(NAMED(PlaySound)).Action(NAMED(Play02));
}

void AddEvent01::Play(int index)
{
    // The index must be valid in all three lists, since `at` throws otherwise.
    const Ref<Object> effect = Instantiate(*mListObj.at(index));
    effect->SetPosition(mListeffectPos.at(index));
    effect->SetRotation(Math::FromEuler(mListeffectRotation.at(index)));
}

void AddEvent01::PlaySound(EffectSoundType type)
{
    SoundManager::Instance()->PlayUISound(type);
}

void AddEvent01::Play02(const std::string& templateName)
{
    Template::Require(templateName)->Instantiate();
}

void UIAnimationPreview::OnStart()
{
    for (const Ref<LockableCanvas>& window : Owner().GetAllInChildren<LockableCanvas>(true))
    {
        // The canvas is reached through the window component, so it is enabled before that
        // component goes.
        window->canvas().SetEnabled(true);
        window->DestroyComponent();
    }
}
