/*
 * Copies the component's two tints into static `Lighting` values when it starts, so the last one
 * started wins; SetInitialGlobalValue returns both to white.
 */
#include "ui/widgets/AmbientColorModifier.h"

#include "engine/gfx/Lighting.h"

REGISTER_COMPONENT(AmbientColorModifier);

void AmbientColorModifier::Describe(Members<AmbientColorModifier>& m)
{
    m.Optional(NAMED(m_ColorTint)).Optional(NAMED(m_RimTint));
}

void AmbientColorModifier::SetInitialGlobalValue()
{
    Lighting::AmbientTint = Lighting::RimTint = Color::White();
}

void AmbientColorModifier::OnStart()
{
    Lighting::AmbientTint = m_ColorTint;
    Lighting::RimTint = m_RimTint;
}
