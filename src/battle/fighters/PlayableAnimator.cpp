/*
 * Advances a model's two animation layers each frame, shows them on the ModelAnimator and passes
 * their events to up to two receivers. Initialize must come first, since it prepares the lists and
 * gives the layers this object. A special skill can change the clock and the render layer
 * separately, and OriLayer remembers the way back.
 */
#include "battle/fighters/PlayableAnimator.h"

#include "core/log/Debug.h"
#include "engine/audio/SoundSource.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Layers.h"

namespace PlayableAnimation
{
REGISTER_COMPONENT(PlayableAnimator);

namespace
{
constexpr float kHitStopSeconds = 0.05f;
}

void PlayableAnimator::Describe(Members<PlayableAnimator>& m)
{
    m.Base<Component>().Optional(NAMED(ApplyRootMotion)).Optional(NAMED(AnimationSpeed));
    m.Optional(NAMED(BaseDatas)).Optional(NAMED(DefaultDatas));
}

int PlayableAnimator::SpecialSkillLayer()
{
    return Layers::Named("SpecialSkill");
}

void PlayableAnimator::Initialize(int baseHash)
{
    mOutput = Get<ModelAnimator>();
    const Ref<ModelRenderer> renderer = GetInChildren<ModelRenderer>(true);
    for (auto* datas : {&BaseDatas, &DefaultDatas})
    {
        // With no renderer the model is null, and an animation that has no clip yet gets one only
        // if it has a StillLength.
        for (PlayableAnimationData& data : *datas)
            data.CacheDatas(renderer ? renderer->Source : nullptr);
    }
    BaseLayer.Initialize(BaseDatas, 0, this, baseHash);
    DefaultLayer.Initialize(DefaultDatas, 1, this, kNoAnimation);
    ShowLayers();
}

// Both indexes are range-checked, so an outdated reference yields null. The pointer leads into the
// lists, and Initialize invalidates it by rebuilding the events.
const PlayableAnimationEvent* PlayableAnimator::GetEventData(AnimationEventInfo info) const
{
    const std::vector<PlayableAnimationData>& datas = info.IsDefaultLayer ? DefaultDatas : BaseDatas;
    if (info.AnimationIndex < 0 || info.AnimationIndex >= std::ssize(datas))
        return nullptr;
    const std::vector<PlayableAnimationEvent>& events = datas[info.AnimationIndex].Events;
    return info.EventIndex >= 0 && info.EventIndex < std::ssize(events) ? &events[info.EventIndex] : nullptr;
}

float PlayableAnimator::DeltaTime() const
{
    return IsUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
}

void PlayableAnimator::OnUpdate()
{
    const float step = DeltaTime() * AnimationSpeed;
    DefaultLayer.UpdateTime(step);
    // An enlarged model walks and breathes more slowly.
    const float scale = Owner().WorldScale().x;
    // At a scale of 2 this layer gets half the step, while the default layer keeps the full one. A
    // scale of 0 holds it still instead of dividing by zero.
    BaseLayer.UpdateTime(scale > 0 ? step / scale : 0);

    // The base layer's travel counts only for the share that the default layer leaves: at a weight
    // of 0.75, a travel of 0.4 adds 0.1.
    if (ApplyRootMotion)
        RawDeltaPosition = {0, 0, DefaultLayer.Travel() + BaseLayer.Travel() * (1 - DefaultLayer.Weight())};
    ShowLayers();
}

void PlayableAnimator::ShowLayers()
{
    // Without an output the layers still advance in OnUpdate; they are just not shown.
    if (!mOutput)
        return;
    BaseLayer.Show(*mOutput);
    DefaultLayer.Show(*mOutput);
}

void PlayableAnimator::ApplyHitBack()
{
    DefaultLayer.SetFrictionTime(kHitStopSeconds);
}

void PlayableAnimator::SetChangeLayer(bool change)
{
    Debug::Log((change ? "Start : " : "End : ") + Owner().Name());
    if (!change)
        return RestoreRenderLayer();
    // Must be read before the next line overwrites it. Only the root's layer is kept, and
    // restoring gives that one to the whole hierarchy.
    OriLayer = Owner().Layer();
    Owner().SetLayerRecursively(SpecialSkillLayer());
}

void PlayableAnimator::OnDirectingSkill(bool directing)
{
    IsUnscaledTime = directing;
    // The end of directing restores the layer even if SetChangeLayer(false) was not called; the
    // start leaves it alone.
    if (!directing)
        RestoreRenderLayer();
}

void PlayableAnimator::RestoreRenderLayer()
{
    // OriLayer keeps its value, so restoring twice just sets the same layer again.
    if (OriLayer != -1)
        Owner().SetLayerRecursively(OriLayer);
}

void PlayableAnimator::RefreshSoundVolume() const
{
    if (const Ref<SoundSource> source = Get<SoundSource>(); source && BattleSoundLevel)
        source->SetVolume(BattleSoundLevel());
}

void PlayableAnimator::OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info)
{
    RefreshSoundVolume();
    // While the default layer plays, events of the base layer underneath are dropped for both
    // receivers.
    if (!info.IsDefaultLayer && DefaultLayer.IsPlaying())
        return;
    // EventReceiver acts before EventReceiverViewer. The loop runs over copies of both references,
    // so a handler that replaces one does not affect this event.
    for (const auto& receiver : {EventReceiver, EventReceiverViewer})
    {
        if (receiver)
            receiver->OnAnimationEvent(event, info);
    }
}

void PlayableAnimator::OnDefaultAnimationStart()
{
    for (const auto& receiver : {EventReceiver, EventReceiverViewer})
    {
        if (receiver)
            receiver->OnDefaultAnimationStart();
    }
}

void PlayableAnimator::OnDefaultAnimationEnd()
{
    for (const auto& receiver : {EventReceiver, EventReceiverViewer})
    {
        if (receiver)
            receiver->OnDefaultAnimationEnd();
    }
}
} // namespace PlayableAnimation
