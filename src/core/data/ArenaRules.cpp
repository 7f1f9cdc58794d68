/*
 * Works out arena grades, season bounds, box prices and rewards purely from the arguments, keeping
 * nothing between calls. One grade number links the functions: 0 is below every threshold, 1 to 12
 * are four tiers of three levels from bronze up, and 13 is diamond. GradeOfScore builds that
 * number, and SeasonRewardOf and ColosseumFreeTickets divide it back into tier and level, so the
 * numbering has to change in all three together.
 */
#include "core/data/ArenaRules.h"

#include "core/data/ItemTable.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/ProtoGameSettings.h"

#include <cmath>
#include <stdexcept>

namespace
{
constexpr int kLevels = 3;
constexpr double kSeasonEndHours = 2;

int ParsedSeconds(const std::string& text)
{
    size_t used = 0;
    const int value = std::stoi(text, &used);
    // stoi stops quietly at the first character that is no digit, so "30s" would pass as 30
    // without this check.
    if (used != text.size())
        throw std::invalid_argument("Not a whole number of seconds: " + text);
    return value;
}
} // namespace

int ArenaRules::GradeOfScore(const ProtoData::ProtoGameSettings& settings, int score)
{
    if (score >= settings.ArenaDiamondScore)
        return kLevels * 4 + 1;
    // Highest tier first, so the first threshold reached below is the best one.
    const std::vector<int>* tiers[] = {&settings.ArenaPlatinumScore, &settings.ArenaGoldScore,
                                       &settings.ArenaSilverScore, &settings.ArenaBronzeScore};
    for (int tier = 0; tier < 4; ++tier)
    {
        const std::vector<int>& levels = *tiers[tier];
        // Goes down from the highest level. A list shorter than three is read as far as it goes,
        // and entries after the third are ignored.
        for (int level = std::min<int>(kLevels, static_cast<int>(levels.size())) - 1; level >= 0; --level)
        {
            // The first level of gold has tier 1 and level 0, which makes (3 - 1) * 3 + 0 + 1 = 7.
            if (score >= levels[level])
                return (3 - tier) * kLevels + level + 1;
        }
    }
    return 0;
}

DateTime ArenaRules::SeasonEnd(DateTime utcNow)
{
    // In a month's last two hours the next month's season has begun already.
    const DateTime shifted = utcNow.AddHours(kSeasonEndHours);
    // 31 January 23:00 shifts to 1 February 01:00, so the season ends two hours before 1 March.
    const DateTime next = DateTime(shifted.Year(), shifted.Month(), 1).AddMonths(1);
    return next.AddHours(-kSeasonEndHours);
}

int ArenaRules::SeasonOf(DateTime utcNow)
{
    const DateTime shifted = utcNow.AddHours(kSeasonEndHours);
    // Counts months, so neighbouring seasons differ by one even across a year: December 2023 gives
    // 24287 and January 2024 gives 24288.
    return shifted.Year() * 12 + shifted.Month() - 1;
}

ArenaRules::BoxTimes ArenaRules::BoxTimesOf(const ItemTable& items, int boxProtoId, int listedSeconds)
{
    BoxTimes times{.OpenSeconds = listedSeconds};
    // With no such row, or a row of another item type, the listed seconds and one second per gem
    // stand.
    if (const auto box = std::dynamic_pointer_cast<const ProtoData::UsableItemProto>(items.Find(boxProtoId)))
    {
        for (const auto& property : box->MainProperties)
        {
            if (property.Type == "OPEN_SEC")
                times.OpenSeconds = ParsedSeconds(property.Value);
            else if (property.Type == "SEC_GEM")
                times.SecondsPerGem = ParsedSeconds(property.Value);
        }
    }
    // Catches a zero from the list as well as one from the row.
    if (times.OpenSeconds == 0)
        times.OpenSeconds = 300;
    return times;
}

int ArenaRules::GemPrice(const BoxTimes& times, std::optional<double> secondsLeft)
{
    // Also keeps the divisions below from dividing by zero.
    if (times.SecondsPerGem <= 0)
        return 0;
    if (!secondsLeft)
        return times.OpenSeconds / times.SecondsPerGem;
    // With 30 seconds per gem, 75 seconds left are 2.5 gems and cost 2, while 105 are 3.5 and cost
    // 4.
    return std::max(0, static_cast<int>(std::nearbyint(*secondsLeft / times.SecondsPerGem)));
}

const std::vector<int>& ArenaRules::SeasonRewardOf(const ProtoData::ProtoGameSettings& settings, int grade)
{
    constexpr int kDiamond = kLevels * 4 + 1;
    if (grade == kDiamond)
        return settings.ArenaDiamondReward;
    if (grade < 1 || grade > kDiamond)
        return settings.ArenaIronReward;
    // Grade 8 takes row 7 % 3 = 1 and tier 7 / 3 = 2, gold. Fewer than three reward rows can make
    // at() throw.
    const auto& levels = settings.ArenaRewards.at((grade - 1) % kLevels);
    switch ((grade - 1) / kLevels)
    {
    case 0: return levels.Bronze;
    case 1: return levels.Silver;
    case 2: return levels.Gold;
    default: return levels.Platinum;
    }
}

int ArenaRules::ColosseumFreeTickets(const ProtoData::ProtoGameSettings& settings, int grade)
{
    constexpr int kDiamond = kLevels * 4 + 1;
    using Enumerations::ArenaTierGradeType;
    // The cast needs the enumeration to number its tiers from bronze as 1 to diamond as 5: grade
    // 13 gives 12 / 3 + 1 = 5.
    const ArenaTierGradeType tier = grade >= 1 && grade <= kDiamond
                                        ? static_cast<ArenaTierGradeType>((grade - 1) / kLevels + 1)
                                        : ArenaTierGradeType::Iron;
    return settings.GetColosseumTierFreeMaxTicket(tier);
}
