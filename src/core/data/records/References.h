#pragma once

#include "engine/reflect/Members.h"

// What the values of a column can name. Zero and the empty text name nothing.
namespace ProtoData::To
{
inline constexpr std::string_view kRow = "row";
inline constexpr std::string_view kReward = "reward";
inline constexpr std::string_view kStageMonster = "stage monster";
inline constexpr std::string_view kDropGroup = "drop group";
inline constexpr std::string_view kStoryGroup = "story group";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kSprite = "sprite";
inline constexpr std::string_view kPictures = "set of pictures";
inline constexpr std::string_view kModel = "model";
inline constexpr std::string_view kTemplate = "template";
inline constexpr std::string_view kClip = "sound clip";

constexpr SheetReference Row(std::string_view table)
{
    return {kRow, table};
}

// An item or a soul, as the RewardType in another column says.
constexpr SheetReference Reward(std::string_view typeColumn)
{
    return {kReward, {}, typeColumn};
}

// A monster, or a character-defence monster, as the SubStageType in another column says.
constexpr SheetReference StageMonster(std::string_view typeColumn)
{
    return {kStageMonster, {}, typeColumn};
}

constexpr SheetReference DropGroup()
{
    return {kDropGroup};
}

constexpr SheetReference StoryGroup()
{
    return {kStoryGroup};
}

constexpr SheetReference Text()
{
    return {kText};
}

// Without a bundle, the asset may be in any.
constexpr SheetReference Sprite(std::string_view bundle = {})
{
    return {kSprite, bundle};
}

constexpr SheetReference SpriteInColumn(std::string_view bundleColumn)
{
    return {kSprite, {}, bundleColumn};
}

// The stem of several pictures: `bundleAndSuffixes` reads like "raid _p _s".
constexpr SheetReference Pictures(std::string_view bundleAndSuffixes)
{
    return {kPictures, bundleAndSuffixes};
}

constexpr SheetReference Model(std::string_view bundle = {})
{
    return {kModel, bundle};
}

// A template or a scene. "NONE" names nothing too.
constexpr SheetReference Template(std::string_view bundle = {})
{
    return {kTemplate, bundle};
}

constexpr SheetReference Clip(std::string_view bundle)
{
    return {kClip, bundle};
}
} // namespace ProtoData::To
