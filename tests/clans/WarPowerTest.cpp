// The clan war shows a player's team at the power that the server works out of the souls and items it keeps: the
// number that the player's own team panel shows, whatever the client claims for it.

#include "core/data/GameTables.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"
#include "tests/support/game/LobbyFixture.h"

using namespace NetworkMessages;
using Enumerations::ItemPropertyType;

namespace
{
constexpr int kTierFourEnchant = 5;
constexpr int kHelmEnchant = 6;
constexpr int kCandlePass = 1001005;
constexpr int kBeaconPass = 1001006;

class WarPower : public LobbyFixture
{
protected:
    WarPower() : LobbyFixture("veteran") {}

    // The veteran's first two souls, who wear a weapon, a helm, a rune and a costume, with the first weapon raised to
    // tier four and enchanted, an enchanted helm, two attributions on every soul, and souls that share a bond in the
    // places left.
    DevServer::Team BuildTeam()
    {
        const GameTables& tables = GameTables::Current();
        DevServer::Team team{};
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            if (account.Id != DataManager::UserData()->ID)
                return;
            team = account.Teams.at(1);
            std::ranges::fill(team.begin() + 2, team.end(), 0);
            // The bond with the most carriers besides, up to one more than a bond needs, so that its growth with
            // the count shows too.
            std::vector<int> sharing;
            for (const auto& [id, synergy] : tables.Synergies)
            {
                std::vector<int> carriers;
                for (const auto& [soulId, soul] : account.Souls)
                    if (std::ranges::count(team, soulId) == 0 && tables.Souls.Find(soulId) &&
                        std::ranges::count(tables.Souls.Find(soulId)->Synergies, id) > 0)
                        carriers.push_back(soulId);
                if (!synergy->IsLocked() && synergy->IncreaseHp > 0 && std::ssize(carriers) >= synergy->MinCount &&
                    synergy->MinCount <= 3 && carriers.size() > sharing.size())
                    sharing = carriers;
            }
            std::ranges::copy(sharing | std::views::take(3), team.begin() + 2);

            DevServer::Soul& first = account.Souls.at(team[0]);
            DevServer::Item& weapon = account.Items.at(first.Equipment[0]);
            for (const auto& row : tables.UpgradeEquipmentProtos.Values())
                if (row->MainMaterialID == weapon.ProtoId && !row->Properties.empty())
                {
                    weapon.ProtoId = row->UpgradeItem;
                    weapon.Options.resize(6);
                    weapon.Options[4] = {static_cast<ItemPropertyType>(row->Properties.front()), 1};
                    weapon.Options[5] = {static_cast<ItemPropertyType>(row->Properties.front() + 1), 1};
                }
            weapon.EnchantLevel = kTierFourEnchant;
            DevServer::Item& helm = account.Items.at(first.Equipment[1]);
            helm.EnchantLevel = kHelmEnchant;
            helm.SubProperty.Level += 2;

            const auto& attack = tables.SoulAttributionProtos.at(Enumerations::ESoulAttributionCategory::ATK);
            const auto& defence = tables.SoulAttributionProtos.at(Enumerations::ESoulAttributionCategory::DEF);
            for (const int id : team)
                if (id != 0)
                    for (size_t slot = 0; slot < 2; ++slot)
                        account.Souls.at(id).Attributions[slot] = DevServer::Attribution{
                            .Attack = attack.Values().at(slot)->type, .Defence = defence.Values().at(slot)->type};
        });
        return team;
    }

    // Paid for through the platform's store, as the store panel buys it.
    void Buy(int package)
    {
        static_cast<DesktopPurchaseKit&>(*PlatformKits::Current().Purchases).Next = IPurchaseKit::Outcome::Paid;
        const auto purchase = ShellOpeners::BuyFromPlatform(std::to_string(package));
        Player.WaitUntil([&] { return purchase->IsPaid.has_value(); }, "the payment");
        ASSERT_TRUE(
            Send(ShopBuyRequest{.ItemID = package, .PlatformID = purchase->StoreName, .Receipt = purchase->Receipt})
                .IsSucceeded());
    }

    void JoinAnOpenClan()
    {
        const auto clans = Send(ClanListRequest{.MinIdx = 0, .PagePerCount = 20}).Result().Clans;
        const auto open = std::ranges::find(clans, "Lanternwatch", &ClanListInfoResponse::Name);
        ASSERT_NE(open, clans.end());
        ASSERT_TRUE(Send(ClanJoinRequest{.ClanId = open->ID}).IsSucceeded());
    }

    void SaveWarTeam(const DevServer::Team& team, int claimed)
    {
        ASSERT_TRUE(
            Send(RequestClanWarSetParty{.Cp = claimed, .Party = std::vector(team.begin(), team.end())}).IsSucceeded());
    }

    // The player's data as a fresh login loads it.
    void Reload()
    {
        const auto load = Send(LoadRequest{});
        ASSERT_TRUE(load.IsSucceeded());
        DataManager::SetUserData(load.SharedResult());
        DataManager::UserData()->Apply(NetworkManager::Now());
    }

    static std::vector<Shared<BaseSoulData>> SoulsOf(const DevServer::Team& team)
    {
        std::vector<Shared<BaseSoulData>> souls;
        for (const int id : team)
            if (id != 0)
                souls.push_back(DataManager::UserData()->AvailableSouls.at(id));
        return souls;
    }

    // The player's team's power in the war's lobby and in its list of members.
    std::pair<int, int> ShownPowers()
    {
        const int lobby = Send(RequestClanWarLobby{}).Result().PartyInfo->cp;
        const auto members = Send(RequestClanUserList{}).Result().UserList;
        const auto me = std::ranges::find(members, static_cast<int64_t>(DataManager::UserData()->ID),
                                          [](const auto& member) { return member->UserId; });
        EXPECT_NE(me, members.end());
        return {lobby, me == members.end() ? -1 : (*me)->cp};
    }
};
} // namespace

TEST_F(WarPower, TheWarShowsTheTeamPanelsPowerOfTheStoredTeamWhateverTheClientClaims)
{
    JoinAnOpenClan();
    const DevServer::Team team = BuildTeam();
    Reload();

    const std::vector<Shared<BaseSoulData>> souls = SoulsOf(team);
    ASSERT_GE(souls.size(), 4u) << "souls that share a bond joined the two dressed ones";
    const SynergyMap bonds = StatusHelper::GetAvailableSynergies(souls);
    ASSERT_FALSE(bonds.empty());
    const BaseSoulData& first = *souls[0];
    EXPECT_EQ(first.GetEquipItemAtSlot(0)->Tier(), 4);
    EXPECT_NE(first.GetRuneItemAtSlot(0), nullptr);
    EXPECT_NE(first.GetCostumeItemAtSlot(0), nullptr);
    EXPECT_FALSE(StatusHelper::GetAttributionStats(first).empty());
    const int power = StatusHelper::GetTeamBattlePower(souls, &bonds);

    for (const int claimed : {power, 1, 99'999'999, -5})
    {
        SaveWarTeam(team, claimed);
        EXPECT_EQ(ShownPowers(), std::pair(power, power)) << "claimed " << claimed;
    }

    // The shown power follows the souls and items as they are now, not as they were when the team was saved.
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id == DataManager::UserData()->ID)
            account.Souls.at(team[1]).Level -= 10;
    });
    Reload();
    EXPECT_EQ(ShownPowers().first, StatusHelper::GetTeamBattlePower(SoulsOf(team)));
    EXPECT_LT(ShownPowers().first, power);
}

// Holding both monthly passes raises the health of the player's souls, and with it the power that the war shows.
TEST_F(WarPower, BothMonthlyPassesRaiseThePowerThatTheWarShows)
{
    JoinAnOpenClan();
    const DevServer::Team team = BuildTeam();
    SaveWarTeam(team, 0);
    Buy(kCandlePass);
    Reload();
    const int onePass = StatusHelper::GetTeamBattlePower(SoulsOf(team));
    EXPECT_EQ(ShownPowers().first, onePass);

    Buy(kBeaconPass);
    Reload();
    ASSERT_EQ(DataManager::UserData()->GetMontyType(), UserData::MonthBuyType::Both);
    const int bothPasses = StatusHelper::GetTeamBattlePower(SoulsOf(team));
    EXPECT_GT(bothPasses, onePass);
    EXPECT_EQ(ShownPowers(), std::pair(bothPasses, bothPasses));
}

// The passes count in battle power by one rule on both sides, however the buffs' table is filled: one pass raises
// nothing even where its own buffs hold the health buff, and both raise only by the buffs that they hold together.
TEST_F(WarPower, ThePassesCountAlikeOnBothSidesHoweverTheirBuffsAreFilled)
{
    struct Filling
    {
        const char* Name;
        std::string Masters;
        bool BothRaise;
    };
    const std::string header = "ID,group_id,buff_Id\n";
    const Filling fillings[] = {
        {"as the content fills it", "", true},
        {"each pass alone with the health buff", header + "1001005,1,1003\n1001006,2,1003\n12002011,3,1003", true},
        {"the health buff alone, not together", header + "1001005,1,1003\n1001006,2,1003/1004\n12002011,3,1004", false},
    };
    const auto fill = [&](const Filling& filling) {
        if (!filling.Masters.empty())
            GameTables::Current().LoadCsv("packagebuff_master", filling.Masters);
        Game.Server().SetTables(std::make_shared<GameTables>(GameTables::Current()));
        Reload();
    };
    const GameTables content = GameTables::Current();

    JoinAnOpenClan();
    const DevServer::Team team = BuildTeam();
    SaveWarTeam(team, 0);
    Reload();
    const int noPass = StatusHelper::GetTeamBattlePower(SoulsOf(team));
    Buy(kCandlePass);
    for (const Filling& filling : fillings)
    {
        GameTables::Current() = content;
        fill(filling);
        EXPECT_EQ(StatusHelper::GetTeamBattlePower(SoulsOf(team)), noPass) << filling.Name;
        EXPECT_EQ(ShownPowers().first, noPass) << filling.Name;
    }

    Buy(kBeaconPass);
    for (const Filling& filling : fillings)
    {
        GameTables::Current() = content;
        fill(filling);
        const int both = StatusHelper::GetTeamBattlePower(SoulsOf(team));
        EXPECT_EQ(both > noPass, filling.BothRaise) << filling.Name;
        EXPECT_EQ(ShownPowers(), std::pair(both, both)) << filling.Name;
    }
}
