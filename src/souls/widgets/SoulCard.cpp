/*
 * Paints the parts that soul cards share: a backdrop in the element's colour, the sprites for
 * element and class, and the level label. `ShowElementAndClass` works from the prototype alone,
 * while the level comes either from a record or as a ready text and colour. The record overload
 * formats its badge, picks the colour and passes both to the other one.
 */
#include "souls/widgets/SoulCard.h"

#include "core/assets/StaticResourceManager.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Theme.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"

using namespace OptionalParts;

namespace
{
Color ColorOf(Enumerations::ElementalType element)
{
    using enum Enumerations::ElementalType;
    static const OrderedMap<Enumerations::ElementalType, std::string_view> kNames = {
        {Fire, "fire"}, {Leaf, "leaf"}, {Earth, "earth"}, {Water, "water"}, {All, "all"}};
    // An element outside the table, such as `None`, takes the theme's grey; the test keeps `at`
    // from throwing for it.
    return Theme::ColorNamed(kNames.contains(element) ? kNames.at(element) : "grey");
}
} // namespace

void SoulCard::Describe(Members<SoulCard>& m)
{
    m.Base<UiComponent>().Optional(NAMED(mBackdrop)).Optional(NAMED(mAttribugeBG));
    m.Optional(NAMED(mClassTypeIcon)).Optional(NAMED(mLevelText));
}

void SoulCard::ShowElementAndClass(const ProtoData::SoulProto& soul)
{
    const auto resources = StaticResourceManager::Instance();
    SetColor(mBackdrop, ColorOf(soul.Elemental));
    SetSprite(mAttribugeBG, resources->AttributeBGs[soul.Elemental]);
    SetSprite(mClassTypeIcon, resources->ClassIcons[soul.eClassType]);
}

void SoulCard::ShowLevel(const BaseSoulData& soul)
{
    ShowLevel(StringTable::GetFormatString(StringConstants::COMMON_LEVEL_BADGE, {{"Level", soul.Level}}),
              InterfaceUtility::GetSoulLevelColor(soul));
}

void SoulCard::ShowLevel(std::string text, Color color)
{
    ShowText(mLevelText, std::move(text));
    SetColor(mLevelText, color);
}

void SoulCard::HideLevel()
{
    Show(mLevelText, false);
}
