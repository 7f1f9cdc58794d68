#include "battle/view/screen/BattleTopInfoStage.h"

#include "battle/formations/DefenceFormation.h"
#include "battle/view/screen/TopInfoWidgets.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/StageProto.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(BattleTopInfoStage);

using Enumerations::StageType;

void BattleTopInfoStage::Describe(Members<BattleTopInfoStage>& m)
{
    m.Base<BattleTopInfoBase>().Field(NAMED(mStageMarkRoot)).Field(NAMED(mStageIcon)).Field(NAMED(mTowerIcon));
    m.Field(NAMED(mStageName)).Field(NAMED(mStageDifficultyText)).Field(NAMED(mRepeatBattleToggle));
    m.Field(NAMED(mWaveBubble)).Field(NAMED(mDefenceBubble));
    m.Field(NAMED(mObj_AutoBattleEffect)).Field(NAMED(mObj_AutoBattleInfo)).Action(NAMED(OnRepeatBattleToggle));
}

void BattleTopInfoStage::Setup(Shared<BattleGroup> group)
{
    BattleTopInfoBase::Setup(std::move(group));
    mRepeatBattleToggle->SetOn(GameInstance::GameSave().RepeatBattle);
}

void BattleTopInfoStage::OnRepeatBattleToggle(bool on)
{
    GameInstance::GameSave().RepeatBattle = on;
    mObj_AutoBattleEffect->SetActive(on);
    mObj_AutoBattleInfo->SetActive(on);
}

Object& BattleTopInfoStage::RepeatBattleControl() const
{
    return mRepeatBattleToggle->Owner();
}

void BattleTopInfoStage::SetAdditionalInfo(const ProtoData::StageProto& stage,
                                           const std::vector<Ref<BattleFormationBase>>& formations)
{
    mStageMarkRoot->SetActive(stage.StageType != StageType::STORY);
    ShowStage(stage);
    mDefenceBubble->Owner().SetActive(mIsDefenceMode);
    mWaveBubble->Owner().SetActive(!mIsDefenceMode);
    mObj_AutoBattleInfo->SetActive(RepeatBattleControl().IsActive() && mRepeatBattleToggle->IsOn());
    Refresh();
    if (formations.empty())
        return;

    if (mIsDefenceMode)
        return mDefenceBubble->Setup(*formations.front().As<DefenceFormation>(), *mBattleGroup);
    mMaxWaveCount = static_cast<int>(formations.size());
    mWaveBubble->Setup(mMaxWaveCount, stage.StageType == StageType::BOSS);
}

void BattleTopInfoStage::ShowStage(const ProtoData::StageProto& stage)
{
    const StageType type = stage.StageType;
    const bool isAdventure = type == StageType::DUNGEON || type == StageType::BOSS;
    const bool isTower = type == StageType::INFINITY_;
    if (!isAdventure && !isTower && type != StageType::DAILY && type != StageType::DEFENCE)
        return;

    mIsDefenceMode = type == StageType::DEFENCE;
    mTowerIcon->SetActive(isTower);
    mStageIcon->Owner().SetActive(!isTower);
    RepeatBattleControl().SetActive(isAdventure);
    if (isTower)
    {
        mStageName->SetText(StringTable::GetFormatString(stage.Name, {{"FLOOR", stage.Stage}}));
        mStageDifficultyText->SetText("");
        return;
    }

    const std::string name = StringTable::GetString(stage.Name);
    mStageName->SetText(isAdventure ? Format("{0}-{1} {2}", stage.Chapter, stage.Stage, name) : name);
    mStageIcon->SetSprite(StaticResourceManager::Instance()->DifficultySprites[stage.Difficulty]);
    mStageDifficultyText->SetTextId(StringConstants::STAGE_DIFFICULTIES.at(stage.Difficulty));
}

void BattleTopInfoStage::OnEndBattle(int wave)
{
    const bool goesOn = mBattleGroup->GetGroup(true).HasRemainder() && !mBattleGroup->ForceEnded;
    if (goesOn && !mIsDefenceMode && wave + 1 < mMaxWaveCount)
        mWaveBubble->SetWaveMark(wave + 1);
}

void BattleTopInfoStage::HideWavesAndTime()
{
    mWaveBubble->Owner().SetActive(false);
    mBattleTimeText->Owner().Parent()->SetActive(false);
}
