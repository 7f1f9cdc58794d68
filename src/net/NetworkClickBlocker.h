#pragma once

#include "engine/scene/Object.h"

// Keeps every window from taking input while its object is active.
class NetworkClickBlocker : public Component
{
public:
    void SetVisible(bool isVisible) { Owner().SetActive(isVisible); }

private:
    void OnEnable() override;
    void OnDisable() override;
};
