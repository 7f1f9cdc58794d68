#pragma once

#include "battle/view/screen/BattleTopInfoBase.h"

class BattleFormationBase;
class DefenceBubble;
class Image;
class Toggle;
class WaveBubble;

namespace ProtoData
{
struct StageProto;
}

// The top bar of a stage: its name and difficulty, the waves or the kills, and the repeat-battle toggle.
class BattleTopInfoStage : public BattleTopInfoBase
{
public:
    static void Describe(Members<BattleTopInfoStage>& m);

    void Setup(Shared<BattleGroup> group) override;
    void SetAdditionalInfo(const ProtoData::StageProto& stage, const std::vector<Ref<BattleFormationBase>>& formations);
    void OnEndBattle(int wave) override;
    Object& RepeatBattleControl() const;
    void HideWavesAndTime();

private:
    bool CountsDown() const override { return mIsDefenceMode; }
    void ShowStage(const ProtoData::StageProto& stage);
    void OnRepeatBattleToggle(bool on);

    Ref<Object> mStageMarkRoot;
    Ref<Image> mStageIcon;
    Ref<Object> mTowerIcon;
    Ref<Label> mStageName;
    Ref<Label> mStageDifficultyText;
    Ref<Toggle> mRepeatBattleToggle;
    Ref<WaveBubble> mWaveBubble;
    Ref<DefenceBubble> mDefenceBubble;
    Ref<Object> mObj_AutoBattleEffect;
    Ref<Object> mObj_AutoBattleInfo;
    int mMaxWaveCount = 0;
    bool mIsDefenceMode = false;
};
