/*
 * Places a stage's monsters in front of a camera that draws them into a render target. Show clears
 * the former stage, records the wanted one and starts a load that waits a frame. The load places
 * its models only if that stage is still the wanted one, and switches the camera on last. Hide
 * forgets the wanted stage, so a load still waiting ends without placing anything.
 */
#include "adventure/widgets/StageMonsterViewer.h"

#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/DataManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"

REGISTER_COMPONENT(StageMonsterViewer);

namespace
{
constexpr int kTowerBossFirst = 8000001;
constexpr int kTowerBossLast = 8000005;

} // namespace

Shared<ProtoData::MonsterProto> ShownStageMonster(const ProtoData::StageProto& stage, int slot)
{
    // The slot must lie inside ShowMonsterIndexes, since at throws past its end. An index outside
    // UsingMonsterIDs gives null instead: with IDs {501, 502} and indexes {1, -1}, slot 0 finds
    // 502 and slot 1 finds nothing.
    const int index = stage.ShowMonsterIndexes.at(slot);
    if (index < 0 || index >= std::ssize(stage.UsingMonsterIDs))
        return nullptr;
    return DataManager::Monsters().Find(stage.UsingMonsterIDs[index]);
}

void StageMonsterViewer::Describe(Members<StageMonsterViewer>& m)
{
    m.Field(NAMED(mMonsterPos)).Field(NAMED(mBigMonsterPos)).Field(NAMED(mCamera));
}

void StageMonsterViewer::OnCreate()
{
    sInstance = this;
    mCamera->Render();
    mCamera->Owner().SetActive(false);
}

void StageMonsterViewer::Show(Shared<ProtoData::StageProto> stage, std::shared_ptr<RenderTarget> texture)
{
    // Hiding comes before the new texture is taken, so the clearing reaches the picture that the
    // old models were drawn into.
    Hide();
    mStageProto = stage;
    // One waiting load per stage is enough. After Show for A, B and A again within a frame, A's
    // first load finds A wanted and places it, while B's finds a mismatch and ends.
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
        const auto monster = ShownStageMonster(*stage, slot);
        if (!monster)
            continue;
        const bool isTowerBoss = stage->StageType == Enumerations::StageType::INFINITY_ &&
                                 monster->ID >= kTowerBossFirst && monster->ID <= kTowerBossLast;
        // A tower boss takes the big place's position but keeps its slot's rotation.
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
