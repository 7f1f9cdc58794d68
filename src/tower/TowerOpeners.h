#pragma once

#include "engine/runtime/Ref.h"

class MainInfinityTowerPanel;

// The tower's window, for this folder and the lessons; other screens go there by its destination.
namespace TowerOpeners
{
Ref<::MainInfinityTowerPanel> MainInfinityTowerPanel();
} // namespace TowerOpeners
