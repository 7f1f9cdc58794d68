#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;

// What the clan raid's rankings share.
namespace ClanRaidRankingParts
{
constexpr int kTextPoints = 775;

void ShowTier(int grade, Image& icon, Label& level, const Ref<Label>& name, bool appendLevel);

std::string Points(int points);

void LoadEmblem(Component* owner, const Ref<Image>& image, int emblem);
} // namespace ClanRaidRankingParts
