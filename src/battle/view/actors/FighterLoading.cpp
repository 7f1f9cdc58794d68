/*
 * Turns soul and monster data into fighters by loading a model from an asset bundle and adding the
 * controller for its role. Souls pass through LoadDressedSoul, which picks the template by
 * costume, and monsters through LoadMonsterModel; both end in HeadlessFighters::LoadModel. Static
 * initialization also hands several of these loaders to FighterMaker, whose users then need not
 * call them directly. Some loaders finish with Setup, while the others leave that step to their
 * caller.
 */
#include "battle/view/actors/FighterLoading.h"

#include "battle/fighters/TowerDefenceFighters.h"

#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/HeadlessFighters.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/RaidBossController.h"
#include "battle/fighters/RemoteController.h"
#include "battle/fighters/SoulController.h"
#include "battle/view/actors/BattleActor_TD.h"
#include "core/assets/BundleManager.h"
#include "core/state/DataManager.h"
#include "engine/scene/Template.h"

namespace
{
// The constant exists for its side effect: its initializer fills the hooks one after another, and
// a Fill that gave false would end the chain there.
const bool kFilled =
    FighterMaker::RemoteSoul.Fill(
        [](const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position, Quat rotation) {
            return BattleUtility::LoadRemoteSoul(soul, templateName, position, rotation);
        }) &&
    FighterMaker::Soul.Fill(
        [](const Shared<BaseSoulData>& soul, Vec3 position, Quat rotation, Enumerations::StageType stageType) {
            // The hook carries no synergies, leader skill or items, so all three go in as null.
            return BattleUtility::LoadSoul(nullptr, soul, position, rotation, nullptr, stageType, nullptr);
        }) &&
    FighterMaker::SoulBody.Fill([](const SoulController& model, Vec3 position, Quat rotation, bool walksPath) {
        const Ref<BattleActor> body = BattleUtility::LoadSoulClone(model, position, rotation);
        // Install gets the object that already carries the loaded body. The casts give both
        // branches of the conditional one type.
        return walksPath ? Ref<FighterBody>(BattleActor_TD::Install(body->Owner())) : Ref<FighterBody>(body);
    }) &&
    FighterMaker::PathBody.Fill([](Object& model) { return Ref<FighterBody>(BattleActor_TD::Install(model)); });

constexpr size_t kEquipmentSlots = 5;
constexpr size_t kRuneSlots = 5;
constexpr size_t kCostumeSlots = 3;

// The costume affects only the template name; the bundle follows from the proto. The soul's
// Proto() must not be null.
Ref<Object> LoadDressedSoul(const BaseSoulData& soul, Vec3 position, Quat rotation, const ItemMap* items)
{
    return BattleUtility::LoadSoulModel(*soul.Proto(), soul.GetTemplateNameWithCostume(items), position, rotation);
}

// The parameters are values because the coroutine outlives the call that starts it; references
// could dangle after the first suspension.
Routine CoLoadMonsterAsync(Shared<BattleLoadResult<MonsterController>> result, std::string name, Vec3 position,
                           Quat rotation)
{
    // The awaited template is not used here. The model is then made by the same path as in the
    // synchronous loaders.
    co_await BundleManager::LoadFromAssetBundleAsync<Template>(BundleNames::Monster, name);
    // Asset is set last, so IsDone turns true only once the controller is on the model. If loading
    // throws, it stays false.
    result->Asset = BattleUtility::LoadMonsterModel(name, position, rotation)->Add<MonsterController>();
}
} // namespace

namespace BattleUtility
{
Ref<Object> LoadSoulModel(const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position, Quat rotation)
{
    return HeadlessFighters::LoadModel(BundleManager::GetSoulBundleName(soul), templateName, position, rotation);
}

Ref<Object> LoadMonsterModel(std::string_view templateName, Vec3 position, Quat rotation)
{
    return HeadlessFighters::LoadModel(BundleNames::Monster, templateName, position, rotation);
}

Ref<Object> LoadMonsterModel(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation)
{
    return LoadMonsterModel(monster.sResourceName(), position, rotation);
}

// The same items choose the model's costume and go into Setup, so the body and the controller
// agree.
Ref<SoulController> LoadSoul(const SynergyMap* synergies, const Shared<BaseSoulData>& soul, Vec3 position,
                             Quat rotation, const Shared<ProtoData::LeaderSkillProto>& leaderSkill,
                             Enumerations::StageType stageType, const ItemMap* items)
{
    const Ref<SoulController> fighter = LoadSoul(*soul, position, rotation, items);
    fighter->Setup(synergies, soul, leaderSkill, stageType, items);
    return fighter;
}

Ref<SoulController> LoadSoul(const BaseSoulData& soul, Vec3 position, Quat rotation, const ItemMap* items)
{
    return LoadDressedSoul(soul, position, rotation, items)->Add<SoulController>();
}

Ref<SoulController_TD> LoadSoul_TD(const BaseSoulData& soul, Vec3 position, Quat rotation, const ItemMap* items)
{
    return LoadDressedSoul(soul, position, rotation, items)->Add<SoulController_TD>();
}

// Passing the soul's ForeignItems makes the copy wear what the original wears. No controller is
// added; Get looks for the BattleActor that the template brings along.
Ref<BattleActor> LoadSoulClone(const SoulController& soul, Vec3 position, Quat rotation)
{
    return LoadDressedSoul(*soul.SoulData(), position, rotation, soul.ForeignItems())->Get<BattleActor>();
}

Ref<RemoteController> LoadRemoteSoul(const ProtoData::SoulProto& soul, std::string_view templateName, Vec3 position,
                                     Quat rotation)
{
    return LoadSoulModel(soul, templateName, position, rotation)->Add<RemoteController>();
}

// The record is made in memory from the proto alone, with every equipment, rune and costume slot
// at 0.
Ref<SoulController> CreateEmptyBaseSoulData(const ProtoData::SoulProto& soul)
{
    const auto record = MakeShared<BaseSoulData>(BaseSoulData{.Level = 1,
                                                              .Grade = 1,
                                                              .ProtoID = soul.ID,
                                                              .PassiveProtoID = soul.iPassive,
                                                              .Skills = {soul.iSkillID01, soul.iSkillID02},
                                                              .Equipments = std::vector<uint64_t>(kEquipmentSlots),
                                                              .Runes = std::vector<uint64_t>(kRuneSlots),
                                                              .Costumes = std::vector<uint64_t>(kCostumeSlots)});
    // An id below 1 means no leader skill, so the table is not asked for it.
    const auto leaderSkill = soul.iLeaderSkillID >= 1 ? DataManager::LeaderSkills()[soul.iLeaderSkillID] : nullptr;
    // An empty map is not the same as null here: null would select the player's own items and
    // could dress this soul in them.
    const ItemMap noItems;
    return LoadSoul(nullptr, record, Vec3(0), {1, 0, 0, 0}, leaderSkill, Enumerations::StageType::DUNGEON, &noItems);
}

// The template comes from the monster bundle although the controller is a soul's. No record is
// involved, so Setup remains to be called.
Ref<SoulController> LoadDefenceObj(std::string_view templateName, Vec3 position, Quat rotation)
{
    return LoadMonsterModel(templateName, position, rotation)->Add<SoulController>();
}

Ref<MonsterController> LoadDefenceMonsterObj(std::string_view templateName, Vec3 position, Quat rotation)
{
    return LoadMonsterModel(templateName, position, rotation)->Add<MonsterController>();
}

Ref<MonsterController> LoadMonster(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation)
{
    return LoadMonsterModel(monster, position, rotation)->Add<MonsterController>();
}

Ref<MonsterController_TD> LoadMonster_TD(const ProtoData::MonsterProto& monster, Vec3 position, Quat rotation)
{
    const Ref<Object> model = LoadMonsterModel(monster, position, rotation);
    const Ref<MonsterController_TD> fighter = model->Add<MonsterController_TD>();
    // This comes before any Setup: MonsterPool_TD calls that on the fighter it gets back.
    fighter->SetActorTD();
    return fighter;
}

Ref<RemoteController> LoadRemoteMonster(int monsterId, Vec3 position, Quat rotation)
{
    const auto monster = DataManager::Monsters().Find(monsterId);
    // An unknown id ends here with an exception that names it, before the row is dereferenced.
    if (!monster)
        throw std::invalid_argument(fmt::format("There is no monster {}.", monsterId));
    return LoadMonsterModel(*monster, position, rotation)->Add<RemoteController>();
}

// The raid's MonsterProto() must not be null, as it supplies the model.
Ref<RaidBossController> LoadRaidMonster(const ProtoData::RaidProto& raid, float currentHp, Vec3 position, Quat rotation)
{
    const auto boss = LoadMonsterModel(*raid.MonsterProto(), position, rotation)->Add<RaidBossController>();
    boss->Setup(raid, currentHp);
    return boss;
}

// Returns at once, with a result that the caller and the routine share. The caller waits for
// IsDone before using Asset, and still has to set the monster up. The routine gets its own string,
// so `monster` need not outlive this call.
Shared<BattleLoadResult<MonsterController>> LoadMonsterAsync(Component& owner, const ProtoData::MonsterProto& monster,
                                                             Vec3 position, Quat rotation)
{
    const auto result = MakeShared<BattleLoadResult<MonsterController>>();
    owner.Start(CoLoadMonsterAsync(result, monster.sResourceName(), position, rotation));
    return result;
}
} // namespace BattleUtility
