#pragma once

#include "engine/reflect/Enum.h"

// The choices that the stored records keep for screens and services above them.

enum class VolumnGroup
{
    Music,
    Effect,
    Battle
};
ENUM_NAMES(VolumnGroup, Music, Effect, Battle)

// The idle time before the power-save overlay.
enum class PowerSaveDuration
{
    Off,
    Min1,
    Min5
};
ENUM_NAMES(PowerSaveDuration, Off, Min1, Min5)

// What the soul list is sorted by.
enum class SoulSortSubOrder
{
    GetTime,
    BattlePower,
    Grade,
    Level,
    Health,
    Upgradable,
    Water,
    Fire,
    Leaf,
    Earth
};
ENUM_NAMES(SoulSortSubOrder, GetTime, BattlePower, Grade, Level, Health, Upgradable, Water, Fire, Leaf, Earth)
