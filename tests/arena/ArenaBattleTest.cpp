#include "battle/flows/BattleManager.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/ReplayStream.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/SoulMessages.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class ArenaBattle : public ScreenFixture
{
protected:
    ArenaBattle() : ScreenFixture("veteran") {}

    // Fights the opponent of that start answer under the token to the end, and answers the recording.
    std::vector<uint8_t> Fight(const NetworkMessages::ArenaStartResponse& start, const std::string& token)
    {
        const Shared<ArenaBattleInfo> info = start.ToArenaInfo(
            start.Opponent->id, 0, Enumerations::ArenaBattleType::World, Enumerations::ArenaTabType::Ranking, {});
        info->BattleToken = token;
        GameInstance::SetBattleInfo(info);
        GameInstance::Get()->ChangeSceneAsync("BattleScene");
        Shared<BattleGroup> battle;
        Player.WaitUntil(
            [&] {
                const Ref<BattleManager> manager = BattleManager::Instance();
                battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
                return battle && battle->IsInBattle();
            },
            "the battle", 120);
        Player.WaitUntil([&] { return !battle->IsInBattle(); }, "the battle's end", 400);
        Player.RunSeconds(8);
        Winners.push_back(battle->GetGroup(true).HasRemainder());
        return std::dynamic_pointer_cast<ReplayStream>(battle->Stream)->GetByteArray();
    }

    std::vector<bool> Winners;
};
} // namespace

TEST_F(ArenaBattle, TheSameTokenFightsTheSameBattle)
{
    std::vector<int> team;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    Send(NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}});
    const auto party = MakeShared<PartyData>();
    std::ranges::copy(team, party->SoulIDs.begin());
    DataManager::UserData()->ArenaParties["1"] = party;
    const auto start = Send(NetworkMessages::ArenaStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    start.Result().Apply();

    const std::vector<uint8_t> first = Fight(start.Result(), "7x7x1234");
    // A broadcast fights the same battle, and goes back to its console.
    DataManager::UserData()->IsBroadcasting = true;
    const std::vector<uint8_t> second = Fight(start.Result(), "7x7x1234");
    Player.WaitUntil([] { return Scenes::Active().Name() == "BroadcastScene"; }, "the console", 30);
    DataManager::UserData()->IsBroadcasting = false;
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Winners[0], Winners[1]);
}
