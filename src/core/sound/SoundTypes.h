/*
 * Names the effect sounds and music tracks, and registers the names of their values through
 * ENUM_NAMES. SoundManager loads a clip by that name, so renaming a value also changes which asset
 * is sought.
 */
#pragma once

#include "engine/reflect/Enum.h"

// Each value but `None` has a built-in sound of its name.

enum class EffectSoundType
{
    None,
    Button,
    BackButton,
    CheckBox,
    WindowOpen,
    WindowClose,
    Equip,
    Rune,
    BlockDestroy,
    BlockMove,
    MiddleSword,
    bossAttack,
    sword_1,
    sword_2,
    Run_01
};
ENUM_NAMES(EffectSoundType, None, Button, BackButton, CheckBox, WindowOpen, WindowClose, Equip, Rune, BlockDestroy,
           BlockMove, MiddleSword, bossAttack, sword_1, sword_2, Run_01)

enum class BgmSoundType
{
    None,
    Title,
    Lobby,
    Loading,
    Battle,
    Arena,
    BattleVictory,
    BattleDefeat,
    Gacha
};
ENUM_NAMES(BgmSoundType, None, Title, Lobby, Loading, Battle, Arena, BattleVictory, BattleDefeat, Gacha)
