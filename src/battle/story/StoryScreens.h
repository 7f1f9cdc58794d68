#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "engine/runtime/OpenerSlot.h"
#include "ui/window/ResultWindow.h"

// The story's screens that a battle opens and waits on. They live above the battle, and each fills its slot beside
// itself.
struct StoryScreens
{
    // A talk scene; answers whether the player skipped it.
    static inline OpenerSlot<WindowResult<bool>(int talkGroup)> StoryOpener{"the story popup"};
    // A page of help that a story scene shows.
    static inline OpenerSlot<WindowResult<>(Enumerations::HelpTutorialType type)> HelpOpener{"the help popup"};
    // Plays the opening under `parent`, and removes it when it has closed.
    static inline OpenerSlot<Routine(Ref<Object> parent)> OpeningOpener{"the opening"};
};
