#pragma once

class BattleControllerBase;

// Gives a fighter another body for a while. Nothing happens when the table lacks that body's record.
namespace Polymorph
{
// A second polymorph would lose the fighter its own body, and a dead fighter's would never end.
bool IsPossible(const BattleControllerBase& fighter);
void IntoCopyOf(BattleControllerBase& fighter, const BattleControllerBase& model, float duration);
// It also takes the monster's default attacks.
void IntoMonster(BattleControllerBase& fighter, int monsterId, float duration);
} // namespace Polymorph
