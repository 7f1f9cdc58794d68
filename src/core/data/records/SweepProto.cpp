/*
 * Judges a finished battle against a stage's star conditions and binds their columns. SetupStars
 * asks IsMet about each condition and packs the answers into a bit mask.
 */
#include "core/data/records/SweepProto.h"

#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

bool IsMet(const SweepProto::SweepInfo& condition, const std::vector<StarSoul>& souls, int clearTime)
{
    const std::vector<int>& values = condition.SweepValue;
    // As lambdas, these read values only in the cases that call them; counting up front would
    // throw for a StageClear condition with an empty list.
    const auto ofElement = [&] {
        return std::ranges::count(souls, static_cast<Enumerations::ElementalType>(values.at(0)), &StarSoul::Element);
    };
    const auto ofClass = [&] {
        return std::ranges::count(souls, static_cast<Enumerations::CharacterType>(values.at(0)), &StarSoul::Class);
    };

    using enum Enumerations::SweepType;
    // Limits are inclusive: with a TimeClear value of 90, a time of 90 passes and 91 fails. A
    // missing value makes at() throw, and a type not listed counts as not met.
    switch (condition.Type)
    {
    case StageClear: return true;
    // An empty team passes too.
    case NoDeadSouls: return std::ranges::none_of(souls, &StarSoul::IsDead);
    case TimeClear: return clearTime <= values.at(0);
    case ATTR_SOUL_COUNT_JOIN: return ofElement() >= values.at(1);
    case CLASS_SOUL_COUNT_JOIN: return ofClass() >= values.at(1);
    case ATTR_EXCLUDE: return ofElement() == 0;
    case CLASS_EXCLUDE: return ofClass() == 0;
    case SOUL_COUNT_BELOW: return std::ssize(souls) <= values.at(0);
    case ATTR_SOUL_COUNT_BELOW: return ofElement() <= values.at(1);
    case CLASS_SOUL_COUNT_BELOW: return ofClass() <= values.at(1);
    default: return false;
    }
}

} // namespace

int SweepProto::SetupStars(const std::vector<StarSoul>& souls, bool isClear, int clearTime) const
{
    if (!isClear)
        return 0;

    int mask = 0;
    // If the first and third conditions are met, the mask is 1 | 4 = 5, so the result is a set of
    // bits and not a star count.
    for (size_t i = 0; i < Values.size(); ++i)
        if (IsMet(Values[i], souls, clearTime))
            mask |= 1 << i;
    return mask;
}

void SweepProto::SweepInfo::Describe(Members<SweepInfo>& m)
{
    m.Column("sweep_type{0}", NAMED(Type));
    m.Column("sweep_name{0}", NAMED(SweepName), To::Text());
    m.Split("sweep_value{0}", NAMED(SweepValue));
}

void SweepProto::Describe(Members<SweepProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("stage_id", NAMED(StageID), To::Row("world"));
    m.Column("sweep_count", NAMED(SweepMaxCount));
    m.Column("ticket_count", NAMED(TicketCount));
    m.Nested(1, 3, NAMED(Values));
}

} // namespace ProtoData
