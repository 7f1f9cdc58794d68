#include "devserver/http/WebSocketServe.h"

#include <gmock/gmock.h>
#include <map>

using DevServer::SocketPool;
using namespace testing;

namespace
{
constexpr int kMost = static_cast<int>(SocketPool::kMostLinks);
constexpr int kSettled = static_cast<int>(SocketPool::kSettledLinks);
// The room of links that have not logged in.
constexpr int kStrangers = 1000;

// Links by number, as the server's thread holds them: a link that the pool closes leaves it as its serving ends. Each
// logs in for the account of its own number unless told another.
class Links
{
public:
    SocketPool::Member& Open(int id)
    {
        return *(mOpen[id] = std::make_unique<SocketPool::Member>(mPool, [this, id] { Closed.push_back(id); }));
    }
    void Leave(int id) { mOpen.erase(id); }
    bool IsOpen(int id) const { return mOpen.contains(id); }

    // A new link comes once the pool has made room; those it closed have left by then.
    SocketPool::Member& Come(int id)
    {
        EXPECT_TRUE(mPool.MakeRoom());
        LeaveClosed();
        return Open(id);
    }
    // Logs the link in, and lets those it pushed out leave.
    void LogIn(int id, std::optional<int> account = std::nullopt)
    {
        mOpen.at(id)->Trusted(static_cast<uint64_t>(account.value_or(id)));
        LeaveClosed();
    }
    void ComeAndLogIn(int id, std::optional<int> account = std::nullopt)
    {
        Come(id);
        LogIn(id, account);
    }

    SocketPool& Pool() { return mPool; }
    std::vector<int> Closed;
    std::chrono::steady_clock::time_point Now;

private:
    void LeaveClosed()
    {
        for (; mLeft < Closed.size(); ++mLeft)
            Leave(Closed[mLeft]);
    }

    SocketPool mPool{kStrangers, [this] { return Now; }};
    std::map<int, std::unique_ptr<SocketPool::Member>> mOpen;
    size_t mLeft = 0;
};
} // namespace

TEST(ChatSocketPool, ThoseInFirstKeepTheirPlacesAndThoseWhoComeLaterMakeRoomInTheOrderTheyCame)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.ComeAndLogIn(id);

    // A full pool of players, and as many again come after them.
    for (int id = kMost; id < 2 * kMost; ++id)
        links.ComeAndLogIn(id);
    ASSERT_EQ(links.Closed.size(), static_cast<size_t>(kMost));
    EXPECT_THAT(links.Closed, Each(Ge(kSettled)));
    EXPECT_EQ(links.Closed.front(), kSettled);
    EXPECT_EQ(links.Closed.back(), 2 * kMost - (kMost - kSettled) - 1) << "each stays while the next ones come";
    EXPECT_EQ(links.Pool().Size(), SocketPool::kMostLinks);
}

TEST(ChatSocketPool, LinksThatHaveNotLoggedInHaveARoomOfTheirOwnAndNeverStandInTheWayOfALogin)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.ComeAndLogIn(id);
    // A flood of links that never log in takes its own room, and then makes room among itself, oldest first.
    for (int id = 1000; id < 1000 + kStrangers + 10; ++id)
        links.Come(id);
    EXPECT_THAT(links.Closed, ElementsAre(1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009));
    EXPECT_EQ(links.Pool().Size(), static_cast<size_t>(kMost + kStrangers));

    // One of them logs in: it takes a place of those who came after the settled ones, and the flood stays in its
    // own room.
    links.Closed.clear();
    links.LogIn(1500);
    EXPECT_THAT(links.Closed, ElementsAre(kSettled));
    links.Closed.clear();
    links.Come(3000);
    links.Come(3001);
    EXPECT_THAT(links.Closed, ElementsAre(1010));
}

TEST(ChatSocketPool, AnAccountKeepsItsPlaceOnItsNextLinkAndForAWhileAfterItsLinkEnds)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.ComeAndLogIn(id);
    // The first player's new link comes while his old one is still open, and takes its place.
    links.ComeAndLogIn(1000, 0);
    EXPECT_TRUE(links.Closed.empty());
    links.Leave(0);
    // The second drops, and comes back soon; the third drops for longer, and his place goes to the first of those
    // who came after the settled ones.
    links.Leave(1);
    links.Leave(2);
    links.Now += SocketPool::kReturnTime / 2;
    links.ComeAndLogIn(1001, 1);
    links.Now += SocketPool::kReturnTime;
    links.ComeAndLogIn(1002, 2);

    links.Closed.clear();
    for (int id = 2000; id < 2000 + kMost; ++id)
        links.ComeAndLogIn(id);
    EXPECT_TRUE(links.IsOpen(1000) && links.IsOpen(1001) && links.IsOpen(kSettled));
    EXPECT_FALSE(links.IsOpen(1002));
    EXPECT_THAT(links.Closed, AllOf(Contains(1002), Contains(kSettled + 1), Each(Not(Lt(kSettled)))));
}

TEST(ChatSocketPool, RefusesALinkOnlyWhileWhatItClosedToMakeRoomIsLeaving)
{
    Links links;
    for (int id = 0; id < kStrangers; ++id)
        links.Open(id);
    for (int room = 0; room < kStrangers; ++room)
        EXPECT_TRUE(links.Pool().MakeRoom());
    EXPECT_FALSE(links.Pool().MakeRoom());
    links.Leave(links.Closed.front());
    EXPECT_TRUE(links.Pool().MakeRoom());
}
