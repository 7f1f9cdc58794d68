#pragma once

#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"

#include <string>
#include <vector>

namespace ProtoData
{
struct LeaderSkillProto;
struct PassiveProto;
struct SkillProto;
} // namespace ProtoData

// Puts skills, properties and stats into words.
namespace DescriptionStringHelper
{
// Fills the text's "[#Name]" markers in order, whatever their names. Markers beyond the contents stay.
std::string GetRegexStringFormat(const std::vector<std::string>& contents, int stringIndex);

std::string GetDescription(const ProtoData::PassiveProto& passive);
std::string GetDescription(const ProtoData::LeaderSkillProto& skill);
std::string GetDescription(const ProtoData::SkillProto& skill);
std::string GetDescriptionInternal(int stringIndex, const std::vector<std::string>& values);

std::string GetPropertyName(Enumerations::ItemPropertyType property);
// "Attack +12". Percentages are given in whole percent.
std::string BuildPropertyString(Enumerations::ItemPropertyType property, float value);
// "Attack +12~20".
std::string BuildPropertyString(Enumerations::ItemPropertyType property, float minimum, float maximum);
// "Attack -12".
std::string UnBuildPropertyString(Enumerations::ItemPropertyType property, float value);
// "Attack 12". Here a percentage is a fraction.
std::string UnBuildPropertyString(Enumerations::SoulStatusType stat, float value, bool isPercent);
// "Attack +X".
std::string BuildPropertyDescription(Enumerations::ItemPropertyType property);
// What one side of a grade attribution adds, as its rows show it: "+ 5.00%", "+ 120"; "+ 0" for a property that the
// table does not hold.
std::string GetAttributionValue(Enumerations::ESoulAttributionCategory side, Enumerations::ItemPropertyType property);
} // namespace DescriptionStringHelper
