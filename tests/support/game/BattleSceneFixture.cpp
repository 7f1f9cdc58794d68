/*
 * Takes a test from a stage or a bare hand-off into the battle scene, then runs frames until the
 * first battle group reaches a given state. The conditions call `Battle()` anew on each check, so
 * the battle manager and its first group must exist by the time a wait begins.
 */
#include "tests/support/game/BattleSceneFixture.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "devserver/Server.h"
#include "engine/reflect/JsonValue.h"
#include "tools/driver/StageLaunch.h"

namespace
{
constexpr float kLongestBattle = 400;
} // namespace

void BattleSceneFixture::StartStage(int stageId, int friendSoulId)
{
    StageLaunch::Start(Game, stageId, friendSoulId);
}

void BattleSceneFixture::StartBattle(Shared<BattleInfoBase> handOff)
{
    GameInstance::SetBattleInfo(std::move(handOff));
    const RoutineHandle change = GameInstance::Get()->ChangeSceneAsync("BattleScene");
    Player.WaitUntil([&] { return change.IsDone(); }, "the battle scene");
}

void BattleSceneFixture::SkipStory()
{
    Player.Tap("OpeningPanel/\"Skip\"");
    Player.Tap("BattleStoryPanel/Skip");
}

void BattleSceneFixture::WaitForWave(int wave)
{
    Player.WaitUntil([&] { return Battle().IsInBattle() && Battle().CurrentWave == wave; }, "the wave", kLongestBattle);
}

bool BattleSceneFixture::FightToTheEnd(int stageId)
{
    // Waves count from 0: with three formations `lastWave` is 2, so a lull after wave 0 or 1 ends
    // the wait only if the players have nobody left.
    const int lastWave = static_cast<int>(DataManager::Stages()[stageId]->WaveFormationNames.size()) - 1;
    const auto isOver = [&] {
        return !Battle().IsInBattle() && (Battle().CurrentWave == lastWave || !Players().HasRemainder());
    };
    Player.WaitUntil([] { return Battle().IsInBattle(); }, "the battle", kLongestBattle);
    Player.WaitUntil(isOver, "the end of the battle", kLongestBattle);
    // A battle that was forced to end counts as not won, even with players still standing.
    return Players().HasRemainder() && !Battle().ForceEnded;
}

std::string BattleSceneFixture::LastRequest(std::string_view path)
{
    std::string body;
    for (const auto& request : Game.Server().Received())
    {
        // Later matches overwrite earlier ones, and a path that was never requested leaves the
        // body empty.
        if (request.Path == path)
            body = JsonValue::Parse(request.Body).ToJson();
    }
    return body;
}
