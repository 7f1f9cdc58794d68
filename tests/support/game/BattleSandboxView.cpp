#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/MonsterPool.h"
#include "tests/support/game/BattleSandbox.h"

// Where the view is linked, the sandbox's bodies are the view's, and its monsters come from the scene's pool.
namespace
{
const bool kViewBodies = (BattleSandbox::ViewBody = &ComponentType::Of<BattleActor>(),
                          BattleSandbox::ViewPool = &ComponentType::Of<MonsterPool>(), true);
} // namespace
