#pragma once

#include "engine/runtime/Event.h"

#include <string_view>

// Stands where code must call something that does not exist yet: logs it and tells the player.
void Unfinished(std::string_view what);
// The same for a call that every launch passes: it only logs.
void UnfinishedQuietly(std::string_view what);

// The interface shows these as toasts.
Event<std::string_view>& UnfinishedReached();
