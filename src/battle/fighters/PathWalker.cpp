/*
 * Instantiates the BattleBody walker once, matching the header's extern template declaration.
 */
#include "battle/fighters/PathWalker.h"

template class PathWalker<BattleBody>;
