/*
 * Fills item slots, tooltips and info panels with items of different kinds and checks what they
 * then show. The tests build widgets from markup through CardFixture, hand them an owned item, a
 * table row or card pieces, and read back texts, sprites and visible parts. Much of it turns on
 * reuse: one widget is filled several times, and nothing of its earlier subjects may remain.
 */
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/widgets/ItemInfoPanels.h"
#include "items/widgets/ItemSkillTooltip.h"
#include "tests/cards/CardFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ItemSlot.h"

using namespace ProtoData;
using testing::HasSubstr;
using testing::Not;

namespace
{
using ItemCards = CardFixture;

TEST_F(ItemCards, EveryKindAndGradeHasAPicture)
{
    // The 44 slots take 5 grades, 6 levels, 6 souls and 27 rows of the item table. The last of
    // those rows has index 26 * 7 = 182, so with fewer than 183 rows items.at throws.
    const auto slots = ShowGrid<ItemSlot>(R"(<ItemSlot repeat="44"/>)");
    std::vector<ItemRepresentation> items;
    for (int grade = 0; grade < 5; ++grade)
        items.push_back(ItemRepresentation::Owned(Equipment(grade)->ID, 1));
    for (int level = 1; level <= 6; ++level)
        items.push_back(ItemRepresentation::Prototype(400100 + level, level));
    for (int index = 0; index < 6; ++index)
        items.push_back(ItemRepresentation::CardPieces(DataManager::Souls().Keys()[index], 20));
    for (size_t index = 0; index < std::size(DataManager::Items().Keys()); index += 7)
        items.push_back(ItemRepresentation::Prototype(DataManager::Items().Keys()[index], 1234567));
    for (size_t index = 0; index < slots.size(); ++index)
        slots[index]->Setup(items.at(index));
    Shot("items");
    for (const auto& slot : slots)
    {
        const auto icon = slot->Owner().FindDeep("Icon")->Get<Image>();
        EXPECT_TRUE(icon->GetSprite() && icon->Alpha() == 1) << slot->GetItemRepresentation().ID;
    }
}

TEST_F(ItemCards, AReusedSlotKeepsNothingOfItsLastSubject)
{
    ItemSlot& slot = *ShowGrid<ItemSlot>("<ItemSlot/>")[0];
    const auto shows = [&](const char* part) { return slot.Owner().FindDeep(part)->IsActive(); };
    const Shared<ItemData> legend = Equipment(4);
    legend->EnchantLevel = 7;

    slot.SetupCardPiece(Leader()->ProtoID, 12345);
    // The whole text is compared, so the grouped count must be the one text the slot shows.
    EXPECT_EQ(TextsOf(slot.Owner()), "12,345|");
    slot.SetupItemData(legend);
    EXPECT_THAT(TextsOf(slot.Owner()), HasSubstr("+7|"));
    EXPECT_TRUE(shows("Glow") && !shows("Piece"));
    // The same item, now by its table row, has no enchant level, so the +7 must go.
    slot.SetupProtoItem(legend->ProtoID, 1);
    EXPECT_THAT(TextsOf(slot.Owner()), Not(HasSubstr("+")));

    // No frame runs between these two calls, so the legend's picture may still be loading when
    // gold takes the slot. Gold's sprite is noted at once and compared again after half a second,
    // when a late arrival would have replaced it.
    slot.SetupItemData(legend);
    slot.SetupProtoItem(SystemItemProto::GOLD, 5);
    const auto icon = slot.Owner().FindDeep("Icon")->Get<Image>();
    const auto gold = icon->GetSprite();
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(shows("Glow"));
    EXPECT_EQ(icon->GetSprite(), gold) << "a late load landed";

    // Filled while inactive, the slot must still end up with the legend's picture at full alpha
    // once it is active again.
    slot.Owner().SetActive(false);
    slot.SetupItemData(legend);
    slot.Owner().SetActive(true);
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(icon->GetSprite() != gold && icon->Alpha() == 1);
}

// A card with a place for its name names every kind it can show, a costume, a token and card pieces among them; the
// calendar's days had none.
TEST_F(ItemCards, ANamedCardNamesWhatItShows)
{
    ItemSlot& slot = *ShowGrid<ItemSlot>(R"(<ItemSlot named="true"/>)")[0];
    const auto name = [&] { return slot.Owner().FindDeep("Name")->Get<Label>()->Text(); };
    const auto costume = FirstItem<CostumeItemProto>();
    const auto token = FirstItem<ConsumableItemProto>();
    const Shared<ItemData> legend = Equipment(4);
    struct Case
    {
        ItemRepresentation Item;
        int NameId;
    };
    for (const auto& [item, nameId] :
         {Case{ItemRepresentation::Prototype(costume->ID, 1), costume->iName},
          Case{ItemRepresentation::Prototype(token->ID, 3), token->iName},
          Case{ItemRepresentation::Prototype(SystemItemProto::GOLD, 5000),
               DataManager::Items()[SystemItemProto::GOLD]->iName},
          Case{ItemRepresentation::CardPieces(Leader()->ProtoID, 3), Leader()->Proto()->iName},
          Case{ItemRepresentation::Owned(legend->ID, 1), legend->Proto()->iName}})
    {
        slot.Setup(item);
        EXPECT_EQ(name(), StringTable::GetString(nameId)) << item.ID;
        // Without this, a name ID with no text behind it could pass the comparison above with both
        // sides empty.
        EXPECT_FALSE(name().empty()) << item.ID;
    }
    Shot("named_card");
    EXPECT_FALSE(ShowGrid<ItemSlot>("<ItemSlot/>")[0]->Owner().FindDeep("Name")) << "only where asked for";
}

TEST_F(ItemCards, HoldingARewardShowsItsTooltip)
{
    const Shared<ItemData> legend = Equipment(4);
    PopupManager::Instance()->OpenReward().SetRewardItem({ItemRepresentation::Owned(legend->ID, 1),
                                                          ItemRepresentation::Prototype(SystemItemProto::GOLD, 5000),
                                                          ItemRepresentation::CardPieces(Leader()->ProtoID, 3)});
    Shot("rewards");
    // Slot 0 holds the legend, the first in the reward list. The tooltip stays while the press is
    // held, and frames must run after Release before it is gone.
    Player.Press(Player.Locate("ItemSlot[0]"));
    Shot("item_tooltip");
    EXPECT_THAT(Player.Read("ItemSkillTooltip/Name"), HasSubstr(StringTable::GetString(legend->Proto()->iName)));
    Player.Release();
    Player.RunFrames();
    EXPECT_FALSE(Player.IsVisible("ItemSkillTooltip"));
}

// A card without its grade's frame, as the calendar's days draw theirs, still offers its tooltip.
TEST_F(ItemCards, ACardWithoutItsGradeStillShowsItsTooltip)
{
    const auto costume = FirstItem<CostumeItemProto>();
    ItemSlot& slot = *ShowGrid<ItemSlot>("<ItemSlot/>")[0];
    slot.Setup(ItemRepresentation::Prototype(costume->ID, 1));
    slot.SetGradeVisible(false);
    Player.RunFrames(1);
    Player.Press(Player.Locate("ItemSlot"));
    EXPECT_THAT(Player.Read("ItemSkillTooltip/Name"), HasSubstr(StringTable::GetString(costume->iName)));
    Player.Release();
}

TEST_F(ItemCards, AReusedTooltipReadsLikeAFreshOne)
{
    // The value is written into the prototype, which the last subject reaches by its ID. 1440 is
    // 24 times 60, and the raw text contains no "24", so the check after the loop looks for the
    // converted figure.
    const auto booster = FirstItem<UsableItemProto>(
        [](const auto& item) { return item.eSubType == Enumerations::UsableItemType::EXP_BOOSTER; });
    booster->MainProperties[0].Value = "1440";
    const auto item = [](int id) {
        // The id is captured by value, since the parameter is gone by the time the returned
        // function runs.
        return [=](ItemSkillTooltip& view) { view.Setup(ItemRepresentation::Prototype(id, 3)); };
    };
    // The order puts unlike subjects side by side, so each has something to clear away. Their
    // number must match the nine fresh tooltips, and the booster comes last because the reused
    // tooltip is read again after the loop.
    const std::vector<std::function<void(ItemSkillTooltip&)>> subjects = {
        [](auto& view) { view.Setup(ItemRepresentation::Owned(Equipment(4)->ID, 1)); },
        item(FirstItem<CostumeItemProto>()->ID),
        [](auto& view) { view.Setup(ItemRepresentation::Owned(Equipment(0)->ID, 1)); },
        item(Equipment(0)->ProtoID),
        [](auto& view) { view.Setup(Leader()->ActiveSkill_1()); },
        item(FirstItem<RuneItemProto>()->ID),
        [](auto& view) { view.Setup(Leader()->PassiveSkill()); },
        [](auto& view) { view.Setup("Stamina", "Spent on every battle."); },
        item(booster->ID)};
    const auto fresh = ShowGrid<ItemSkillTooltip>(R"(<ItemSkillTooltip repeat="9" width="400"/>)");
    const auto reused = Make<ItemSkillTooltip>("ItemSkillTooltip");
    for (size_t index = 0; index < subjects.size(); ++index)
    {
        subjects[index](*fresh[index]);
        subjects[index](*reused);
        EXPECT_EQ(TextsOf(reused->Owner()), TextsOf(fresh[index]->Owner()));
    }
    EXPECT_THAT(TextsOf(reused->Owner()), HasSubstr("24"));
    reused->Owner().SetActive(false);
    Shot("item_tooltips");
}

TEST_F(ItemCards, PanelsMarkChangesAndDropOldLines)
{
    const auto panels =
        ShowGrid<InfoItemBase>(R"(<EquipInfo width="380"/><RuneInfo width="380"/><CostumeInfo width="380"/>
                                                  <ConsumableInfo width="380"/><CardPieceInfo width="380"/>)");
    // Apart from the prototype ID the item keeps its default fields, so it brings no properties
    // for a panel to list.
    const auto owned = [](const auto& proto) {
        const auto item = MakeShared<ItemData>();
        item->ProtoID = proto->ID;
        return item;
    };
    panels[1]->SetItemInfo(owned(FirstItem<RuneItemProto>()));
    panels[2]->SetItemInfo(owned(FirstItem<CostumeItemProto>()));
    panels[3]->SetItemInfo(owned(FirstItem<ConsumableItemProto>()));
    panels[4]->SetCardPieceInfo({.SkinID = Leader()->ProtoID, .GetCount = 5});

    EquipInfo& info = The<EquipInfo>("EquipInfo");
    const Shared<ItemData> before = Equipment(4);
    const auto after = MakeShared<ItemData>(*before);
    // For levels 1 to 5 the result differs from the old level and stays in range: 4 becomes 5, and
    // 5 wraps round to 1. The copy's other properties are left alone, so Property2 must carry no
    // change mark.
    after->Properties[0].Level = before->Properties[0].Level % 5 + 1;
    info.SetItemInfo(before);
    info.SetupChangeProperties(before, after, false, false);
    Shot("item_panels");
    EXPECT_TRUE(Player.IsVisible("Property1/Change"));
    EXPECT_FALSE(Player.IsVisible("Property2/Change"));

    // The prototype is the same but the properties are gone, so the line filled above must
    // disappear.
    info.SetItemInfo(owned(before->Proto()));
    EXPECT_FALSE(Player.IsVisible("Property1"));
}
} // namespace
