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

    static std::string ErrorOf(const JsonValue& answer) { return answer["error"]["name"].Text(); }

    static const UserData& State() { return *DataManager::UserData(); }

    // The first owned stack that fits, by the client's copy of the state after the login.
    static uint64_t Find(const std::function<bool(const ItemData&)>& fits)
    {
        for (const auto& [id, item] : State().Items)
            if (fits(*item))
                return id;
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
    const uint64_t capped = Find([](const ItemData& item) {
        const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
        return IsEquipment(item) && item.Tier() == 3 && item.EnchantLevel >= levels.at(2);
    });
    const uint64_t powder = Find([](const ItemData& item) { return item.ProtoID == 219017; });
    const uint64_t tierThree = Find([](const ItemData& item) {
        return IsEquipment(item) && item.EquippedSoulID == 0 && item.Tier() == 3 && item.Grade >= 1;
    });
    const uint64_t emptyPlace = Find([](const ItemData& item) {
        return IsEquipment(item) && item.Properties.size() >= 4 &&
               item.Properties[3].Type == Enumerations::ItemPropertyType::None;
    });
    constexpr uint64_t kNotOwned = 987'654'321;

    struct Case
    {
        const char* Path;
        std::string Body;
        const char* Error;
    };
    const std::vector<Case> cases = {
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", kNotOwned), "InvalidItemId"},
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", powder), "InvalidItemType"},
        {"/item/enchant_item", fmt::format(R"({{"baseId": {}}})", capped), "MaxEnchantLevel"},
        {"/item/upgrade_item", fmt::format(R"({{"n_base_id": {}}})", tierOne), "InvalidItem"},
        {"/item/upgrade_item", fmt::format(R"({{"n_base_id": {}}})", kNotOwned), "InvalidItemId"},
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
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{}]}})", worn), "InvalidItem"},
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{}, {}]}})", spare, kNotOwned), "InvalidItemId"},
        {"/item/sell_item", fmt::format(R"({{"itemIds": [{0}, {0}]}})", spare), "InvalidItemId"},
        {"/item/sell_item", R"({"itemIds": []})", "InvalidParameter"},
        {"/item/dissolve_item", fmt::format(R"({{"itemIds": [{}, {}]}})", spare, worn), "InvalidItem"},
        {"/item/dissolve_item", fmt::format(R"({{"itemIds": [{}]}})", powder), "InvalidItem"},
        {"/item/use", fmt::format(R"({{"itemId": {}, "useCount": 0}})", powder), "InvalidParameter"},
        {"/item/use", fmt::format(R"({{"itemId": {}, "useCount": -5}})", powder), "InvalidParameter"},
    };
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
    int pieces = 0;
    for (const auto& [id, item] : State().Items)
        if (IsEquipment(*item) && item->Tier() == 4)
        {
            ++pieces;
            ASSERT_EQ(item->Properties.size(), 6u) << item->ProtoID;
            EXPECT_NE(item->Properties[4].Type, Enumerations::ItemPropertyType::None) << item->ProtoID;
            EXPECT_EQ(item->Properties[5].Type, Enumerations::ItemPropertyType::None) << "Enchanting opens the sixth.";
        }
    EXPECT_GT(pieces, 0);
}

// Locks are paid once and kept by a change; unlocking is free; the bag grows until its last step.
TEST_F(ItemRoutes, LocksSurviveAChangeAndTheBagGrowsToItsLimit)
{
    const uint64_t piece = Find([](const ItemData& item) {
        return IsEquipment(item) && item.EquippedSoulID == 0 && item.Tier() == 3 && item.Properties.size() >= 2 &&
               item.Properties[1].Type != Enumerations::ItemPropertyType::None;
    });
    const uint64_t ticket = Find([](const ItemData& item) { return item.ProtoID == 205001; });
    const auto tickets = [&](int protoId) {
        for (const auto& [id, entry] : Post("/user/load")["items"].Entries())
            if (entry["proto_id"].Text() == std::to_string(protoId))
                return std::stoi(entry["count"].Text());
        return 0;
    };
    const int locks = tickets(233001);
    ASSERT_GT(locks, 0);
    EXPECT_TRUE(Post("/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", piece))["result"].Text() ==
                "true");
    EXPECT_EQ(tickets(233001), locks - 1);
    EXPECT_EQ(ErrorOf(Post("/item/lock_option", fmt::format(R"({{"itemId": {}, "pos": 0}})", piece))),
              "InvalidParameter")
        << "A locked option is not paid for twice.";

    const auto option = [&](int place) {
        for (const auto& [id, entry] : Post("/user/load")["items"].Entries())
            if (entry["id"].Text() == std::to_string(piece))
                return entry[fmt::format("property_type_{:02}", place)].Text() +
                       entry[fmt::format("property_level_{:02}", place)].Text();
        return std::string();
    };
    const std::string kept = option(0);
    const int optionTickets = tickets(205001);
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
    EXPECT_EQ(tickets(233001), locks - 1) << "Unlocking costs nothing.";

    const auto& settings = DataManager::GameSettings();
    int grown = 0;
    JsonValue answer;
    while (grown <= settings.MaxInventoryExpansionCount)
    {
        answer = Post("/user/increaseInventory");
        if (!ErrorOf(answer).empty())
            break;
        ++grown;
    }
    const JsonValue before = Post("/user/load");
    EXPECT_THAT(ErrorOf(answer), testing::AnyOf("MaxInventoryCount", "NotEnoughGem"));
    EXPECT_LE(grown, settings.MaxInventoryExpansionCount);
    EXPECT_EQ(ErrorOf(Post("/user/increaseInventory")), ErrorOf(answer));
    EXPECT_EQ(Post("/user/load"), before);
}
