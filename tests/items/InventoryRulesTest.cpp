#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "items/inventory/InventoryScrollView.h"
#include "items/inventory/MainInventoryPanel.h"
#include "souls/panel/ItemDetailDialogs.h"

#include <gmock/gmock.h>

using Enumerations::ItemSortOrder;

namespace
{
// Pieces of one tier, grade and enchant level without properties, so that the slot decides.
class InventoryRules : public testing::Test
{
protected:
    InventoryRules()
    {
        mTables.LoadCsv("item", "ID,main_type,sub_type,tier\n"
                                "1,EQUIPMENT,WEAPON,3\n"
                                "2,EQUIPMENT,RING,3\n"
                                "3,EQUIPMENT,HELM,3\n"
                                "4,CONSUMABLE,EXPTOKEN,3\n");
    }

    static Shared<ItemData> Piece(int protoId, int grade = 1, int enchant = 0)
    {
        auto item = MakeShared<ItemData>();
        item->ID = static_cast<uint64_t>(protoId);
        item->ProtoID = protoId;
        item->Count = 1;
        item->Grade = grade;
        item->EnchantLevel = enchant;
        return item;
    }

    static std::vector<int> Protos(const std::vector<Shared<ItemData>>& items)
    {
        std::vector<int> ids;
        for (const auto& item : items)
            ids.push_back(item->ProtoID);
        return ids;
    }

    GameTables& mTables = GameTables::Current();
};
} // namespace

// Every key sorts from high to low, the slot rank too: not equipment 99, ring 6, helm 1, weapon 0. Ascending is the
// mirror.
TEST_F(InventoryRules, TheSlotRankSortsFromHighToLowLikeEveryKey)
{
    for (const auto sortType :
         {ItemSortOrder::Tier, ItemSortOrder::Grade, ItemSortOrder::Enhance, ItemSortOrder::OptionCount})
    {
        std::vector<Shared<ItemData>> items{Piece(1), Piece(3), Piece(4), Piece(2)};
        InventoryScrollView::Sort(items, sortType, true);
        EXPECT_THAT(Protos(items), testing::ElementsAre(4, 2, 3, 1)) << static_cast<int>(sortType);
        InventoryScrollView::Sort(items, sortType, false);
        EXPECT_THAT(Protos(items), testing::ElementsAre(1, 3, 2, 4)) << static_cast<int>(sortType);
    }
}

// The bag groups the world rule's sum as k x (f x (e x e / 6)) + c, the soul window as e x e x f x k / 6 + c: in
// single precision they part at some levels.
TEST_F(InventoryRules, TheBagsPowderFollowsItsOwnGroupingOfTheSum)
{
    struct Case
    {
        int Base, PerEnchant;
        float Factor;
        int Enchant, Bag, SoulWindow;
    };
    const PROTO_DATA_MODE mode = DataManager::ProtoDataMode;
    DataManager::ProtoDataMode = PROTO_DATA_MODE::WORLD;
    for (const Case& at : {Case{0, 15, 1.0f, 10, 249, 250}, Case{10, 5, 1.3f, 6, 49, 48}, Case{10, 5, 1.0f, 3, 17, 17},
                           Case{10, 5, 1.0f, 0, 10, 10}})
    {
        mTables.GameSettings.DismantleCountByTier = {0, 0, at.Base};
        mTables.GameSettings.DismantleEnchantByTier = {0, 0, at.PerEnchant};
        mTables.GameSettings.DismantleFactorByGrade = {at.Factor};
        const Shared<ItemData> weapon = Piece(1, 1, at.Enchant);
        EXPECT_EQ(MainInventoryPanel::GetMagicPowder(*weapon), at.Bag) << at.PerEnchant << " " << at.Enchant;
        EXPECT_EQ(EquipDetailDialog::GetMagicPowder(*weapon), at.SoulWindow) << at.PerEnchant << " " << at.Enchant;
    }
    DataManager::ProtoDataMode = mode;
}
