/*
 * Each posted answer is moved into a routine on one lasting object, which holds it over a
 * one-frame wait and then runs it.
 */
#include "shell/platform/KitMessages.h"

#include "engine/scene/Scenes.h"

namespace
{
Routine CoDeliver(std::function<void()> answer)
{
    co_await NextFrame();
    answer();
}
} // namespace

void KitMessages::Post(std::function<void()> answer)
{
    Instance().Start(CoDeliver(std::move(answer)));
}

void KitMessages::OnCreate()
{
    Scenes::MakeLasting(Owner());
}
