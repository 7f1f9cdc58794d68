/*
 * Loads the player's state afresh from the server and compares it, member by member, with the
 * state that the client has built up from earlier answers. The loaded copy is never applied, since
 * applying it would overwrite the very state under test. Maps of pointers are first turned into
 * ordered maps of plain values, so that contents are compared and not addresses. Differences that
 * carry no meaning, such as null entries, are dropped on both sides before the comparison.
 */
#include "tests/support/game/StateCheck.h"

#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/MissionData.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"

#include <gtest/gtest.h>

namespace
{
template <class Map, class Project>
auto Projected(const Map& map, Project project)
{
    // The call inside decltype is never evaluated, so an empty map is fine here although begin()
    // has nothing to point at.
    std::map<typename Map::key_type, decltype(project(*map.begin()->second))> projected;
    for (const auto& [key, value] : map)
    {
        // A null entry is left out, which makes it equal to a missing key on the other side.
        if (value)
            projected[key] = project(*value);
    }
    return projected;
}
} // namespace

void ExpectStateMatchesServer(Driver& player)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{}, {.Background = true});
    player.WaitUntil([&] { return request.IsDone(); }, "a fresh load");
    // A failed load has no state to compare. ASSERT leaves only this function, so the calling test
    // goes on after the failure.
    ASSERT_TRUE(request.IsSucceeded());
    // A reference into the request's result, so `request` has to stay alive until the last
    // comparison.
    const UserData& server = request.Result();
    const UserData& client = *DataManager::UserData();

    // EXPECT lets the remaining comparisons run, so one call reports every member that differs.
    EXPECT_EQ(client.Gold, server.Gold);
    EXPECT_EQ(client.CashGem, server.CashGem);
    EXPECT_EQ(client.BonusGem, server.BonusGem);
    EXPECT_EQ(client.AccountLevel, server.AccountLevel);
    EXPECT_EQ(client.Exp, server.Exp);
    EXPECT_EQ(client.FriendPoint, server.FriendPoint);
    EXPECT_EQ(client.clanPoint, server.clanPoint);
    EXPECT_EQ(client.BattlePoint.Current, server.BattlePoint.Current);
    const auto stage = [](const OpenStageData& open) {
        return std::tuple(open.IsCleared, open.StarCount, open.SweepCount, open.ReceivePieceCnt);
    };
    EXPECT_EQ(Projected(client.OpenStages, stage), Projected(server.OpenStages, stage));
    EXPECT_EQ(client.ChapterRewards, server.ChapterRewards);
    const auto item = [](const ItemData& owned) {
        return std::tuple(owned.ProtoID, owned.Count, owned.EquippedSoulID);
    };
    EXPECT_EQ(Projected(client.Items, item), Projected(server.Items, item));
    // No pieces of a soul are as good as none: an answer may leave a soul's count at 0 where a load leaves it out.
    const auto pieces = [](const UserData& user) {
        // Counts of {5: 0, 7: 3} become {7: 3}, equal to a load that holds only soul 7.
        std::map<int, int> held;
        for (const auto& [soul, count] : user.OwnedCardPieces)
            if (count != 0)
                held[soul] = count;
        return held;
    };
    EXPECT_EQ(pieces(client), pieces(server));
    // The client also lists the souls that the player has yet to meet.
    const auto owned = [](const SoulMap& souls) {
        // The vectors are compared in order, so the same equipment in different places counts as a
        // difference.
        std::map<int, std::tuple<int, int64_t, std::vector<uint64_t>, std::vector<uint64_t>, std::vector<uint64_t>>>
            levels;
        for (const auto& [id, soul] : souls)
        {
            if (soul && soul->HasSoul())
                levels[id] = std::tuple(soul->Level, soul->Exp, soul->Equipments, soul->Runes, soul->Costumes);
        }
        return levels;
    };
    EXPECT_EQ(owned(client.AvailableSouls), owned(server.AvailableSouls));
    // The keys are compared along with these values, so a mission known to one side only fails as
    // well.
    const auto mission = [](const AchievementData& record) { return std::pair(record.Status, record.ProgressStep); };
    EXPECT_EQ(Projected(client.Achievements, mission), Projected(server.Achievements, mission));
    EXPECT_EQ(Projected(client.Quests, mission), Projected(server.Quests, mission));
    // How far each soul has grown: grade, limit breaks, skills and the attributions its grades rolled.
    const auto grown = [](const SoulMap& souls) {
        std::map<int, std::tuple<int, int, int, std::vector<int>, std::vector<std::pair<int, int>>, std::vector<int>>>
            growth;
        for (const auto& [id, soul] : souls)
        {
            if (!soul || !soul->HasSoul())
                continue;
            // A null attribution becomes (-1, -1) instead of being skipped, so the later ones keep
            // their places: null followed by (2, 3) gives {(-1, -1), (2, 3)}.
            std::vector<std::pair<int, int>> rolled;
            for (const auto& attribution : soul->Attributions)
                rolled.emplace_back(attribution ? static_cast<int>(attribution->ATKProperty) : -1,
                                    attribution ? static_cast<int>(attribution->DEFProperty) : -1);
            growth[id] = std::tuple(soul->Grade, soul->Grade_Step, soul->PassiveProtoID, soul->Skills, rolled,
                                    soul->AttributionChangeCounts);
        }
        return growth;
    };
    EXPECT_EQ(grown(client.AvailableSouls), grown(server.AvailableSouls));
    // A missing entry and a null one both read as 0 here.
    const auto leader = [](const UserData& user) {
        const auto found = ValueOr(user.LeaderSoulInfos, Enumerations::CharacterType::ALL);
        return found ? found->ProtoID : 0;
    };
    EXPECT_EQ(leader(client), leader(server));
    // Here a null leader is kept as 0 under its type, so it differs from a type that is missing
    // altogether. That makes this check stricter than the one on the single leader above.
    const auto leaders = [](const UserData& user) {
        std::map<Enumerations::CharacterType, int> ids;
        for (const auto& [type, soul] : user.LeaderSoulInfos)
            ids[type] = soul ? soul->ProtoID : 0;
        return ids;
    };
    EXPECT_EQ(leaders(client), leaders(server));
    EXPECT_EQ(client.Mileage, server.Mileage);
    EXPECT_EQ(client.AccumulateMileage, server.AccumulateMileage);
    EXPECT_EQ(client.ArenaPoint, server.ArenaPoint);
    EXPECT_EQ(client.CurrentFriendRaidPoint, server.CurrentFriendRaidPoint);
    EXPECT_EQ(client.StoreResetCount, server.StoreResetCount);
    // The purchases left of every product that the server keeps a record of; the client may still hold the records of
    // goods that the wandering trader no longer offers.
    for (const auto& [id, product] : server.StoreProducts)
        EXPECT_EQ(ValueOr(client.StoreProducts, id, {.PurchaseLimitCount = -1}).PurchaseLimitCount,
                  product.PurchaseLimitCount)
            << "product " << id;
}
