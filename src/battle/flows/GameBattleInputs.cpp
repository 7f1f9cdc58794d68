/*
 * Builds the settings for one battle from global game state and the caller's two arguments.
 */
#include "battle/flows/GameBattleInputs.h"

#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/storage/StoredRecords.h"

BattleGroup::Inputs GameBattleInputs(float damageMultiplier, std::optional<uint64_t> seed)
{
    const Ref<Lessons> lesson = Lessons::Instance();
    // The saved setting turns the spread off, hence the negation. A seed of 0 counts as given,
    // since the test is on the optional.
    return {.Rules = {.WorldRules = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD,
                      .SpreadsDamage = !StoredRecords::Instance().GameSave.DontUseRadnomDamage,
                      .IsArenaLesson = lesson && lesson->IsTutorialRunning() &&
                                       lesson->CurrentTutorial() == TUTORIAL_TARGET::OPEN_ARENA_1},
            .Seed = seed ? *seed : Random::NextSeed(),
            .DamageMultiplier = damageMultiplier};
}
