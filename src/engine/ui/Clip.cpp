#include "engine/ui/Clip.h"

REGISTER_COMPONENT(Clip);
