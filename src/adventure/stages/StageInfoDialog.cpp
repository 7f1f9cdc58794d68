#include "adventure/stages/StageInfoDialog.h"

#include "adventure/stages/StoryStages.h"
#include "battle/rules/StatusHelper.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/widgets/ObjectRows.h"

REGISTER_COMPONENT(StageMonsterViewer);
REGISTER_COMPONENT(StageInfoDialog);

namespace
{
constexpr const char* kBackgrounds = "interface_bg";
constexpr int kTowerBossFirst = 8000001;
constexpr int kTowerBossLast = 8000005;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 320;

Shared<ProtoData::MonsterProto> ShownMonster(const ProtoData::StageProto& stage, int slot)
{
    const int index = stage.ShowMonsterIndexes.at(slot);
    if (index < 0 || index >= std::ssize(stage.UsingMonsterIDs))
        return nullptr;
    return DataManager::Monsters().Find(stage.UsingMonsterIDs[index]);
}
} // namespace

void StageMonsterViewer::Describe(Members<StageMonsterViewer>& m)
{
    m.Field(NAMED(mMonsterPos)).Field(NAMED(mBigMonsterPos)).Field(NAMED(mCamera));
}

void StageMonsterViewer::OnCreate()
{
    sInstance = this;
    mCamera->Owner().SetActive(false);
}

void StageMonsterViewer::Show(Shared<ProtoData::StageProto> stage, std::shared_ptr<RenderTarget> texture)
{
    Hide();
    mStageProto = stage;
    if (std::ranges::count(mLoadingProto, stage) == 0)
        Start(CoLoadMonsters(stage));
    if (texture)
        mCamera->Target = std::move(texture);
}

void StageMonsterViewer::Hide()
{
    if (!mLoadedMonsters.empty())
    {
        for (const Ref<Object>& monster : mLoadedMonsters)
        {
            if (monster)
                monster->Destroy();
        }
        mLoadedMonsters.clear();
        if (mCamera->Target)
            mCamera->Target->Clear();
    }
    mCamera->Owner().SetActive(false);
    mStageProto = nullptr;
}

Routine StageMonsterViewer::CoLoadMonsters(Shared<ProtoData::StageProto> stage)
{
    mLoadingProto.push_back(stage);
    // The models come with the game's own bundles, so a frame's wait stands for the load.
    co_await NextFrame();
    std::erase(mLoadingProto, stage);
    if (mStageProto != stage)
        co_return;

    for (int slot = 0; slot < std::ssize(stage->ShowMonsterIndexes) && slot < std::ssize(mMonsterPos); ++slot)
    {
        const auto monster = ShownMonster(*stage, slot);
        if (!monster)
            continue;
        const bool isTowerBoss = stage->StageType == Enumerations::StageType::INFINITY_ &&
                                 monster->ID >= kTowerBossFirst && monster->ID <= kTowerBossLast;
        const Object& place = isTowerBoss ? *mBigMonsterPos : *mMonsterPos[slot];
        const Ref<Object> model =
            BattleUtility::LoadMonsterModel(*monster, place.Position(), mMonsterPos[slot]->Rotation());
        model->SetParent(Owner(), true);
        if (slot < std::ssize(stage->ShowMonsterSizes))
            model->SetLocalScale(model->LocalScale() * stage->ShowMonsterSizes[slot]);
        if (const Ref<BattleActor> actor = model->Get<BattleActor>())
            actor->SetFireEvents(false);
        mLoadedMonsters.push_back(model);
    }
    mCamera->Owner().SetActive(true);
}

void StageInfoDialog::Describe(Members<StageInfoDialog>& m)
{
    m.Field(NAMED(mMonsterTags)).Field(NAMED(mEnemyNames)).Field(NAMED(mText_Level)).Field(NAMED(mImage_Attribute));
    m.Field(NAMED(mRecommandAttackText)).Field(NAMED(mText_StageClearContion)).Field(NAMED(mObj_Star));
    m.Field(NAMED(mBackgroundImage)).Optional(NAMED(mMonsterImage));
}

void StageInfoDialog::Open(int stageId)
{
    CurrentStageIndex = stageId;
    SetActiveCanvas(true);
    Refresh();
}

void StageInfoDialog::Close()
{
    SetActiveCanvas(false);
}

void StageInfoDialog::OnDisable()
{
    DialogBase::OnDisable();
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
}

void StageInfoDialog::Refresh()
{
    const StoryStages::Row stage = DataManager::Stages().Find(CurrentStageIndex);
    if (!stage)
        return;
    for (const Ref<Object>& star : mObj_Star)
        star->SetActive(false);
    if (!stage->ResourceImage.empty())
        InterfaceExtensionMethods::LoadImageAsync(this, mBackgroundImage, kBackgrounds, stage->ResourceImage);
    mRecommandAttackText->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(*stage)));

    // Every slot is set, so that a stage with fewer monsters shows none of the last one's.
    const auto& elements = StaticResourceManager::Instance()->AttributeBGs;
    for (int slot = 0; slot < std::ssize(mEnemyNames); ++slot)
    {
        const auto monster = slot < std::ssize(stage->ShowMonsterIndexes) ? ShownMonster(*stage, slot) : nullptr;
        mMonsterTags.at(slot)->SetActive(monster != nullptr);
        if (!monster)
            continue;
        mEnemyNames[slot]->SetText(StringTable::GetString(monster->iName));
        mText_Level.at(slot)->SetText(Format("Lv.{0}", monster->iLevel));
        mImage_Attribute.at(slot)->SetSprite(elements[monster->Elemental]);
    }

    if (const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stage->ID))
    {
        InterfaceUtility::EnableStageStars(mObj_Star, *open);
        if (const auto sweep = DataManager::Sweeps().Find(stage->ID))
            sweep->SetupSweepNames(mText_StageClearContion);
    }

    if (!mRenderTexture)
        mRenderTexture = std::make_shared<RenderTarget>(kViewWidth, kViewHeight);
    if (mMonsterImage)
    {
        mMonsterImage->SetTexture(mRenderTexture);
    }
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Show(stage, mRenderTexture);
}
