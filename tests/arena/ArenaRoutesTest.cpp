#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/http/ReplayHost.h"
#include "engine/io/Http.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/SoulMessages.h"
#include "tests/support/game/ScreenFixture.h"

using namespace NetworkMessages;

namespace
{
class ArenaRoutes : public ScreenFixture
{
protected:
    ArenaRoutes() : ScreenFixture("veteran") {}

    template <class Request>
    auto Sent(const Request& message)
    {
        auto request = NetworkManager::Instance().SendRequest(message, {.HandleErrors = false});
        Player.WaitUntil([&] { return request.IsDone(); }, "the answer");
        return request;
    }

    template <class Request>
    std::string ErrorOf(const Request& message)
    {
        const auto request = Sent(message);
        return request.IsSucceeded() ? std::string() : request.GameError().TypeString;
    }

    void SaveArenaTeam()
    {
        std::vector<int> team;
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            if (soul->HasSoul() && team.size() < 5)
                team.push_back(id);
        }
        ASSERT_EQ(ErrorOf(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}}), "");
    }

    ArenaInfoResponse Info() { return Sent(ArenaInfoRequest{}).Result(); }

    bool Upload(const std::string& key, size_t bytes)
    {
        HttpRequest upload = ReplayFiles::Upload(key, std::vector<uint8_t>(bytes, 7));
        Player.WaitUntil([&] { return upload.IsDone(); }, "the upload");
        return upload.IsSuccess();
    }
};
} // namespace

TEST_F(ArenaRoutes, ABattleNeedsATeamAndEndsOnceWithItsOwnToken)
{
    EXPECT_EQ(ErrorOf(ArenaStartRequest{}), "NoPartyMember");
    SaveArenaTeam();
    const int freeTickets = Info().Info->FreeTicket;

    const auto start = Sent(ArenaStartRequest{.TargetCountry = SupportedCountry::JPN});
    ASSERT_TRUE(start.IsSucceeded());
    EXPECT_EQ(start.Result().Opponent->Nation, SupportedCountry::JPN);
    const std::string token = start.Result().BattleToken;
    EXPECT_EQ(Info().Info->FreeTicket, freeTickets - 1);

    const ArenaData before = *Info().Info;
    for (const auto& [refused, error] :
         {std::pair{ArenaEndRequest{.BattleToken = token + "0", .ResultArena = "win"}, "NotFoundBattle"},
          std::pair{ArenaEndRequest{.BattleToken = token, .ResultArena = "draw"}, "InvalidParameter"},
          std::pair{ArenaEndRequest{.BattleToken = token, .ReplayData = "../x", .ResultArena = "win"},
                    "InvalidParameter"}})
    {
        EXPECT_EQ(ErrorOf(refused), error) << refused.BattleToken << " " << refused.ResultArena;
        EXPECT_EQ(Info().Info->Exp, before.Exp) << "a refusal changes nothing";
    }

    const auto won = Sent(ArenaEndRequest{.BattleToken = token, .ResultArena = "win"});
    ASSERT_TRUE(won.IsSucceeded());
    EXPECT_EQ(won.Result().Info->Wins, before.Wins + 1);
    EXPECT_GT(won.Result().Info->Exp, before.Exp);
    EXPECT_NE(won.Result().RewardBoxProtoId, 0);
    EXPECT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = token, .ResultArena = "win"}), "NotFoundBattle")
        << "a token ends one battle only";
    EXPECT_EQ(Info().Info->Wins, before.Wins + 1);
}

TEST_F(ArenaRoutes, ABoxOpensEarlyOnlyForItsPrice)
{
    SaveArenaTeam();
    const auto start = Sent(ArenaStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    ASSERT_TRUE(Sent(ArenaEndRequest{.BattleToken = start.Result().BattleToken, .ResultArena = "win"}).IsSucceeded());
    const std::vector<ArenaRewardBoxListResponse::ArenaRewardBox> boxes = Info().Boxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].StartTime, DateTime::Min()) << "the first box starts opening at once";

    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = 4, .UseGem = 100}), "InvalidParameter");
    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = boxes[0].Slot, .UseGem = 0}), "NotEnoughGem");
    EXPECT_EQ(Info().Boxes.size(), 1u);
    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = boxes[0].Slot, .UseGem = 1000}), "");
    EXPECT_TRUE(Info().Boxes.empty());
}

TEST_F(ArenaRoutes, TheDownloadHostKeepsPlainKeysOfBoundedSize)
{
    ASSERT_FALSE(ReplayFiles::ReplayURL().empty()) << "the version answer names it";
    EXPECT_TRUE(Upload("arena_1x2x3", 1000));
    EXPECT_EQ(Game.Server().Replay("arena_1x2x3")->size(), 1000u);
    EXPECT_FALSE(Upload("arena_big", DevServer::ReplayHost::kMaxReplayBytes + 1)) << "too large";
    EXPECT_FALSE(Game.Server().Replay("arena_big"));
    // A key that is no plain segment never leaves the client.
    EXPECT_FALSE(Upload("../arena", 10));
    EXPECT_EQ(ReplayFiles::KeyOf("12/34 5"), "arena_12_34_5");
    EXPECT_EQ(ReplayFiles::KeyOf(""), "");
}
