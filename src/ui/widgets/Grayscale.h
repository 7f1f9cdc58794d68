#pragma once

#include "engine/ui/Graphic.h"

// Greys out its graphics while it is enabled.
class Grayscale : public Component
{
public:
    static void Describe(Members<Grayscale>& m);

    void Set(bool isGrey);

    // While grey, from 0 to 255.
    float alpha = 255;
    bool isBrighter = false;
    std::vector<Ref<Graphic>> targetImages;

private:
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

    // Empty unless the graphics are grey.
    std::vector<UiMaterial> originalMaterials;
};
