#pragma once

#include "engine/scene/Object.h"

// Keeps its object's +Z pointing at another object.
class LookAt : public Component
{
public:
    static void Describe(Members<LookAt>& m);

    Ref<Object> Target;

private:
    void OnLateUpdate() override;
};
