// The operations of game-data records that need the string table, which the development server and the packer lack.

#include "core/data/records/SoulProto.h"
#include "core/data/records/SweepProto.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"

namespace ProtoData
{
namespace
{
// The meaning of `SweepValue` depends on the type. For the join and below types that name an
// element or class, the first value is that key and the second the count: {2, 3} gives the name of
// element 2 and a count of 3. `SOUL_COUNT_BELOW` has its count first.
std::string ConditionText(const SweepProto::SweepInfo& condition)
{
    const std::vector<int>& values = condition.SweepValue;
    // A lambda, so the first value is read as an element only in the cases that need one; the same
    // number may be a class or a time elsewhere.
    const auto element = [&] {
        return StringTable::GetString(StringConstants::ELEMENTAL_NAMES.at(Enumerations::ElementalType{values.at(0)}));
    };
    const auto job = [&] {
        return StringTable::GetString(StringConstants::CLASS_NAMES.at(Enumerations::CharacterType{values.at(0)}));
    };
    const int name = condition.SweepName;

    using enum Enumerations::SweepType;
    switch (condition.Type)
    {
    case TimeClear: return StringTable::GetFormatString(name, {{"Time", values.at(0)}});
    case ATTR_SOUL_COUNT_JOIN:
    case ATTR_SOUL_COUNT_BELOW:
        return StringTable::GetFormatString(name, {{"Count", values.at(1)}, {"Attr", element()}});
    case CLASS_SOUL_COUNT_JOIN:
    case CLASS_SOUL_COUNT_BELOW: return StringTable::GetFormatString(name, {{"Count", values.at(1)}, {"Class", job()}});
    case ATTR_EXCLUDE: return StringTable::GetFormatString(name, {{"Attr", element()}});
    case CLASS_EXCLUDE: return StringTable::GetFormatString(name, {{"Class", job()}});
    case SOUL_COUNT_BELOW: return StringTable::GetFormatString(name, {{"Count", values.at(0)}});
    // Reads no values, so the list may be empty here. In the other cases `at` throws when a value
    // is missing.
    default: return StringTable::GetString(name);
    }
}
} // namespace

std::vector<std::string> SweepProto::SweepNames() const
{
    std::vector<std::string> names;
    for (const SweepInfo& condition : Values)
        names.push_back(ConditionText(condition));
    return names;
}

// Without duo naming, `NameKey` is a finished name; otherwise it is a format that takes the
// carriers' names.
std::string SynergyProto::BuildName() const
{
    if (UseDuoName == 0)
        return StringTable::GetString(NameKey);

    std::vector<StringTable::Placeholder> names;
    // The number is taken before the push, so placeholders start at `Name1` and follow the order
    // of `Carriers()`.
    for (const Shared<SoulProto>& soul : Carriers())
        names.push_back({Format("Name{0}", names.size() + 1), StringTable::GetString(soul->iName)});
    return StringTable::GetFormatString(NameKey, names);
}
} // namespace ProtoData
