#pragma once

#include "engine/scene/Object.h"

class Label;

// Shows the end of the log on the device.
class DebugConsole : public Component
{
public:
    static void Describe(Members<DebugConsole>& m);

private:
    void OnUpdate() override;

    Ref<Label> mLines;
};
