#pragma once

#include "engine/scene/Object.h"

// Tints every model from its start on, until the tints are set back.
class AmbientColorModifier : public Component
{
public:
    static void Describe(Members<AmbientColorModifier>& m);
    static void SetInitialGlobalValue();

private:
    void OnStart() override;

    Color m_ColorTint;
    Color m_RimTint;
};
