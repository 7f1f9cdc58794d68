#pragma once

#include "core/data/records/MonsterProto.h"

struct UserData;

// What the raid windows share.
namespace RaidParts
{
constexpr int kTextBossTitle = 1992;
constexpr int kTextPoint = 775;

UserData& User();

std::string BossTitle(const ProtoData::RaidProto& boss);

std::string PointText(int points);
} // namespace RaidParts
