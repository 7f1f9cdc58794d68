/*
 * Fills the portrait, the element background and the class icon from a soul's prototype. The level
 * text is left to the derived slots, which are also the only callers that can reach ShowFace.
 */
#include "battle/view/screen/SoulFace.h"

#include "core/assets/StaticResourceManager.h"
#include "core/data/records/SoulProto.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/images/ImageLoading.h"

void SoulFace::Describe(Members<SoulFace>& m)
{
    m.Field(NAMED(mIconImage)).Field(NAMED(mAttribugeBG)).Field(NAMED(mClassTypeIcon)).Field(NAMED(mLevelText));
}

void SoulFace::ShowFace(const ProtoData::SoulProto& soul, const std::string& faces)
{
    const StaticResourceManager& resources = *StaticResourceManager::Instance();
    mAttribugeBG->SetSprite(resources.AttributeBGs[soul.Elemental]);
    mClassTypeIcon->SetSprite(resources.ClassIcons[soul.eClassType]);
    // The prototype's resource name selects the portrait within the given bundle.
    InterfaceExtensionMethods::LoadImage(*mIconImage, faces, soul.sResourceName);
}
