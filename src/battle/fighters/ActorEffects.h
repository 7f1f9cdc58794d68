#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Object.h"

class SoundClip;
class Template;

namespace PlayableAnimation
{
struct EffectEventData;
struct ProjectileEventData;
} // namespace PlayableAnimation

// The sparks, missiles, sounds and tints that a body asks for. This class shows none of them, which is all that a
// battle nobody watches needs; the subclass that draws them names itself in `Implementation`.
class ActorEffects : public Component
{
public:
    // What new bodies add to their models; this class itself when null.
    static inline const ComponentType* Implementation = nullptr;

    // Where hits on this model are shown.
    Ref<Object> HitTransform;
    // With the string id, and whether it is shouted.
    Event<int, bool> OnSpeech;

    void ShowSpeach(int stringIndex, bool isShout) const { OnSpeech(stringIndex, isShout); }
    // The handle is done when the model has gone.
    RoutineHandle ShowDissolve(float duration);
    // Makes the model whole again.
    void CancelDissolve();

    virtual void PlayLocalAudioClip(const std::shared_ptr<SoundClip>& clip) {}
    virtual void ShowHitEvent(const std::shared_ptr<Template>& spark, bool onGround, bool noParent) {}
    virtual void HandleEffectEvent(const PlayableAnimation::EffectEventData& effect, bool isSpecialSkill) {}
    // A fighter's projectile comes with the curve that it flies along, drawn from its battle; without one, the view
    // chooses.
    virtual void HandleProjectileEvent(const PlayableAnimation::ProjectileEventData& projectile, ActorEffects& target,
                                       float flightTime, std::optional<int> curve)
    {
    }
    virtual void ShowBattleEffect(const ProtoData::BattleEffectProto& effect) {}
    virtual void HideBattleEffect(const ProtoData::BattleEffectProto& effect) {}
    virtual void ShowGetHitTint() {}
    virtual void SetHide(bool hidden, bool isOwnSide) {}
    virtual void UpdateTint() {}
    virtual void RefreshMeshRenderer() {}
    // Pulses along the soul viewer's curve.
    virtual void EquipItemTintColor(const std::vector<Ref<Object>>& weapons, Color color) {}

protected:
    // From 0, whole, to 1, gone.
    virtual void SetDissolve(float progress) {}

private:
    Routine CoShowDissolveOut(float duration);

    RoutineHandle mDissolve;
};
