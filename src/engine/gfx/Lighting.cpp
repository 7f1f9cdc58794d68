/*
 * Keeps the enabled lights in the order they were enabled. The last one supplies the current
 * settings, and disabling it hands over to the one before.
 */
#include "engine/gfx/Lighting.h"

REGISTER_COMPONENT(Lighting);

namespace
{
std::vector<Ref<Lighting>> sEnabled;
}

void Lighting::Describe(Members<Lighting>& m)
{
    m.Base<Component>()
        .Optional("direction", &Lighting::Direction)
        .Optional("light", &Lighting::Light)
        .Optional("shade", &Lighting::Shade)
        .Optional("rim", &Lighting::Rim)
        .Optional("softness", &Lighting::Softness)
        .Optional("fog", &Lighting::Fog)
        .Optional("fogRange", &Lighting::FogRange);
}

LightSettings Lighting::Current()
{
    // Copies just the LightSettings part, so tinting below leaves the component's own colours
    // alone. With no light enabled, the defaults are tinted.
    LightSettings light = sEnabled.empty() ? LightSettings() : static_cast<const LightSettings&>(*sEnabled.back());
    light.Light = light.Light * AmbientTint;
    light.Shade = light.Shade * AmbientTint;
    light.Rim = light.Rim * RimTint;
    return light;
}

void Lighting::OnEnable()
{
    sEnabled.push_back(this);
}

void Lighting::OnDisable()
{
    std::erase(sEnabled, Ref(this));
}
