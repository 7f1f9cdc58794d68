#include "net/NetworkEvents.h"

NetworkEvents& NetworkEvents::Instance()
{
    // Never destroyed: the blocker still reports while the scenes are torn down.
    static auto& sEvents = *new NetworkEvents;
    return sEvents;
}
