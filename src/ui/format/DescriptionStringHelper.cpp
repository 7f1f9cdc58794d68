/*
 * Builds display texts from string table entries and numbers. Single property values go through
 * PropertyLine, which joins name, sign and amount, while passives and skills hand their text id
 * and values to GetDescriptionInternal. Whether a number is shown as a percentage is mostly
 * decided by StatusHelper.
 */
#include "ui/format/DescriptionStringHelper.h"

#include "core/state/DataManager.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"

#include <regex>

using Enumerations::ItemPropertyType;

namespace DescriptionStringHelper
{
namespace
{
constexpr float kPercent = 0.01f;

const std::regex& CommonRegex()
{
    // The name is optional, so "[#]" counts as a marker too. Being static, the pattern is compiled
    // once, on first use.
    static const std::regex sMarker(R"(\[#(\w+)?\])");
    return sMarker;
}

bool Multiplies(ItemPropertyType property)
{
    using enum ItemPropertyType;
    return property == CriticalPercent || property == PenetratePercent || property == T4_CriticalPercent ||
           property == T4_PenetratePercent;
}

std::string Amount(ItemPropertyType property, float value)
{
    return StatusHelper::IsPercentProperty(property) ? ToText(value * kPercent, "P1") : ToText(value, "F0");
}

std::string PropertyLine(ItemPropertyType property, std::string_view sign, float value)
{
    // These properties have a text that holds the place for the value itself, under the key "sec",
    // so the sign is not used.
    if (StatusHelper::isSecondProperty(property))
        return StringTable::GetFormatString(StringConstants::ITEM_PROPERTY_NAMES.at(property), {{"sec", value}});
    return Format("{0} {1}{2}", GetPropertyName(property), sign, Amount(property, value));
}
} // namespace

std::string GetRegexStringFormat(const std::vector<std::string>& contents, int stringIndex)
{
    std::string filled;
    std::string rest = StringTable::GetString(stringIndex);
    for (const std::string& content : contents)
    {
        std::smatch marker;
        // Contents left over once the markers run out are dropped. "Deals [#A] to [#B]" with the
        // single content "5" gives "Deals 5 to [#B]".
        if (!std::regex_search(rest, marker, CommonRegex()))
            break;
        // Inserted content goes to the finished part, which is not searched again, so a marker
        // inside it stays as plain text.
        filled += marker.prefix().str() + content;
        // The match points into rest, so str() has to copy the remainder before the assignment
        // replaces the string.
        rest = marker.suffix().str();
    }
    return filled + rest;
}

std::string GetDescription(const ProtoData::PassiveProto& passive)
{
    return GetDescriptionInternal(passive.Description, passive.DescriptionVal);
}

std::string GetDescription(const ProtoData::LeaderSkillProto& skill)
{
    return GetDescriptionInternal(skill.iDescription, skill.DescriptionVal);
}

std::string GetDescription(const ProtoData::SkillProto& skill)
{
    return GetDescriptionInternal(skill.iDescription, skill.DescriptionVal);
}

std::string GetDescriptionInternal(int stringIndex, const std::vector<std::string>& values)
{
    return StringTable::GetFormatString(stringIndex, std::vector<FormatArgument>(values.begin(), values.end()));
}

std::string GetPropertyName(ItemPropertyType property)
{
    return StringTable::GetString(StringConstants::ITEM_PROPERTY_NAMES.at(property));
}

std::string BuildPropertyString(ItemPropertyType property, float value)
{
    return PropertyLine(property, Multiplies(property) ? "X" : "+", value);
}

std::string BuildPropertyString(ItemPropertyType property, float minimum, float maximum)
{
    return Format("{0} +{1}~{2}", GetPropertyName(property), Amount(property, minimum), Amount(property, maximum));
}

std::string UnBuildPropertyString(ItemPropertyType property, float value)
{
    return PropertyLine(property, "-", value);
}

std::string UnBuildPropertyString(Enumerations::SoulStatusType stat, float value, bool isPercent)
{
    // No scaling by kPercent here, as the value is already a fraction: 0.125 shows as 12.5%.
    return StringTable::GetString(StringConstants::SOUL_STATUS_NAMES.at(stat)) + " " +
           ToText(value, isPercent ? "P1" : "F0");
}

std::string BuildPropertyDescription(ItemPropertyType property)
{
    return GetPropertyName(property) + (StatusHelper::IsPercentProperty(property) ? " +X%" : " +X");
}
std::string GetAttributionValue(Enumerations::ESoulAttributionCategory side, ItemPropertyType property)
{
    const auto& rows = DataManager::SoulAttributionProtos();
    const auto group = rows.find(side);
    const auto row = group != rows.end() ? group->second.Find(property) : nullptr;
    // A missing side, a missing property and a row without values all count as 0; of several
    // values, the first is used.
    const float value = row && !row->values.empty() ? row->values.front() : 0;
    return StatusHelper::IsPercentProperty(property) ? Format("+ {0:P2}", value / 100) : Format("+ {0:F0}", value);
}
} // namespace DescriptionStringHelper
