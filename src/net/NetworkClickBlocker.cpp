/*
 * Announces through `NetworkEvents` that input is blocked when its object is enabled, and released
 * when disabled.
 */
#include "net/NetworkClickBlocker.h"

#include "net/NetworkEvents.h"

REGISTER_COMPONENT(NetworkClickBlocker);

void NetworkClickBlocker::OnEnable()
{
    NetworkEvents::Instance().InputBlockChanged(true);
}
void NetworkClickBlocker::OnDisable()
{
    NetworkEvents::Instance().InputBlockChanged(false);
}
