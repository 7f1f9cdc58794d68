/*
 * Stages two souls side by side for a victory pose. Show clears the stage through Hide and starts
 * CoShow, which loads both models one after the other, places them, dresses them, turns the camera
 * on and waits for the poses to end. The routine handle lets Hide stop a request at any point of
 * this. The player's items come from the user data, while the opponent's must be passed in with
 * each call, since the viewer does not keep them.
 */
#include "battle/view/actors/ArenaBattleViewer.h"

#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/gfx/Camera.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(ArenaBattleViewer);

namespace
{
constexpr int kGlowingEnchantLevel = 10;
const int kVictoryHash = PlayableAnimation::AnimationHash("Victory");

Shared<ItemData> Owned(const ItemMap& items, uint64_t id)
{
    // An id of 0 marks an empty slot and is not looked up.
    return id == 0 ? nullptr : ValueOr(items, id);
}

const ItemMap& PlayerItems()
{
    // Callers hold a reference, so without user data they need an empty map that outlives the
    // call.
    static const ItemMap sNone;
    return DataManager::UserData() ? DataManager::UserData()->Items : sNone;
}

// Picks the model by name. The first equipment slot is the weapon; if it is empty, not among the
// items or not an equipment item, the soul's default weapon is used. When the bundle has no such
// model, the body keeps what it already holds.
void Wear(BattleActor& body, const BaseSoulData& soul, const ItemMap& items)
{
    const Shared<ItemData> weapon = soul.Equipments.empty() ? nullptr : Owned(items, soul.Equipments.front());
    const auto* proto = weapon ? dynamic_cast<const ProtoData::EquipmentItemProto*>(weapon->Proto().get()) : nullptr;
    std::string name = proto ? proto->sTemplateName : soul.Proto()->DefaultWeaponName;
    // A level 10 weapon with template name X loads "X_Glow02", while the same weapon at level 9
    // loads "X". An item listed in mDecludeEffects, such as 101025, stays at "X" even at level 10.
    // The proto test keeps the suffix off default weapons.
    if (proto && weapon->EnchantLevel == kGlowingEnchantLevel &&
        std::ranges::count(ArenaBattleViewer::mDecludeEffects, weapon->ProtoID) == 0)
        name += "_Glow02";
    if (const auto model = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Weapon, name))
        body.ApplyItem(model, false);
}

// Attaches one part for each worn costume that passes the filter. It only adds or replaces: a kind
// missing from the soul's list is not taken off the body.
void Dress(BattleActor& body, const BaseSoulData& soul, const ItemMap& items)
{
    using enum Enumerations::CostumeType;
    for (const uint64_t id : soul.Costumes)
    {
        const Shared<ItemData> item = Owned(items, id);
        const auto* costume = item ? dynamic_cast<const ProtoData::CostumeItemProto*>(item->Proto().get()) : nullptr;
        // Items that are missing or are no costumes are passed over, and so is the FULL kind,
        // which is never attached as a part. A hat also depends on the player's display option,
        // since ApplyCostume does not check it.
        if (!costume || costume->SubType == FULL ||
            (costume->SubType == HEAD && !StoredRecords::Instance().OptionSave.CostumeDisplay))
            continue;
        if (const auto model =
                BundleManager::LoadFromAssetBundle<Template>(BundleNames::Costume, costume->TemplateName))
            body.ApplyCostume(model, costume->SubType);
    }
}

// A missing body counts as not posing, so waiting on it cannot hang.
bool Poses(const Ref<BattleActor>& body)
{
    return body && body->Animator->DefaultLayer.IsPlaying(kVictoryHash);
}
} // namespace

void ArenaBattleViewer::Describe(Members<ArenaBattleViewer>& m)
{
    m.Base<Component>().Field(NAMED(mCharacterPos_Ally)).Field(NAMED(mCharacterPos_Enemy)).Field(NAMED(mCamera));
}

void ArenaBattleViewer::OnCreate()
{
    mCamera->Render();
    sInstance = this;
    // The camera stays off while the stage is empty; CoShow turns it on and Hide turns it off.
    mCamera->SetEnabled(false);
    // Its own scene runs without the title, which would have loaded the tables.
    if (Scenes::Active().Name() == "ArenaBattleScene")
        DataManager::StaticLoadProtoData(PROTO_DATA_MODE::WORLD);
}

bool ArenaBattleViewer::IsLoading(const Shared<BaseSoulData>& soul) const
{
    return std::ranges::count(mLoadingSoulData, soul) > 0;
}

Routine ArenaBattleViewer::Show(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy, ItemMap enemyItems)
{
    // Has to come first, because Hide also clears the two soul fields that are set next.
    Hide();
    mSoulDataAlly = ally;
    mSoulDataEnemy = enemy;
    // With either soul missing, the call amounts to a Hide.
    if (!ally || !enemy || IsLoading(ally) || IsLoading(enemy))
        co_return;
    mCoArenaShow = Start(CoShow(std::move(ally), std::move(enemy), std::move(enemyItems)));
    // The caller waits through loading and posing alike. The work runs in a routine of its own so
    // that Hide can stop it by its handle.
    co_await mCoArenaShow;
}

Routine ArenaBattleViewer::CoShow(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy, ItemMap enemyItems)
{
    mLoadingSoulData.push_back(ally);
    mLoadingSoulData.push_back(enemy);
    // A load that a newer request stops leaves nobody marked as loading.
    const ScopeGuard forget([this, ally, enemy] {
        std::erase(mLoadingSoulData, ally);
        std::erase(mLoadingSoulData, enemy);
    });
    co_await BundleManager::LoadSoulFromAssetBundleAsync<Template>(*ally->Proto(),
                                                                   ally->GetTemplateNameWithCostume(&PlayerItems()));
    // Each soul is unmarked as soon as its own load is done; the guard's later erase then finds
    // nothing, which is harmless.
    std::erase(mLoadingSoulData, ally);
    co_await BundleManager::LoadSoulFromAssetBundleAsync<Template>(*enemy->Proto(),
                                                                   enemy->GetTemplateNameWithCostume(&enemyItems));
    std::erase(mLoadingSoulData, enemy);
    // The request may have changed during the loads. Hide empties this field, so a request that is
    // no longer current places no models.
    if (mSoulDataAlly != ally)
        co_return;

    const auto place = [this](const BaseSoulData& soul, const ItemMap& items, const Object& stand) {
        const Ref<Object> model = BattleUtility::LoadSoulModel(*soul.Proto(), soul.GetTemplateNameWithCostume(&items),
                                                               stand.Position(), stand.Rotation());
        model->SetParent(Owner(), true);
        return model->Get<BattleActor>();
    };
    mLoadedSoulAlly = place(*ally, PlayerItems(), *mCharacterPos_Ally);
    mLoadedSoulEnemy = place(*enemy, enemyItems, *mCharacterPos_Enemy);
    // Both calls need the loaded bodies assigned above, and they come before the camera is enabled
    // so that the pair is not seen undressed.
    RefreshWeapon(enemyItems);
    SetupAllCostumes(enemyItems);
    mCamera->SetEnabled(true);
    for (const Ref<BattleActor>& body : {mLoadedSoulAlly, mLoadedSoulEnemy})
    {
        body->SetFireEvents(false);
        body->SetAnimation(kVictoryHash, 1, 0);
    }
    // Finishing the poses does not clear the stage: the models and the camera remain until Hide is
    // called.
    co_await Until([this] { return !Poses(mLoadedSoulAlly) && !Poses(mLoadedSoulEnemy); });
}

void ArenaBattleViewer::Hide()
{
    // Goes through pointers to the fields, so that each field itself is emptied after its model is
    // destroyed. Calling this with nothing shown does no harm.
    for (Ref<BattleActor>* body : {&mLoadedSoulAlly, &mLoadedSoulEnemy})
    {
        if (*body)
            (*body)->Owner().Destroy();
        *body = nullptr;
    }
    mCamera->SetEnabled(false);
    mSoulDataAlly = mSoulDataEnemy = nullptr;
    if (mCoArenaShow)
        mCoArenaShow.Stop();
    mCoArenaShow = {};
}

// Can be called at any time: a side whose model is not placed yet is skipped, and CoShow calls
// this again once it is.
void ArenaBattleViewer::RefreshWeapon(const ItemMap& enemyItems)
{
    if (mLoadedSoulAlly && mSoulDataAlly)
        Wear(*mLoadedSoulAlly, *mSoulDataAlly, PlayerItems());
    if (mLoadedSoulEnemy && mSoulDataEnemy)
        Wear(*mLoadedSoulEnemy, *mSoulDataEnemy, enemyItems);
}

void ArenaBattleViewer::SetupAllCostumes(const ItemMap& enemyItems)
{
    if (mLoadedSoulAlly && mSoulDataAlly)
        Dress(*mLoadedSoulAlly, *mSoulDataAlly, PlayerItems());
    if (mLoadedSoulEnemy && mSoulDataEnemy)
        Dress(*mLoadedSoulEnemy, *mSoulDataEnemy, enemyItems);
}

void ArenaBattleViewer::RemoveCostume(Enumerations::CostumeType type)
{
    // Affects the player's soul only; the opponent's costumes stay.
    if (mLoadedSoulAlly)
        mLoadedSoulAlly->RemoveCostume(type);
}
