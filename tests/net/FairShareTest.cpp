/*
 * Fills two bounded stores of the development server past their limits and checks which entries
 * give way: the answers kept per login in Sessions and the uploads kept per account in ReplayHost.
 * A last test checks that an account record notices each tried way of changing its item stacks.
 * The session tests go through Begin, then Of and Remember, then Admit, which hands back a
 * remembered answer for its sequence number and refuses once that answer was dropped. Several loop
 * lengths are computed from the classes' own limits, so that they still overflow when those
 * change.
 */
#include "devserver/Refusal.h"
#include "devserver/Sessions.h"
#include "devserver/account/AccountRecord.h"
#include "devserver/http/ReplayHost.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>

using DevServer::ReplayHost;
using DevServer::Sessions;

namespace
{
// An empty result means that Admit took the request. Only a Refusal is turned into its name, and
// the caller evaluates sessions.Of before this try block begins, so a refusal by Of itself escapes
// and fails the test instead of passing for one by Admit.
std::string ErrorOfAdmit(const DevServer::Session& session, const std::string& token, int sequence)
{
    try
    {
        session.Admit(token, sequence);
        return "";
    }
    catch (const DevServer::Refusal& refusal)
    {
        return refusal.Name;
    }
}
} // namespace

TEST(KeptAnswers, ALoginsLatestAnswerOutlastsWhatOtherLoginsAsk)
{
    Sessions sessions;
    sessions.Begin(1, "player");
    sessions.Remember(sessions.Of("player"), "player", 5, "bought");
    sessions.Begin(2, "other");
    // Forty answers of 1 MiB, 40 MiB in all, have to exceed kAnswerBytes; if that limit grew
    // beyond them, nothing would be dropped and the check on the other's first answer would fail.
    const std::string large(1 << 20, 'x');
    for (int sequence = 1; sequence <= 40; ++sequence)
        sessions.Remember(sessions.Of("other"), "other", sequence, large);

    EXPECT_EQ(*sessions.Of("player").Admit("player", 5), "bought");
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("other"), "other", 1), "InvalidSequenceId") << "the other's oldest gave way";
    EXPECT_EQ(*sessions.Of("other").Admit("other", 40), large);
    // The slack is what the two latest answers may add beyond the budget: 1 MiB for the other
    // login and the six bytes of "bought".
    EXPECT_LE(sessions.AnswerBytes(), Sessions::kAnswerBytes + large.size() + 6);

    // Once the player asks again, its earlier answer gives way like any other.
    sessions.Remember(sessions.Of("player"), "player", 6, "next");
    sessions.Remember(sessions.Of("other"), "other", 41, large);
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("player"), "player", 5), "InvalidSequenceId");
    EXPECT_EQ(*sessions.Of("player").Admit("player", 6), "next");
}

TEST(KeptAnswers, TheLatestAnswersAndTheLoginsAreBoundedAndTheLongestIdleGivesWay)
{
    Sessions sessions;
    const std::string large(1 << 20, 'x');
    // Four more 1 MiB answers than the limit holds, so the earliest logins must lose theirs.
    const int logins = static_cast<int>(Sessions::kLatestAnswerBytes / large.size()) + 4;
    for (int login = 0; login < logins; ++login)
    {
        const std::string token = fmt::format("token-{}", login);
        sessions.Begin(login, token);
        sessions.Remember(sessions.Of(token), token, 1, large);
    }
    EXPECT_LE(sessions.AnswerBytes(), Sessions::kLatestAnswerBytes);
    // Of still finds token-0 here: it lost its answer but not its login, which ends only in the
    // next step.
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("token-0"), "token-0", 1), "InvalidSequenceId");
    EXPECT_EQ(*sessions.Of(fmt::format("token-{}", logins - 1)).Admit(fmt::format("token-{}", logins - 1), 1), large);

    // Together with the loop above this begins logins 0 to kMostLogins, one more than may stay, so
    // exactly one has to end.
    for (size_t login = logins; login < Sessions::kMostLogins + 1; ++login)
        sessions.Begin(login, fmt::format("token-{}", login));
    EXPECT_EQ(sessions.Logins(), Sessions::kMostLogins);
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("token-1"), "token-1", 2), "") << "only the one idle longest ended";
    EXPECT_THROW(sessions.Of("token-0"), DevServer::Refusal) << "the login idle longest ended";
}

// Logins that were answered once each, as a crowd's that only log in and read are, give way before one in use.
TEST(KeptAnswers, ALoginInUseKeepsItsLatestAnswerAndItsTokenAgainstACrowdOfNewLogins)
{
    Sessions sessions;
    sessions.Begin(1, "player");
    sessions.Remember(sessions.Of("player"), "player", 1, "loaded");
    sessions.Remember(sessions.Of("player"), "player", 2, "bought");
    const std::string large(1 << 20, 'x');
    const auto crowd = static_cast<uint64_t>(Sessions::kLatestAnswerBytes / large.size()) * 2;
    for (uint64_t login = 100; login < 100 + crowd; ++login)
    {
        const std::string token = fmt::format("crowd-{}", login);
        sessions.Begin(login, token);
        sessions.Remember(sessions.Of(token), token, 1, large);
    }
    EXPECT_EQ(*sessions.Of("player").Admit("player", 2), "bought");
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("crowd-100"), "crowd-100", 1), "InvalidSequenceId");
    // The 16 bytes leave room for the player's two answers of six bytes each.
    EXPECT_LE(sessions.AnswerBytes(), Sessions::kLatestAnswerBytes + 16);

    // The crowd's logins now number kMostLogins, and the player makes one more than the limit.
    for (uint64_t login = 100 + crowd; login < 100 + Sessions::kMostLogins; ++login)
        sessions.Begin(login, fmt::format("crowd-{}", login));
    EXPECT_EQ(sessions.Logins(), Sessions::kMostLogins);
    EXPECT_EQ(ErrorOfAdmit(sessions.Of("player"), "player", 3), "") << "the login in use stays";
    EXPECT_THROW(sessions.Of("crowd-100"), DevServer::Refusal) << "the new login idle longest ended";

    // Among logins that are all in use, the one idle longest gives way.
    Sessions inUse;
    for (uint64_t login = 0; login <= Sessions::kMostLogins; ++login)
    {
        const std::string token = fmt::format("token-{}", login);
        inUse.Begin(login, token);
        // Brings each login to the count that marks it as in use, so that idleness alone decides
        // between them. The check of sequence 3 below follows on from the last one only while that
        // count is 2.
        for (int sequence = 1; sequence <= DevServer::kRequestsOfALoginInUse; ++sequence)
            inUse.Remember(inUse.Of(token), token, sequence, "");
    }
    EXPECT_EQ(inUse.Logins(), Sessions::kMostLogins);
    EXPECT_THROW(inUse.Of("token-0"), DevServer::Refusal);
    EXPECT_EQ(ErrorOfAdmit(inUse.Of("token-1"), "token-1", 3), "");
}

namespace
{
class ReplayStore : public testing::Test
{
protected:
    // Calls the host directly, with no connection, and passes the owner beside the request. The
    // key goes into the path with its .replay ending, while Holds looks it up bare.
    int Put(uint64_t owner, const std::string& key, size_t size)
    {
        return mHost
            .Handle(
                {.Path = fmt::format("/replay/1.8.8/{}.replay", key), .Body = std::string(size, 'r'), .IsPut = true},
                owner)
            .Status;
    }
    bool Holds(const std::string& key) const { return mHost.Find(key).has_value(); }

    ReplayHost mHost;
};
} // namespace

TEST_F(ReplayStore, AnAccountKeepsItsNewestWithinItsAllowance)
{
    for (int upload = 0; upload < 3; ++upload)
        ASSERT_EQ(Put(1, fmt::format("1.8.8_LARGE_{}", upload), ReplayHost::kMaxReplayBytes), 200);
    EXPECT_FALSE(Holds("1.8.8_LARGE_0")) << "two of the largest fill an allowance";
    EXPECT_TRUE(Holds("1.8.8_LARGE_1"));
    EXPECT_TRUE(Holds("1.8.8_LARGE_2"));
}

// Each of the crowd holds a little less than the player, so that the player is the largest holder once it is full;
// the crowd's newest accounts give way first, among themselves.
TEST_F(ReplayStore, ACrowdOfNewAccountsFillingTheStorePushesOutNoneOfAPlayersAndNobodyWhoHoldsLittleIsRefused)
{
    constexpr size_t kMine = 300 << 10;
    ASSERT_EQ(Put(1, "1.8.8_MINE_0", kMine), 200);
    ASSERT_EQ(Put(1, "1.8.8_MINE_1", kMine), 200);
    // The inner division gives the accounts whose two replays, each with its row's bytes, just
    // fill the store; a fifth more go beyond it. If 100 would fill it, 120 upload.
    const int crowd =
        static_cast<int>(ReplayHost::kStoredReplayBytes / (2 * (kMine + ReplayHost::kReplayRowBytes))) * 6 / 5;
    for (int owner = 100; owner < 100 + crowd; ++owner)
        for (int upload = 0; upload < 2; ++upload)
            ASSERT_EQ(Put(owner, fmt::format("1.8.8_CROWD_{}_{}", owner, upload), kMine - 8), 200) << owner;

    EXPECT_TRUE(Holds("1.8.8_MINE_0"));
    EXPECT_TRUE(Holds("1.8.8_MINE_1"));
    EXPECT_TRUE(Holds("1.8.8_CROWD_100_0")) << "the crowd's first account keeps its own too";
    EXPECT_FALSE(Holds(fmt::format("1.8.8_CROWD_{}_0", 100 + crowd - 2))) << "its newest ones made room";
    EXPECT_EQ(Put(50, "1.8.8_NEWCOMER_1", kMine), 200) << "a player who holds nothing is stored";
    EXPECT_TRUE(Holds("1.8.8_NEWCOMER_1"));
    EXPECT_TRUE(Holds("1.8.8_MINE_0"));

    // The player's next finds room among the crowd's too, while its allowance holds them all.
    EXPECT_EQ(Put(1, "1.8.8_MINE_NEXT", kMine), 200);
    EXPECT_TRUE(Holds("1.8.8_MINE_NEXT"));
    EXPECT_TRUE(Holds("1.8.8_MINE_0"));
    EXPECT_TRUE(Holds("1.8.8_MINE_1"));
}

// Accounts that fill the store with the largest files make room for every newcomer's first, and their files go with
// them.
TEST_F(ReplayStore, AFullStoreTakesEachNewPlayersFirstAndAWithdrawnAccountsGoWithIt)
{
    // Each filler uploads its whole allowance, two of the largest, and two accounts more than the
    // store holds make sure that it overflows.
    const int fillers = static_cast<int>(ReplayHost::kStoredReplayBytes / ReplayHost::kReplayBytesPerAccount) + 2;
    for (int owner = 1; owner <= fillers; ++owner)
        for (int upload = 0; upload < 2; ++upload)
            ASSERT_EQ(Put(owner, fmt::format("1.8.8_FILL_{}_{}", owner, upload), ReplayHost::kMaxReplayBytes), 200);
    for (int owner = 1000; owner < 1020; ++owner)
        EXPECT_EQ(Put(owner, fmt::format("1.8.8_NEW_{}", owner), 20 << 10), 200) << owner;

    for (int owner = 1; owner <= fillers; ++owner)
        mHost.Forget(owner);
    for (int owner = 1; owner <= fillers; ++owner)
        EXPECT_FALSE(Holds(fmt::format("1.8.8_FILL_{}_1", owner))) << owner;
    for (int owner = 1000; owner < 1020; ++owner)
        EXPECT_TRUE(Holds(fmt::format("1.8.8_NEW_{}", owner))) << owner;
    EXPECT_EQ(Put(1, "1.8.8_FILL_1_0", 10), 200) << "a withdrawn account's key is free again";
}

// A request that only read the stacks skips comparing them, so every way that can change one must count as touching.
TEST(AccountRecordChanges, EveryWayThatCanChangeAStackIsNoticed)
{
    DevServer::AccountRecord stored;
    stored.Items[7] = {.Id = 7, .ProtoId = 100, .Count = 1};
    // The signature takes a non-const ItemMap, so each auto& lambda calls the overloads that can
    // change the map.
    const std::vector<std::pair<const char*, std::function<void(DevServer::ItemMap&)>>> changes = {
        {"at", [](auto& items) { items.at(7).Count = 2; }},
        {"index", [](auto& items) { items[7].Count = 2; }},
        {"find", [](auto& items) { items.find(7)->second.Count = 2; }},
        {"begin", [](auto& items) { items.begin()->second.Count = 2; }},
        {"loop",
         [](auto& items) {
             for (auto& [id, item] : items)
                 item.Count = 2;
         }},
        {"erase", [](auto& items) { items.erase(7); }},
        {"extract", [](auto& items) { items.extract(7); }},
        {"emplace", [](auto& items) { items.emplace(8, DevServer::Item{.Id = 8}); }},
        {"clear", [](auto& items) { items.clear(); }},
    };
    for (const auto& [name, change] : changes)
    {
        DevServer::AccountRecord record = stored;
        // The copy has to start out untouched: with the mark still set, the stacks would be
        // compared in full and a way that fails to set it would go unnoticed.
        record.Items.Untouch();
        EXPECT_TRUE(record.SameAs(stored)) << name;
        change(record.Items);
        EXPECT_FALSE(record.SameAs(stored)) << name;
    }
    DevServer::AccountRecord read = stored;
    read.Items.Untouch();
    const DevServer::ItemMap& items = read.Items;
    // One stack counted twice and a size of one make 3; the const reference above selects the
    // const overloads.
    EXPECT_EQ(items.at(7).Count + items.find(7)->second.Count + static_cast<int>(items.size()), 3);
    read.Name = "renamed";
    EXPECT_FALSE(read.SameAs(stored)) << "the other members are compared as ever";
    EXPECT_FALSE(read.Items.Touched()) << "reading through the map as const touches nothing";
}
