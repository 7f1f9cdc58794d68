#pragma once

#include "core/containers/ComponentSingleton.h"

// Carries the device's late answers across scene changes and restarts.
class KitMessages : public ComponentSingleton<KitMessages>
{
public:
    // Runs the answer in the next frame.
    static void Post(std::function<void()> answer);

private:
    void OnCreate() override;
};
