#pragma once

// Which fighter a query means, beyond its target code.
enum class BattleTargetCondition
{
    Self = -1,
    All,
    LowHP,
    HighHP,
    LowATK,
    HighATK,
    Physics,
    Magical,
    Melee,
    Range,
    Leader = 100,
    LastLeaderAttacked,
    SameElemental,
    OtherElemental,
    SameClass,
    OtherClass,
    Couple,
    LastAttackMe,
    Nearest
};
