#pragma once

#include "battle/fighters/ActorEffects.h"
#include "battle/fighters/PlayableAnimationEvent.h"

class ModelRenderer;
class SoundSource;

// Shows and sounds what happens to one model: sparks, effects on its bones, its missiles, the marks of the battle
// effects that it is under, its flashes and its dissolve. The effects come from the `EffectPool`.
class AnimationEventPlayer : public ActorEffects
{
public:
    // How strongly a new weapon glows over the length of its pulse.
    static inline Curve EquipAnimCurve = Curve::Parse("0:0, 0.3:1, 1:0");

    // The tint at rest; its alpha is the model's opacity.
    Color DefaultTintColor = Color::Black();

    void PlayLocalAudioClip(const std::shared_ptr<SoundClip>& clip) override;
    void ShowHitEvent(const std::shared_ptr<Template>& spark, bool onGround, bool noParent) override;
    void HandleEffectEvent(const PlayableAnimation::EffectEventData& effect, bool isSpecialSkill) override;
    void HandleProjectileEvent(const PlayableAnimation::ProjectileEventData& projectile, ActorEffects& target,
                               float flightTime, std::optional<int> curve) override;
    void ShowBattleEffect(const ProtoData::BattleEffectProto& effect) override;
    void HideBattleEffect(const ProtoData::BattleEffectProto& effect) override;
    void ShowGetHitTint() override { Flash(1); }
    void SetHide(bool hidden, bool isOwnSide) override;
    void UpdateTint() override;
    void RefreshMeshRenderer() override;
    void EquipItemTintColor(const std::vector<Ref<Object>>& weapons, Color color) override;

private:
    // Times are on the game clock.
    struct RunningEffect
    {
        std::shared_ptr<::Template> Template;
        Ref<Object> Instantiated;
        // Where it is held in the world; absent where it follows its parent.
        std::optional<Vec3> Position;
        std::optional<Quat> Rotation;
        float EndTime;
    };

    struct RunningProjectile
    {
        PlayableAnimation::ProjectileEventData OriginalData;
        Ref<Object> Instantiated;
        Ref<Object> TargetTransform;
        Vec3 StartPosition;
        Vec3 PrevPosition;
        Quat PrevRotation;
        float StartTime;
        float FlightTime;
        int RandomCurveIndex;

        Vec3 PositionAt(float time) const;
    };

    // Shared by the battle effects that look the same.
    struct RunningBattleEffect
    {
        Ref<Object> Instantiated;
        int RefCount = 0;
    };

    void OnCreate() override;
    void OnStart() override { CollectRenderers(); }
    void OnEnable() override;
    void OnLateUpdate() override;
    void SetDissolve(float progress) override;

    // Both return false once it is over.
    static bool Advance(RunningEffect& effect);
    static bool Advance(RunningProjectile& projectile);

    void CollectRenderers();
    // The model is fully white until the amount has fallen to 1.
    void Flash(float amount);
    Routine CoTintColor(std::vector<Ref<ModelRenderer>> weapons, Color color);

    // The body with its weapons and costumes.
    std::vector<Ref<ModelRenderer>> mRenderers;
    Ref<SoundSource> mAudioSource;
    std::vector<RunningEffect> mRunningEffects;
    std::vector<RunningProjectile> mRunningProjectiles;
    std::unordered_map<std::shared_ptr<Template>, RunningBattleEffect> mRunningBattleEffects;
    float mTintAmount = 0;
    bool mUpdateTint = false;
};
