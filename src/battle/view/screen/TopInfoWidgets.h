#pragma once

#include "battle/model/BattleGroup.h"
#include "engine/scene/Object.h"

class DefenceFormation;
class Image;
class Label;
class ProgressBar;
struct Sprite;

// One bubble for each wave of a stage, and a marker that moves on when a wave is cleared.
class WaveBubble : public Component
{
public:
    static void Describe(Members<WaveBubble>& m);

    void Setup(int waveCount, bool isBossLast);
    void SetWaveMark(int nextWave);

private:
    Routine CoMoveMark(int nextWave);
    Vec3 BubblePosition(int wave) const;
    void ShowIdleEffect(std::optional<int> wave);

    Ref<Object> mCurrentParticle;
    Ref<Object> mClearParticle;
    std::shared_ptr<Sprite> mNormalWaveSprite;
    std::shared_ptr<Sprite> mBossWaveSprite;
    std::vector<Ref<Image>> mBubbleList;
    std::vector<Ref<Object>> mObj_IdleEffectList;
};

// Counts the kills of a defence stage.
class DefenceBubble : public Component, public IBattleGroupReceiver
{
public:
    static void Describe(Members<DefenceBubble>& m);

    void Setup(const DefenceFormation& formation, BattleGroup& group);

    void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) override {}
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) override;
    void OnBattleStart(int wave) override {}
    void OnBattleEnd(int wave) override {}

private:
    void ShowCount();

    Ref<ProgressBar> mProgressBar;
    Ref<Label> mRatioText;
    int mKilledMonsterCount = 0;
    int mTotalMonsterCount = 0;
};

// By how much all damage is raised or lowered in an arena battle.
class DamageModifierInfo : public Component
{
public:
    static void Describe(Members<DamageModifierInfo>& m);

    void Setup(float multiplier);

private:
    Ref<Object> mUpArrow;
    Ref<Object> mDownArrow;
    Ref<Label> mAmountText;
};
