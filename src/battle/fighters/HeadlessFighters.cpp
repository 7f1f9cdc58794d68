/*
 * Supplies the fighters and bodies for a program without the view. Install fills the slots of
 * FighterMaker with functions that load a model, add the controller and, for monsters and souls
 * that fight by the rules, set it up. The loading helpers differ in how they find bundle and
 * template, and all end in LoadModel, which places the model. Install has to run before the rules
 * ask a slot for a fighter.
 */
#include "battle/fighters/HeadlessFighters.h"

#include "battle/fighters/BattleBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/PathWalker.h"
#include "battle/fighters/RemoteController.h"
#include "battle/fighters/SoulController.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/scene/Template.h"

namespace
{
Ref<Object> LoadMonsterModel(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation)
{
    return HeadlessFighters::LoadModel(BundleNames::Monster, monster.sResourceName(), position, rotation);
}

Ref<Object> LoadSoulModel(const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position, Quat rotation)
{
    return HeadlessFighters::LoadModel(BundleManager::GetSoulBundleName(soul), templateName, position, rotation);
}

Ref<Object> LoadDressedSoul(const BaseSoulData& soul, Vec3 position, Quat rotation, const ItemMap* items)
{
    return LoadSoulModel(*soul.Proto(), soul.GetTemplateNameWithCostume(items), position, rotation);
}

const ProtoData::MonsterProto& RequireMonster(int monsterId)
{
    const auto monster = DataManager::Monsters().Find(monsterId);
    // The recording gives a bare id instead of a row, so an unknown one is caught here by throwing
    // before a model is loaded.
    if (!monster)
        throw std::invalid_argument(fmt::format("There is no monster {}.", monsterId));
    return *monster;
}

Ref<FighterBody> BodyOf(Object& model, bool walksPath)
{
    // A path body is installed on the model, while otherwise the BattleBody that the template
    // brought along is used.
    if (walksPath)
        return PathWalker<BattleBody>::Install(model);
    return model.Get<BattleBody>();
}

// Without a pool the fallen stay where they fell, switched off.
template <class Fighter>
bool KeepNoPool(Fighter&)
{
    // On false, MonsterController::OnFadedOut switches the object off, and Revive can switch it on
    // again.
    return false;
}
} // namespace

void HeadlessFighters::Install()
{
    using MonsterRow = FighterMaker::MonsterRow;
    FighterMaker::Monster.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation) {
        const Ref<MonsterController> fighter = LoadMonsterModel(*monster, position, rotation)->Add<MonsterController>();
        fighter->Setup(monster);
        return fighter;
    });
    FighterMaker::PathMonster.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation) {
        const Ref<MonsterController_TD> fighter =
            LoadMonsterModel(*monster, position, rotation)->Add<MonsterController_TD>();
        // Comes before Setup, which already works with the body, for example to stop a boss's
        // animators.
        fighter->SetActorTD();
        fighter->Setup(monster);
        return fighter;
    });
    FighterMaker::ReturnMonster.Fill(&KeepNoPool<MonsterController>);
    FighterMaker::ReturnRemote.Fill(&KeepNoPool<RemoteController>);
    // Remote fighters get no Setup here; the slot returns them with the controller just added.
    FighterMaker::RemoteMonster.Fill([](int monsterId, Vec3 position, Quat rotation) {
        return LoadMonsterModel(RequireMonster(monsterId), position, rotation)->Add<RemoteController>();
    });
    FighterMaker::RemoteSoul.Fill(
        [](const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position, Quat rotation) {
            return LoadSoulModel(soul, templateName, position, rotation)->Add<RemoteController>();
        });
    FighterMaker::Soul.Fill([](const Shared<BaseSoulData>& soul, Vec3 position, Quat rotation,
                               Enumerations::StageType stageType) {
        // The null item map leaves the costume to be worked out from the soul data alone.
        const Ref<SoulController> fighter = LoadDressedSoul(*soul, position, rotation, nullptr)->Add<SoulController>();
        fighter->Setup(nullptr, soul, nullptr, stageType, nullptr);
        return fighter;
    });
    FighterMaker::MonsterBody.Fill([](const MonsterRow& monster, Vec3 position, Quat rotation, bool walksPath) {
        return BodyOf(*LoadMonsterModel(*monster, position, rotation), walksPath);
    });
    FighterMaker::SoulBody.Fill([](const SoulController& model, Vec3 position, Quat rotation, bool walksPath) {
        // Passes the model's own ForeignItems, so that the costume is worked out from the same
        // items as the copied soul's.
        return BodyOf(*LoadDressedSoul(*model.SoulData(), position, rotation, model.ForeignItems()), walksPath);
    });
    FighterMaker::PathBody.Fill([](Object& model) { return Ref<FighterBody>(PathWalker<BattleBody>::Install(model)); });
}

Ref<Object> HeadlessFighters::LoadModel(std::string_view bundle, std::string_view name, Vec3 position, Quat rotation)
{
    const auto source = BundleManager::LoadFromAssetBundle<Template>(bundle, name);
    // A missing template throws with both names, so callers may use the returned model without a
    // null check.
    if (!source)
        throw std::runtime_error(fmt::format("The bundle \"{}\" has no model \"{}\".", bundle, name));
    const Ref<Object> model = source->Instantiate();
    model->SetPosition(position);
    model->SetRotation(rotation);
    // Must follow SetRotation, as the body takes its look direction anew from the placed model. A
    // template without a BattleBody is let through.
    if (const Ref<BattleBody> body = model->Get<BattleBody>())
        body->RefreshLookDirection();
    return model;
}
