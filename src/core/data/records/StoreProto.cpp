/*
 * Binds the columns of store goods, packages and package buffs to their records. StoreProto and
 * PackageProto first pull in the shared columns through Base and then add their own. A package
 * carries its contents as numbered slots, some of them possibly empty, and ItemList gives callers
 * the used ones.
 */
#include "core/data/records/StoreProto.h"

#include "core/data/records/References.h"

namespace ProtoData
{

// Works on a copy, so Items keeps its slots and the caller owns the result. If the second of three
// slots is NONE, the list has two entries and the third slot moves from index 2 to 1, so an index
// here is not a slot number.
std::vector<PackageItemInfo> PackageProto::ItemList() const
{
    std::vector<PackageItemInfo> items = Items;
    std::erase_if(items, [](const PackageItemInfo& item) { return item.Type == Enumerations::RewardType::NONE; });
    return items;
}

void StoreBaseProto::Describe(Members<StoreBaseProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(NameID), To::Text());
    m.Column("bundle_name", NAMED(BundleName));
    // The row itself names the sprite's bundle, so icon_name is resolved together with
    // bundle_name.
    m.Column("icon_name", NAMED(Icon_Name), To::SpriteInColumn("bundle_name"));
    m.Column("payment_type", NAMED(Payment_Type));
    m.Column("display_type", NAMED(Display_Type));
    m.Column("display_area", NAMED(Display_Area_Type));
    m.Column("goods_price", NAMED(Goods_Price));
    m.Column("discount_pct", NAMED(Discount_Pct));
    m.Column("lock_type", NAMED(Lock_Type));
    m.Column("purchase_type", NAMED(Purchase_Type));
    m.Column("limit_count", NAMED(TotalLimitCount));
    m.Column("limit_accountLv", NAMED(Limit_AccountLv));
    m.Column("sort", NAMED(Sort));
}

void StoreProto::Describe(Members<StoreProto>& m)
{
    m.Base<StoreBaseProto>();
    m.Column("goods_type", NAMED(Goods_Type));
    m.Column("goods_sub_type", NAMED(Goods_Sub_Type));
    m.Column("goods_count", NAMED(Goods_Count));
}

void PackageItemInfo::Describe(Members<PackageItemInfo>& m)
{
    m.Column("item_type{0}", NAMED(Type));
    m.Column("item_proto{0}", NAMED(ProtoID), To::Reward("item_type{0}"));
    m.Column("item_count{0}", NAMED(Count));
}

void PackageProto::Describe(Members<PackageProto>& m)
{
    m.Base<StoreBaseProto>();
    m.Column("event_type", NAMED(Event_Type));
    // The names cross here: package_type fills Visiblity, while PackageType takes property_type.
    m.Column("package_type", NAMED(Visiblity));
    m.Column("property_type", NAMED(PackageType));
    m.Column("property_value", NAMED(PackageValue));
    m.Column("simple_name", NAMED(SimpleName));
    m.Column("link", NAMED(Link));
    m.Column("image_type", NAMED(image_type));
    m.Column("mission", NAMED(mission));
    m.Column("User_Type", NAMED(mUserType));
    m.Column("purchase_type2", NAMED(purchaseType2));
    // Slots 1 to 5 expand the {0} in PackageItemInfo, giving item_type1 to item_type5.
    m.Nested(1, 5, NAMED(Items));
}

void Package_buff::Describe(Members<Package_buff>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("property_type", NAMED(property_type));
    m.Column("property_value", NAMED(property_value));
    m.Column("effect_icon", NAMED(iconName), To::Sprite());
    m.Column("name", NAMED(BuffNameNumber), To::Text());
    m.Column("matrial_item", NAMED(MatrialItem));
}

void Packagebuff_master::Describe(Members<Packagebuff_master>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("group_id", NAMED(group_id));
    m.Split("buff_Id", NAMED(buff_id), To::Row("package_buff"));
}

} // namespace ProtoData
