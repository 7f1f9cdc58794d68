/*
 * Declares the display above a fighter and its variant for the soul screens. The base class does
 * the drawing and asks two virtual methods where the variants differ: whether souls show their
 * names, and whether health is reported to the battle's mode. A display is reused, so Setup and
 * Clear must come in pairs.
 */
#pragma once

#include "battle/fighters/FighterRef.h"
#include "battle/view/huds/EffectIcons.h"
#include "engine/scene/Object.h"

class ActorEffects;
class Animator;
class Label;
struct Sprite;

// The display that floats above one fighter: its health, level and element, its effects and what it says.
class BattleHud : public Component
{
public:
    static void Describe(Members<BattleHud>& m);

    void Setup(BattleControllerBase& fighter, Color barColor, HudCanvasBase& canvas);
    void Clear();
    void OnEffectAdd(const Shared<ProtoData::BattleEffectProto>& effect);
    void OnEffectRemove(const Shared<ProtoData::BattleEffectProto>& effect);
    void ShowSpeech(int stringId, bool isShout);

protected:
    virtual bool DrawsSoulNames() const { return false; }
    virtual void ReportHealth(const BattleControllerBase& fighter) const;

private:
    void OnLateUpdate() override;
    void ShowName(const BattleControllerBase& fighter);
    void FollowFighter();
    // Dereferences the canvas, which is there only once Setup has run.
    void RefreshEffectIcons() { EffectIcons::Show(mBattleEffects, mBattleEffectIcons, *mHudCanvas); }

    Ref<Image> mMaskImage;
    Ref<Image> mFillImage;
    Ref<Image> mAttributeImage;
    Ref<Label> mLevelText;
    Ref<Label> mNameText;
    std::shared_ptr<Sprite> mNormalSpeechBG;
    std::shared_ptr<Sprite> mShoutSpeechBG;
    Ref<Object> mSpeechObject;
    Ref<Image> mSpeechImage;
    Ref<Label> mSpeechText;
    Ref<Animator> mSpeechAnimator;
    std::vector<Ref<Image>> mBattleEffectIcons;

    Ref<HudCanvasBase> mHudCanvas;
    // Empty from Clear until the next Setup, which stops the updates in between.
    FighterRef mController;
    // Held so that Clear can unsubscribe from the same source that Setup subscribed to.
    Ref<ActorEffects> mSpeaker;
    EffectIcons::Effects mBattleEffects;
    // Added to the fighter's y in the world, before the projection to the screen.
    float mHudHeight = 0;
};

// The same display on the soul screens, where souls show their names.
class SoulHud : public BattleHud
{
private:
    bool DrawsSoulNames() const override { return true; }
    void ReportHealth(const BattleControllerBase& fighter) const override {}
};
