/*
 * Swaps the material and alpha of its graphics for grey ones and back, keeping the original
 * materials in a list with the same indexes.
 */
#include "ui/widgets/Grayscale.h"

#include "core/assets/Constant.h"

REGISTER_COMPONENT(Grayscale);

void Grayscale::Describe(Members<Grayscale>& m)
{
    m.Optional(NAMED(alpha)).Optional(NAMED(isBrighter)).Optional(NAMED(targetImages));
}

void Grayscale::Set(bool isGrey)
{
    // Records just the entries not yet recorded: with 3 graphics, a second Set(true) starts at 3,
    // so grey is not stored as an original. A null graphic gets a filler to keep the indexes
    // aligned.
    for (size_t index = originalMaterials.size(); index < targetImages.size(); ++index)
        originalMaterials.push_back(targetImages[index] ? targetImages[index]->Material : UiMaterial::Default);

    const UiMaterial grey =
        isBrighter ? Constant::Material::BrighterGrayscaleMaterial : Constant::Material::GrayscaleMaterial;
    for (size_t index = 0; index < targetImages.size(); ++index)
    {
        if (const Ref<Graphic>& graphic = targetImages[index])
        {
            graphic->Material = isGrey ? grey : originalMaterials[index];
            graphic->SetAlpha(isGrey ? alpha / 255 : 1);
        }
    }
    if (!isGrey)
        originalMaterials.clear();
}
