/*
 * Makes sure the screen has a drawing layer, and runs the subclass's loading routine on it.
 */
#include "ui/window/LoadingBase.h"

#include "engine/ui/DrawLayer.h"

void LoadingBase::OnCreate()
{
    Owner().GetOrAdd<DrawLayer>();
}

RoutineHandle LoadingBase::WaitAsyncOperation(Shared<SceneLoad> operation, float min, float max)
{
    return Start(CoWaitAsyncOperation(std::move(operation), min, max));
}
