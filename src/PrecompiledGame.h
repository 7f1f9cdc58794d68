#pragma once

// The headers that nearly every file of the game reads: the engine's stable core, the tables and the player's state.
// An edit of one of them compiles the whole game again, as it would nearly all of it anyway.
#include "Precompiled.h"

#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/io/Assets.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Shared.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponent.h"
