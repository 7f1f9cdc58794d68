/*
 * Posts JSON straight to the development server's routes and checks the answers. Find picks item
 * IDs from the state the client received at login, fmt::format puts them into a body, Post adds
 * the session's members and decodes the reply, and ErrorOf reduces that to an error name. Post
 * does not write to the client's state, so whatever a request changes has to be read again through
 * /user/load. Comparing two such answers shows whether the account was left alone.
 */
#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/io/Http.h"
#include "engine/reflect/JsonValue.h"
#include "net/NetworkManager.h"
#include "net/WireFormat.h"
#include "tests/support/game/ScreenFixture.h"

#include <fmt/format.h>

using Enumerations::EquipmentItemType;

namespace
{
// The development server's item routes, asked directly on the veteran's account.
class ItemRoutes : public ScreenFixture
{
protected:
    ItemRoutes() : ScreenFixture("veteran") {}

    // Adds the token and the next sequence number to the given JSON object, sends it, and runs
    // frames until the reply is there. A refusal also arrives with status 200, its error being in
    // the decoded body, so any other status is a failure in itself.
    JsonValue Post(const std::string& path, const std::string& members = "{}")
    {
        const JsonValue body = JsonValue::Parse(members)
                                   .Set("authToken", *NetworkManager::AuthToken)
                                   .Set("sequenceId", NetworkManager::GetNextSequenceID());
        HttpRequest answer = HttpRequest::Post(Game.Server().Url() + path, body.ToJson());
        Player.WaitUntil([&] { return answer.IsDone(); }, path);
        EXPECT_EQ(answer.Status(), 200) << path;
        return JsonValue::Parse(WireFormat::GetDecodedString(answer.Body()));
    }

    // Gives an empty string when the answer carries no error, so the tests compare with "" to mean
    // success.
    static std::string ErrorOf(const JsonValue& answer) { return answer["error"]["name"].Text(); }

    static const UserData& State() { return *DataManager::UserData(); }

    // The first owned stack that fits, by the client's copy of the state after the login.
    static uint64_t Find(const std::function<bool(const ItemData&)>& fits)
    {
        for (const auto& [id, item] : State().Items)
            if (fits(*item))
                return id;
        // ADD_FAILURE does not stop the test: the caller goes on with ID 0, and later checks may
        // fail as a consequence.
        ADD_FAILURE() << "The veteran holds no such item.";
        return 0;
    }

    static bool IsEquipment(const ItemData& item) { return item.ProtoIs<ProtoData::EquipmentItemProto>(); }
};
} // namespace

// Every refusal answers with its error and leaves the account as it was.
TEST_F(ItemRoutes, RefuseWhatTheAccountMayNotDoAndChangeNothing)
{
    const uint64_t worn = Find([](const ItemData& item) { return IsEquipment(item) && item.EquippedSoulID != 0; });
    const uint64_t spare = Find([](const ItemData& item) { return IsEquipment(item) && item.EquippedSoulID == 0; });
    const uint64_t tierOne =
        Find([](const ItemData& item) { return IsEquipment(item) && item.EquippedSoulID == 0 && item.Tier() == 1; });
    // MaxEnchantLevel is indexed by tier minus one, so tier 3 reads at(2).
    const uint64_t capped = Find([](const ItemData& item) {
        const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
        return IsEquipment(item) && item.Tier() == 3 && item.EnchantLevel >= levels.at(2);
    });
    const uint64_t powder = Find([](const ItemData& item) { return item.ProtoID == 219017; });
    const uint64_t tierThree = Find([](const ItemData& item) {
        return IsEquipment(item) && item.EquippedSoulID == 0 && item.Tier() == 3 && item.Grade >= 1;
    });
    // Places count from 0, so the empty fourth one is asked for as pos 3.
    const uint64_t emptyPlace = Find([](const ItemData& item) {
        return IsEquipment(item) && item.Properties.size() >= 4 &&
               item.Properties[3].Type == Enumerations::ItemPropertyType::None;
    });
    // The grade is high enough and the enchant level still below the cap, so the missing levels
    // are what upgrade_item refuses.
    const uint64_t belowCap = Find([](const ItemData& item) {
        const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
        return IsEquipment(item) && item.Tier() == 3 && item.Grade >= 2 && item.EnchantLevel < levels.at(2);
    });
    const uint64_t ticket = Find([](const ItemData& item) { return item.ProtoID == 205001; });
    constexpr uint64_t kNotOwned = 987'654'321;

    struct Case
    {
        const char* Path;
        std::string Body;
        const char* Error;
    };
    // Doubled braces are fmt's escape for literal ones, so the first body reads like {"baseId":
    // 5}. Lists are refused as a whole: a bad entry beside a good one, or the same ID twice, stops
    // the sale or dismantling, and spare must still be there afterwards. The IDs can be shared
    // between cases, and the order is free, because no case may change the account.
    const std::vector<Case> cases = {
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", kNotOwned), "InvalidItemId"},
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", powder), "InvalidItemType"},
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", capped), "MaxEnchantLevel"},
        {"/item/upgrade_item", fmt::format(R"({{"n_base_id": {}}})", tierOne), "InvalidItem"},
        {"/item/upgrade_item", fmt::format(R"({{"n_base_id": {}}})", kNotOwned), "InvalidItemId"},
        {"/item/upgrade_item", fmt::format(R"({{"n_base_id": {}}})", belowCap), "NotMaxExpWeapon"},
        {"/item/change_item", fmt::format(R"({{"baseId": {}, "materialId": {}}})", tierOne, ticket), "InvalidItem"},
        {"/item/change_item",
         fmt::format(R"({{"baseId": {}, "materialId": {}, "moonId": {}}})", tierThree, ticket, powder),
         "InvalidItemId"},
        {"/item/change_item",
         fmt::format(R"({{"baseId": {}, "materialId": {}, "moonId": {}}})", tierThree, ticket, kNotOwned),
         "InvalidItemId"},
        {"/item/change_item", fmt::format(R"({{"baseId": {0}, "materialId": {0}}})", tierThree), "InvalidItemId"},
        {"/item/change_item", fmt::format(R"({{"baseId": {}, "materialId": {}}})", tierThree, worn),
         "NotSameSubTypeItem"},
        {"/item/change_item", fmt::format(R"({{"baseId": {}, "materialId": {}}})", tierThree, powder),
         "NotSameSubTypeItem"},
        {"/item/change_item", fmt::format(R"({{"baseId": {}, "materialId": {}}})", tierThree, kNotOwned),
         "InvalidItemId"},
        {"/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": -1}})", spare), "InvalidParameter"},
        {"/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 4}})", spare), "InvalidParameter"},
        {"/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 3}})", emptyPlace), "InvalidParameter"},
        {"/item/unlock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", spare), "InvalidParameter"},
        {"/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", kNotOwned), "InvalidItemId"},
        {"/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", powder), "InvalidItemType"},
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{}]}})", worn), "InvalidItem"},
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{}, {}]}})", spare, kNotOwned), "InvalidItemId"},
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{0}, {0}]}})", spare), "InvalidItemId"},
        {"/item/sell_item", R"({"itemIds": []})", "InvalidParameter"},
        {"/item/dissolve_item", fmt::format(R"({{"itemIds": [{}, {}]}})", spare, worn), "InvalidItem"},
        {"/item/dissolve_item", fmt::format(R"({{"itemIds": [{}]}})", powder), "InvalidItem"},
        {"/item/use", fmt::format(R"({{"itemId": {}, "useCount": 0}})", powder), "InvalidParameter"},
        {"/item/use", fmt::format(R"({{"itemId": {}, "useCount": -5}})", powder), "InvalidParameter"},
    };
    // One snapshot serves the whole table. If a case does change the account, the later
    // comparisons fail as well, so the first reported body is the one to look at.
    const JsonValue before = Post("/user/load");
    for (const Case& test : cases)
    {
        EXPECT_EQ(ErrorOf(Post(test.Path, test.Body)), test.Error) << test.Path << " " << test.Body;
        EXPECT_EQ(Post("/user/load"), before) << test.Path << " " << test.Body;
    }
}

// Every tier-four piece has six places, the fifth filled from its upgrade row, as an upgraded one has.
TEST_F(ItemRoutes, TierFourPiecesHaveSixPlaces)
{
    // Counts the pieces looked at, so that the test cannot pass on an account without tier-four
    // equipment.
    int pieces = 0;
    for (const auto& [id, item] : State().Items)
        if (IsEquipment(*item) && item->Tier() == 4)
        {
            ++pieces;
            // Fatal, because indexes 4 and 5 are read next and would lie outside a shorter list.
            ASSERT_EQ(item->Properties.size(), 6u) << item->ProtoID;
            EXPECT_NE(item->Properties[4].Type, Enumerations::ItemPropertyType::None) << item->ProtoID;
            EXPECT_EQ(item->Properties[5].Type, Enumerations::ItemPropertyType::None) << "Enchanting opens the sixth.";
        }
    EXPECT_GT(pieces, 0);
}

// Locks are paid once and kept by a change; unlocking is free; the bag grows until its last step.
TEST_F(ItemRoutes, LocksSurviveAChangeAndTheBagGrowsToItsLimit)
{
    // The first place is going to be locked, so the piece needs a second filled one that a change
    // can still roll.
    const uint64_t piece = Find([](const ItemData& item) {
        return IsEquipment(item) && item.EquippedSoulID == 0 && item.Tier() == 3 && item.Properties.size() >= 2 &&
               item.Properties[1].Type != Enumerations::ItemPropertyType::None;
    });
    const uint64_t ticket = Find([](const ItemData& item) { return item.ProtoID == 205001; });
    // Asks the server, since the client's copy does not follow these requests. It returns the
    // count of the first stack of that kind, or 0 with none, so the figures hold while each kind
    // sits in one stack.
    const auto tickets = [&](int protoId) {
        for (const auto& [id, entry] : Post("/user/load")["items"].Entries())
            if (entry["proto_id"].Text() == std::to_string(protoId))
                return std::stoi(entry["count"].Text());
        return 0;
    };
    // A lock is paid with one item of 233001, and a roll further down with one of 205001.
    const int locks = tickets(233001);
    ASSERT_GT(locks, 0);
    EXPECT_TRUE(Post("/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", piece))["result"].Text() ==
                "true");
    EXPECT_EQ(tickets(233001), locks - 1);
    EXPECT_EQ(ErrorOf(Post("/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", piece))),
              "InvalidParameter")
        << "A locked option is not paid for twice.";

    // Joins the type and level of one place, such as property_type_00 and property_level_00 for
    // place 0, so a change in either shows. An empty string means the piece was not found.
    const auto option = [&](int place) {
        for (const auto& [id, entry] : Post("/user/load")["items"].Entries())
            if (entry["id"].Text() == std::to_string(piece))
                return entry[fmt::format("property_type_{:02}", place)].Text() +
                       entry[fmt::format("property_level_{:02}", place)].Text();
        return std::string();
    };
    const std::string kept = option(0);
    const int optionTickets = tickets(205001);
    // One roll might bring the same option back by chance; five in a row make that unlikely.
    for (int roll = 0; roll < 5; ++roll)
    {
        const JsonValue changed =
            Post("/item/change_item", fmt::format(R"({{"baseId": {}, "materialId": {}}})", piece, ticket));
        ASSERT_EQ(ErrorOf(changed), "") << changed.ToJson();
        EXPECT_EQ(option(0), kept) << "The locked option stays through every roll.";
    }
    EXPECT_EQ(tickets(205001), optionTickets - 5);
    EXPECT_TRUE(Post("/item/unlock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", piece))["result"].Text() ==
                "true");
    // The figure also covers the second, refused lock, which would have left locks - 2 had it been
    // charged.
    EXPECT_EQ(tickets(233001), locks - 1) << "Unlocking costs nothing.";

    const auto& settings = DataManager::GameSettings();
    int grown = 0;
    JsonValue answer;
    // Tries once more than the limit allows. With a limit of 3, the request at grown == 3 must be
    // refused; if it were granted, grown would become 4, the loop would end and the check on grown
    // would fail.
    while (grown <= settings.MaxInventoryExpansionCount)
    {
        answer = Post("/user/increaseInventory");
        if (!ErrorOf(answer).empty())
            break;
        ++grown;
    }
    const JsonValue before = Post("/user/load");
    // The account may run out of gems before it reaches the last step, so either end is accepted.
    EXPECT_THAT(ErrorOf(answer), testing::AnyOf("MaxInventoryCount", "NotEnoughGem"));
    EXPECT_LE(grown, settings.MaxInventoryExpansionCount);
    EXPECT_EQ(ErrorOf(Post("/user/increaseInventory")), ErrorOf(answer));
    EXPECT_EQ(Post("/user/load"), before);
}

// A stage's drops need room: with the bag full the start is refused and nothing is spent; with room it starts.
TEST_F(ItemRoutes, AStageDoesNotStartWithAFullBag)
{
    const int stageId = State().OpenStages.begin()->first;
    const std::string start = fmt::format(R"({{"stageId": {}, "teamPos": 1, "friendUserId": 0}})", stageId);
    auto full = std::make_shared<GameTables>(GameTables::Current());
    // Lowers the base limit by the free room. With room for 120 and 90 items held it drops by 30,
    // so the account's limit on the server becomes 90 and the bag counts as full without an item
    // being added.
    full->GameSettings.MaxInventoryCount -= State().MaxInventoryCount() - State().GetCurrentInventoryCount();
    Game.Server().SetTables(full);
    const JsonValue before = Post("/user/load");
    EXPECT_EQ(ErrorOf(Post("/adventure/start", start)), "MaxInventoryCount");
    EXPECT_EQ(Post("/user/load"), before);

    // The client's tables were not touched, so a fresh copy of them gives the server its old limit
    // back, and the same body is accepted.
    Game.Server().SetTables(std::make_shared<GameTables>(GameTables::Current()));
    EXPECT_EQ(ErrorOf(Post("/adventure/start", start)), "");
}

// The workshops refuse what the account may not do, and change nothing: runes, crafting and dispatches.
TEST_F(ItemRoutes, WorkshopsRefuseWhatTheAccountMayNotDo)
{
    // The stack IDs that souls wear. Empty places put a 0 into the set, so picking a worn rune
    // from it has to skip that value.
    const std::set<uint64_t> worn = [] {
        std::set<uint64_t> ids;
        for (const auto& [id, soul] : State().AvailableSouls)
            for (const uint64_t rune : soul->Runes)
                ids.insert(rune);
        return ids;
    }();
    // Finds a stack of that level that no soul wears, with at least the given copies, so that
    // wearing cannot be the cause of a refusal.
    const auto runeAt = [&](int level, int copies) {
        return Find([&](const ItemData& item) {
            const auto rune = item.ProtoAs<ProtoData::RuneItemProto>();
            return rune && rune->Level == level && item.Count >= copies && !worn.contains(item.ID);
        });
    };
    const uint64_t two = runeAt(2, 8);
    const uint64_t six = runeAt(6, 2);
    const uint64_t wornRune = *std::ranges::find_if(worn, [](uint64_t id) { return id != 0; });
    const int maxLevel = DataManager::GameSettings().RuneUpGradeMaxLv;
    const uint64_t capped = runeAt(maxLevel, 1);
    const uint64_t powder = Find([](const ItemData& item) { return item.ProtoID == 219017; });
    // Keeps the first recipe with a making limit; the test on 0 stops later ones from replacing
    // it.
    int limited = 0;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->MakeLimitCnt > 0 && limited == 0)
            limited = recipe->ID;
    const int teamSoul =
        *std::ranges::find_if(State().Parties.begin()->second->SoulIDs, [](int id) { return id != 0; });

    struct Case
    {
        const char* Path;
        std::string Body;
        const char* Error;
    };
    // The numbers aim at one check each. For up_rune 3 is malformed, while 400 and -4, multiples
    // of four, get past that and fail on the stock. For mix_rune 2 + 2 from levels 2 and 6 has the
    // right total but mixed levels. For make_item 0, -5 and 11 are refused as parameters, while 10
    // gets as far as the missing materials or the recipe's own limit.
    const std::vector<Case> cases = {
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": 3}}}})", two), "InvalidParameter"},
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": 400}}}})", two), "NotEnoughMaterialCount"},
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": -4}}}})", two), "NotEnoughMaterialCount"},
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": 4}}}})", powder), "InvalidItemType"},
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": 4}}}})", capped), "InvalidItem"},
        {"/item/up_rune", fmt::format(R"({{"itemIds": {{"{}": 8}}}})", wornRune), "NotEnoughMaterialCount"},
        {"/item/mix_rune", fmt::format(R"({{"itemIds": {{"{}": 3}}}})", two), "InvalidParameter"},
        {"/item/mix_rune", fmt::format(R"({{"itemIds": {{"{}": 2, "{}": 2}}}})", two, six), "InvalidItem"},
        {"/item/mix_rune", fmt::format(R"({{"itemIds": {{"{}": 4}}}})", six), "InvalidItem"},
        {"/item/mix_rune_grade", fmt::format(R"({{"itemIds": {{"{}": 2}}}})", two), "InvalidItem"},
        {"/item/mix_rune_grade", R"({"itemIds": {}})", "InvalidParameter"},
        {"/item/make_item", R"({"makeId": 999999, "makeCount": 1})", "InvalidParameter"},
        {"/item/make_item", R"({"makeId": 1, "makeCount": 0})", "InvalidParameter"},
        {"/item/make_item", R"({"makeId": 1, "makeCount": -5})", "InvalidParameter"},
        {"/item/make_item", R"({"makeId": 1, "makeCount": 11})", "InvalidParameter"},
        {"/item/make_item", R"({"makeId": 1, "makeCount": 10})", "NotEnoughMakeMaterialItem"},
        {"/item/make_item", fmt::format(R"({{"makeId": {}, "makeCount": 10}})", limited), "LowShopLimitCount"},
        // The account has the lessons behind it, and so the first floor and no other.
        {"/dispatch/start", R"({"type": "JEWEL", "level": 2, "skinIds": [1, 2, 3]})", "LowLevel"},
        {"/dispatch/start", R"({"type": "NOPE", "level": 1, "skinIds": [1, 2, 3]})", "InvalidParameter"},
        {"/dispatch/end", R"({"dispatchId": 42, "dispatchTime": 1, "useGem": 0})", "InvalidParameter"},
        {"/dispatch/cancel", R"({"dispatchId": 42})", "InvalidParameter"},
        {"/dispatch/upgrade", R"({"type": "SPECIAL"})", "InvalidParameter"},
    };
    const JsonValue before = Post("/user/load");
    for (const Case& test : cases)
    {
        EXPECT_EQ(ErrorOf(Post(test.Path, test.Body)), test.Error) << test.Path << " " << test.Body;
        EXPECT_EQ(Post("/user/load"), before) << test.Path << " " << test.Body;
    }

    // A soul away on a dispatch joins no team and no second dispatch.
    std::vector<int> free;
    // Picks four owned souls that are not tied up. The first three leave together; the fourth
    // makes up a second team that differs from the first.
    for (const auto& [id, soul] : State().AvailableSouls)
        if (soul->HasSoul() && !soul->IsAdventure() && free.size() < 4)
            free.push_back(id);
    ASSERT_EQ(free.size(), 4u);
    const std::string team = fmt::format("[{}, {}, {}]", free[0], free[1], free[2]);
    // Has to come before the successful start: once the row is taken, the refusal would be
    // InvalidParameter instead.
    EXPECT_EQ(ErrorOf(Post("/dispatch/start", fmt::format(R"({{"type": "JEWEL", "level": 1, "skinIds": [{}, {}, {}]}})",
                                                          teamSoul, free[0], free[1]))),
              "DuplicatedSoulWithDispatch")
        << "A soul of a team stays.";
    // Fatal, because the remaining checks need free[0] to be away.
    ASSERT_EQ(ErrorOf(Post("/dispatch/start", fmt::format(R"({{"type": "JEWEL", "level": 1, "skinIds": {}}})", team))),
              "");
    EXPECT_EQ(
        ErrorOf(Post("/character/new_set_party",
                     fmt::format(R"({{"partyType": "DEFAULT_PARTY", "party": {{"2": [{}, 0, 0, 0, 0]}}}})", free[0]))),
        "DuplicatedSoulWithDispatch");
    EXPECT_EQ(ErrorOf(Post("/character/new_set_party",
                           fmt::format(R"({{"partyType": "ARENA", "party": {{"1": [{}, 0, 0, 0, 0]}}}})", free[0]))),
              "")
        << "The arena's team takes a soul away on a dispatch.";
    // Two of these souls are already away, yet the answer is InvalidParameter, so the row is
    // checked before the souls.
    EXPECT_EQ(ErrorOf(Post("/dispatch/start", fmt::format(R"({{"type": "JEWEL", "level": 1, "skinIds": [{}, {}, {}]}})",
                                                          free[0], free[1], free[3]))),
              "InvalidParameter")
        << "One dispatch per row.";
}
