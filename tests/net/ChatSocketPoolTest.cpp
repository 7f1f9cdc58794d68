#include "devserver/http/WebSocketServe.h"

#include <gmock/gmock.h>
#include <map>

using DevServer::SocketPool;
using namespace testing;

namespace
{
constexpr int kMost = static_cast<int>(SocketPool::kMostLinks);
constexpr int kSettled = static_cast<int>(SocketPool::kSettledLinks);

// Links by number, as the server's thread holds them: a link that the pool closes leaves it as its serving ends.
class Links
{
public:
    SocketPool::Member& Open(int id)
    {
        return *(mOpen[id] = std::make_unique<SocketPool::Member>(mPool, [this, id] { Closed.push_back(id); }));
    }
    SocketPool::Member* operator[](int id) { return mOpen.at(id).get(); }
    void Leave(int id) { mOpen.erase(id); }

    // A new link comes once the pool has made room; those it closed have left by then.
    SocketPool::Member& Come(int id)
    {
        const size_t before = Closed.size();
        EXPECT_TRUE(mPool.MakeRoom());
        for (size_t closed = before; closed < Closed.size(); ++closed)
            Leave(Closed[closed]);
        return Open(id);
    }

    SocketPool& Pool() { return mPool; }
    std::vector<int> Closed;

private:
    SocketPool mPool;
    std::map<int, std::unique_ptr<SocketPool::Member>> mOpen;
};
} // namespace

TEST(ChatSocketPool, ThoseInFirstKeepTheirPlacesAndThoseWhoComeLaterMakeRoomInTheOrderTheyCame)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.Open(id).Trusted();

    // A full pool of players, and as many again come after them.
    for (int id = kMost; id < 2 * kMost; ++id)
        links.Come(id).Trusted();
    ASSERT_EQ(links.Closed.size(), static_cast<size_t>(kMost));
    EXPECT_THAT(links.Closed, Each(Ge(kSettled)));
    EXPECT_EQ(links.Closed.front(), kSettled);
    EXPECT_EQ(links.Closed.back(), 2 * kMost - (kMost - kSettled) - 1) << "each stays while the next ones come";
    EXPECT_EQ(links.Pool().Size(), SocketPool::kMostLinks);

    // A link that has not shown who it is makes room first, even for one that has not either.
    links.Closed.clear();
    links.Come(2000);
    links.Come(2001);
    EXPECT_THAT(links.Closed, ElementsAre(2 * kMost - (kMost - kSettled), 2000));
}

TEST(ChatSocketPool, APlayersNextLinkKeepsThePlaceOfTheOneBefore)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.Open(id).Trusted();
    // The first player's new link comes while his old one is still open, and takes its place.
    links.Come(1000).Trusted(links[0]);
    links.Leave(0);
    // One that leaves on its own hands its place to the first of those who came after the settled ones.
    links.Leave(1);

    links.Closed.clear();
    for (int id = 2000; id < 2000 + kMost; ++id)
        links.Come(id).Trusted();
    EXPECT_THAT(links.Closed, AllOf(Not(Contains(1000)), Not(Contains(kSettled + 1)), Contains(kSettled + 2)));
}

TEST(ChatSocketPool, RefusesALinkOnlyWhileWhatItClosedToMakeRoomIsLeaving)
{
    Links links;
    for (int id = 0; id < kMost; ++id)
        links.Open(id).Trusted();
    for (int room = 0; room < kMost - kSettled; ++room)
        EXPECT_TRUE(links.Pool().MakeRoom());
    EXPECT_FALSE(links.Pool().MakeRoom());
    EXPECT_THAT(links.Closed, Each(Ge(kSettled)));
    links.Leave(links.Closed.front());
    EXPECT_TRUE(links.Pool().MakeRoom());
}
