#pragma once

#include "engine/ui/UiComponent.h"

// Keeps a rectangle whose parent covers the screen clear of notches, by setting its margin.
class SafeArea : public UiComponent
{
protected:
    void OnEnable() override { OnLateUpdate(); }
    void OnLateUpdate() override;
};
