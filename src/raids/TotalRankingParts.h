#pragma once

#include "engine/scene/Object.h"

class Label;
struct UserData;

// What the total ranking's pages share.
namespace TotalRankingParts
{
constexpr int kTextRank = 781;
constexpr int kTextPoint = 775;

UserData& User();

// Rank object r - 1 for the top ranks, else the rank text, "-" for none.
void ShowRank(const std::vector<Ref<Object>>& sprites, Label& text, int rank);

std::string PointText(int64_t points);
} // namespace TotalRankingParts
