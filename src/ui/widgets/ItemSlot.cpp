/*
 * Turns an item record, a prototype, a soul or an owned item into one `Look` and draws it. The
 * set-up methods store the record that GetItemRepresentation returns, then fill a Look, through
 * DrawItem or by their own rules, and Draw writes the card's parts from it. Draw decides the count
 * label's visibility again each time, so SetCountVisible has to come after a set-up.
 */
#include "ui/widgets/ItemSlot.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"

using namespace Enumerations;
using namespace OptionalParts;

REGISTER_COMPONENT(ItemSlot);

// All that a card shows, so that nothing of an earlier subject can stay.
struct ItemSlot::Look
{
    std::string Bundle;
    std::string Icon;
    ItemGradeType Grade = ItemGradeType::Normal;
    // In place of the grade's.
    std::shared_ptr<Sprite> Frame;
    // Above 0 marks a rune, and then picks the background and frame instead of the grade.
    int RuneLevel = 0;
    CharacterType Class = CharacterType::ALL;
    std::string Tier;
    // Absent hides the label.
    std::optional<std::string> Count;
    bool HasPieceMark = false;
    int NameId = 0;
};

namespace
{
std::string CountText(int count)
{
    // Counts below 1 give an empty text: the label stays active but shows nothing.
    return count >= 1 ? InterfaceUtility::FormatCurrency(count) : "";
}

bool IsSoulTicket(const ProtoData::UsableItemProto& item)
{
    // The first main property must parse as a number that is a known soul id; an empty list or
    // other text means no.
    const auto soulId =
        item.MainProperties.empty() ? std::nullopt : Strings::TryParse<int>(item.MainProperties[0].Value);
    return soulId && DataManager::Souls().ContainsKey(*soulId);
}
} // namespace

void ItemSlot::Describe(Members<ItemSlot>& m)
{
    m.Base<UiComponent>().Field(NAMED(mIconImage)).Optional(NAMED(mGradeBg)).Optional(NAMED(mGradeFrame));
    m.Optional(NAMED(mCharacterTypeImage)).Optional(NAMED(mCharacterElementImage));
    m.Optional(NAMED(mCharacterTypeIconRoot)).Optional(NAMED(mTierText)).Optional(NAMED(mCountText));
    m.Optional(NAMED(mRuneStarRoot)).Optional(NAMED(mParticleObj)).Optional(NAMED(mSlotType));
    m.Optional(NAMED(mImgCardPiece)).Optional(NAMED(mNameText));
}

void ItemSlot::Setup(const ItemRepresentation& item)
{
    if (item.ID == 0)
        return;
    // Card pieces are tested first because SetupCardPiece sets IsProto in its record too. The
    // other way round, such a record would be looked up as an item prototype under the soul's id.
    if (item.IsCardPiece)
        SetupCardPiece(static_cast<int>(item.ID), item.Count);
    else if (item.IsProto)
        SetupProtoItem(static_cast<int>(item.ID), item.Count);
    else
        SetupItemData(item.ID, item.Count);
}

void ItemSlot::SetupProtoItem(int protoId, int count)
{
    mRepresentation = ItemRepresentation::Prototype(protoId, count);
    if (const auto proto = DataManager::Items().Find(protoId))
        DrawItem(*proto, nullptr, count, true);
}

void ItemSlot::SetupCardPiece(int soulProtoId, int count)
{
    mRepresentation = ItemRepresentation::CardPieces(soulProtoId, count);
    mRepresentation.IsProto = true;
    const auto soul = DataManager::Souls()[soulProtoId];
    Draw({.Bundle = BundleNames::Face_Box(),
          .Icon = soul->sResourceName,
          .Frame = StaticResourceManager::Instance()->GetSoulFrame(soul->iDefaultGrade),
          .Count = CountText(count),
          .HasPieceMark = true,
          .NameId = soul->iName});
}

void ItemSlot::SetupItemData(Shared<ItemData> item)
{
    mRepresentation = ItemRepresentation::Owned(item->ID, item->Count);
    mItemData = item;
    // DrawItem gets GetCount when it is not 0, while the record keeps the stack: with 5 obtained
    // and 120 held, 5 is passed on and the record says 120.
    if (const auto proto = item->Proto())
        DrawItem(*proto, item, item->GetCount != 0 ? item->GetCount : item->Count, false);
}

void ItemSlot::SetupItemData(uint64_t itemId, int count)
{
    mRepresentation = ItemRepresentation::Owned(itemId, count);
    const Shared<ItemData> item = DataManager::UserData()->GetItemData(itemId);
    // For an item the player does not own, CurrentData keeps its earlier value although the record
    // is already new.
    if (!item)
        return;
    mItemData = item;
    if (const auto proto = item->Proto())
        DrawItem(*proto, item, count, true);
}

bool ItemSlot::SetupBagItem(const Shared<ItemData>& item)
{
    const auto proto = item->Proto();
    if (!proto)
        return false;
    mRepresentation = ItemRepresentation::Owned(item->ID, item->Count);
    mItemData = item;
    Look look{.Bundle = proto->BundleName,
              .Icon = proto->sIconName,
              .Grade = item->GradeType(),
              .Count = InterfaceUtility::FormatCurrency(item->Count),
              .NameId = proto->iName};
    // The casts below rely on eType matching the prototype's real class. A kind that ends in
    // `default` has already changed the record and CurrentData.
    switch (proto->eType)
    {
    case ItemType::EQUIPMENT:
        look.Class = static_cast<const ProtoData::EquipmentItemProto&>(*proto).eClassType;
        look.Tier = Format("T{0}", proto->Tier);
        // Enchantment takes the count's place: level 3 reads +3, and level 0 leaves the label
        // blank.
        look.Count = item->EnchantLevel > 0 ? Format("+{0}", item->EnchantLevel) : "";
        break;
    case ItemType::CONSUMABLE:
        look.Class = static_cast<const ProtoData::ConsumableItemProto&>(*proto).ClassType;
        look.Tier = proto->Tier != 0 ? Format("T{0}", proto->Tier) : "";
        break;
    case ItemType::RUNE: look.RuneLevel = static_cast<const ProtoData::RuneItemProto&>(*proto).Level; break;
    case ItemType::USABLE: break;
    default: return false;
    }
    Draw(look);
    return true;
}

void ItemSlot::DrawItem(const ProtoData::ItemProto& proto, const Shared<ItemData>& owned, int count,
                        bool showsTicketSoul)
{
    Look look{.Bundle = proto.BundleName, .Icon = proto.sIconName, .NameId = proto.iName};
    // Grade and enchantment are read for equipment alone, so the other kinds keep the Normal grade
    // of a fresh Look.
    switch (proto.eType)
    {
    case ItemType::EQUIPMENT:
        look.Grade = owned ? owned->GradeType() : ItemGradeType::Normal;
        look.Class = static_cast<const ProtoData::EquipmentItemProto&>(proto).eClassType;
        look.Tier = Format("T{0}", proto.Tier);
        if (owned && owned->EnchantLevel > 0)
            look.Count = Format("+{0}", owned->EnchantLevel);
        break;
    case ItemType::USABLE:
        // A soul ticket takes its icon from the face bundle and carries the piece mark, then falls
        // through to get its count as a consumable does.
        look.HasPieceMark = showsTicketSoul && IsSoulTicket(static_cast<const ProtoData::UsableItemProto&>(proto));
        if (look.HasPieceMark)
            look.Bundle = BundleNames::Face_Box();
        [[fallthrough]];
    case ItemType::CONSUMABLE: look.Count = CountText(count); break;
    case ItemType::SYSTEM:
        look.Bundle = CardPicture::kSystemBundle;
        look.Count = CountText(count);
        break;
    case ItemType::RUNE: look.RuneLevel = static_cast<const ProtoData::RuneItemProto&>(proto).Level; [[fallthrough]];
    case ItemType::COSTUME:
        // A single rune or costume leaves Count absent, which hides the label.
        if (count > 1)
            look.Count = CountText(count);
        break;
    // A kind not handled above hides the whole slot object instead of drawing.
    default: return Owner().SetActive(false);
    }
    Draw(look);
}

void ItemSlot::Draw(const Look& look)
{
    const auto resources = StaticResourceManager::Instance();
    const bool isRune = look.RuneLevel > 0;
    // Grades ask for a picture one above their value, so value 0 asks for 1, while a rune of level
    // 3 asks for 3.
    const int shade = isRune ? look.RuneLevel : static_cast<int>(look.Grade) + 1;
    SetSprite(mGradeBg, resources->GetItemBackground(shade));
    SetSprite(mGradeFrame, look.Frame ? look.Frame : resources->GetItemFrame(shade));
    Show(mParticleObj, look.Grade >= ItemGradeType::Epic);

    Show(mCharacterTypeIconRoot, look.Class != CharacterType::ALL);
    SetSprite(mCharacterElementImage, resources->AttributeBGs[ElementalType::None]);
    SetSprite(mCharacterTypeImage, resources->ClassIcons[look.Class]);

    Show(mRuneStarRoot, isRune);
    if (mRuneStarRoot)
        InterfaceUtility::EnableChildObjects(*mRuneStarRoot, look.RuneLevel);
    ShowText(mTierText, look.Tier);
    Show(mCountText, look.Count.has_value());
    SetText(mCountText, look.Count.value_or(""));
    Show(mImgCardPiece, look.HasPieceMark);
    SetText(mNameText, look.NameId != 0 ? StringTable::GetString(look.NameId) : "");
    // The icon is dereferenced unchecked, unlike the optional parts, so a slot must have one.
    CardPicture::LoadIcon(*mIconImage, look.Bundle, look.Icon);
}

void ItemSlot::SetGradeVisible(bool visible)
{
    Show(mGradeBg, visible);
    // Hides a shop slot's frame even when the grade background is to be seen.
    Show(mGradeFrame, visible && mSlotType != SlotType::ShopItem);
}

void ItemSlot::SetCountVisible(bool visible)
{
    Show(mCountText, visible);
}

void ItemSlot::OnIconRoot(bool on)
{
    mToolTipAvailable = on;
    // Acts on the parent of the class icon's root, not on the root itself, whose visibility Draw
    // sets by class.
    ShowParent(mCharacterTypeIconRoot, on);
}
