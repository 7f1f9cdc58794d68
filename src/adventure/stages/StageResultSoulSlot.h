#pragma once

// The soul card of a result now lies among the shared widgets, where other screens reach it.
#include "adventure/widgets/StageResultSoulSlot.h"
