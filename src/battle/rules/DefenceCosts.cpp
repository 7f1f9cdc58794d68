/*
 * Prices a soul for tower defence by adding two amounts from the game settings, one chosen by its
 * class and one by its default grade.
 */
#include "battle/rules/DefenceCosts.h"

#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/SoulProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"

using Enumerations::CharacterType;

int DefenceCosts::TowerDefence(const BaseSoulData& soul)
{
    // A Knight of default grade 2, for example, costs `TD_SoulCost_Class_Knight` plus
    // `TD_SoulCost_Grade_2`.
    const auto& settings = DataManager::GameSettings();
    const auto proto = soul.Proto();
    int classPart = 0;
    switch (proto->eClassType)
    {
    case CharacterType::Knight: classPart = settings.TD_SoulCost_Class_Knight; break;
    case CharacterType::Assassin: classPart = settings.TD_SoulCost_Class_Assassin; break;
    case CharacterType::Archer: classPart = settings.TD_SoulCost_Class_Archer; break;
    case CharacterType::Wizard: classPart = settings.TD_SoulCost_Class_Wizard; break;
    case CharacterType::Shaman: classPart = settings.TD_SoulCost_Class_Shaman; break;
    case CharacterType::Priest: classPart = settings.TD_SoulCost_Class_Priest; break;
    // Other classes, such as Monster or Boss, add nothing, and the grade alone sets the cost.
    default: break;
    }
    int gradePart = 0;
    switch (proto->iDefaultGrade)
    {
    case 1: gradePart = settings.TD_SoulCost_Grade_1; break;
    case 2: gradePart = settings.TD_SoulCost_Grade_2; break;
    case 3: gradePart = settings.TD_SoulCost_Grade_3; break;
    // A grade outside 1 to 3 likewise adds 0, so a soul that matches neither switch costs 0.
    default: break;
    }
    return classPart + gradePart;
}
