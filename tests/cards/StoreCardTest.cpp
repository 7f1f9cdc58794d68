/*
 * Checks what store cells and the buy button show for goods, packages and advertisements. The
 * tests adjust store rows and the user's purchase records, then fill the widgets, whose texts
 * depend on both. Cells are filled again after a record changes, while the button must follow its
 * record from frame to frame.
 */
#include "core/state/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "net/NetworkManager.h"
#include "store/widgets/ProductListCell.h"
#include "store/widgets/StoreBuyButton.h"
#include "tests/cards/CardFixture.h"

using namespace Enumerations;
using namespace ProtoData;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace
{
using StoreCards = CardFixture;

TEST_F(StoreCards, ShowBonusesLimitsAndSoldOutGoods)
{
    const auto cells = Show(R"(<Column anchor="fill" padding="10"><Row><ProductListCell repeat="4"/></Row>
                               <Row><ContentsItemListCell repeat="5"/></Row></Column>)")
                           ->GetAllInChildren<StoreCell>();
    const auto& packages = DataManager::Packages().Values();
    const auto gems = MakeShared<PackageProto>(*packages[0]);
    gems->Display_Area_Type = StoreDisplayAreaType::GEM;
    gems->Purchase_Type = StorePurchaseType::None;
    // Together these are 330 gems. With no payment on record the cell shows them doubled to 660,
    // with a bonus of 330 and 200%. Once a payment is recorded under this ID, it shows 330, a
    // bonus of 30 and no percentage.
    gems->Items = {{RewardType::PAID_GEM, 0, 300}, {RewardType::BONUS_GEM, 0, 30}};
    cells[0]->UpdateContent(gems);
    for (int index = 1; index < 4; ++index)
        cells[index]->UpdateContent(packages[index - 1]);
    for (int index = 4; index < 9; ++index)
    {
        // The rows used are 28, 35, 42, 49 and 56, so the table needs at least 57.
        const auto goods = DataManager::Stores().Values().at(index * 7);
        // The limits run from 0 to 4. Zero means no limit, so cell 4 shows neither a remaining
        // count nor a sold-out text. Cell 7 has a limit of 3, but its record leaves 0.
        goods->TotalLimitCount = index - 4;
        // The record counts what is left.
        if (index == 7)
            User().StoreProducts[goods->ID] = {.PurchaseLimitCount = 0};
        goods->Discount_Pct = index == 5 ? 15 : 0;
        cells[index]->UpdateContent(goods);
    }
    Shot("goods");

    const auto texts = [&](int index) { return TextsOf(cells[index]->Owner()); };
    EXPECT_THAT(texts(0), AllOf(HasSubstr("Gems 660|"), HasSubstr("+Gems 330"), HasSubstr("200%")));
    EXPECT_THAT(texts(4), AllOf(Not(HasSubstr("left")), Not(HasSubstr("Sold out"))));
    EXPECT_THAT(texts(5), HasSubstr("15% Off"));
    EXPECT_THAT(texts(7), AllOf(HasSubstr("left: 0"), HasSubstr("Sold out")));

    // Cell 2 was given packages[1] in the loop, so the reused cell 0 must now read the same.
    cells[0]->UpdateContent(packages[1]);
    EXPECT_EQ(texts(0), texts(2));
    User().PaymentInfo[gems->ID] = 1;
    cells[0]->UpdateContent(gems);
    EXPECT_THAT(texts(0), AllOf(HasSubstr("Gems 330|"), HasSubstr("+Gems 30|"), Not(HasSubstr("%"))));
}

TEST_F(StoreCards, APackageRaisesItsIconAndASmallCellShowsItsIconAtOnce)
{
    const Ref<Object> shown =
        Show(R"(<Row anchor="fill" padding="10"><ProductListCell/><ContentsItemListCell/></Row>)");
    ProductListCell& wide = *shown->GetInChildren<ProductListCell>();
    const Ref<Image> icon = wide.Owner().FindDeep("Icon")->Get<Image>();
    // Read before the first UpdateContent, since a package moves the icon away from this position.
    const Vec2 laidOut = icon->GetRect().AnchoredPosition();

    const auto goods = [](std::string_view bundle) {
        const auto& rows = DataManager::Stores().Values();
        return *std::ranges::find(rows, bundle, &StoreBaseProto::BundleName);
    };
    const auto package = [](StoreDisplayAreaType area) {
        auto row = MakeShared<PackageProto>(*DataManager::Packages().Values().front());
        row->Display_Area_Type = area;
        return row;
    };
    // A goods row keeps the icon where the layout put it; a package raises it, highest on the package area.
    for (const auto& [row, position] : {std::pair<Shared<StoreBaseProto>, Vec2>{goods("consumable"), laidOut},
                                        {package(StoreDisplayAreaType::DAILY), Vec2(0, 70)},
                                        {package(StoreDisplayAreaType::PACKAGE), Vec2(0, 100)}})
    {
        wide.UpdateContent(row);
        EXPECT_EQ(icon->GetRect().AnchoredPosition(), position) << row->ID;
    }

    ContentsItemListCell& small = *shown->GetInChildren<ContentsItemListCell>();
    const Ref<Image> smallIcon = small.Owner().FindDeep("Icon")->Get<Image>();
    for (const std::string_view bundle : {"consumable", "system"})
    {
        const auto row = goods(bundle);
        small.UpdateContent(row);
        // No frame runs after UpdateContent, so the sprite must be set within that call. A missing
        // one stops the test here, before the next line reads its name.
        ASSERT_TRUE(smallIcon->GetSprite()) << bundle;
        EXPECT_EQ(smallIcon->GetSprite()->Name, row->Icon_Name) << bundle;
        EXPECT_EQ(smallIcon->Alpha(), 1.f) << bundle;
    }
}

TEST_F(StoreCards, TheBuyButtonCountsDownToTheNextAdvertisement)
{
    StoreBuyButton& button = *ShowGrid<StoreBuyButton>("<StoreBuyButton/>")[0];
    const auto goods = MakeShared<StoreProto>(*DataManager::Stores().Values()[0]);
    goods->Payment_Type = StorePaymentType::AdReward;
    goods->Purchase_Type = StorePurchaseType::Daily;
    goods->TotalLimitCount = 2;
    // The reference leads into the user's data, so later changes reach the button without another
    // Setup.
    StoreProductData& record = User().StoreProducts[goods->ID] = {.PurchaseLimitCount = 2};
    // The extra 0.9 seconds cover the time that passes before Setup reads the clock; the fraction
    // is dropped from the text. Hours run on past 24 instead of turning into days.
    record.InitDateTime = NetworkManager::Now().AddHours(26).AddSeconds(0.9);
    button.Setup(goods);
    EXPECT_EQ(TextsOf(button.Owner()), "26:00:00|");
    EXPECT_FALSE(button.Get<Selectable>()->Interactable);

    record.InitDateTime = NetworkManager::Now().AddSeconds(-1);
    Player.RunFrames();
    EXPECT_EQ(TextsOf(button.Owner()), "Available|");
    EXPECT_TRUE(button.Get<Selectable>()->Interactable);

    record.PurchaseLimitCount = 0;
    Player.RunFrames();
    EXPECT_EQ(TextsOf(button.Owner()), "Sold out|");
    // The button now has a plain price, which the earlier goods' countdown must not overwrite on
    // the next frame.
    button.Setup(StorePaymentType::Gold, "500");
    Player.RunFrames();
    EXPECT_EQ(TextsOf(button.Owner()), "500|");
}
} // namespace
