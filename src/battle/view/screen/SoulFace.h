#pragma once

#include "engine/scene/Object.h"

class Image;
class Label;

namespace ProtoData
{
struct SoulProto;
}

// What the battle's slots of a soul share: its portrait, its element and class, and its level.
class SoulFace : public Component
{
public:
    static void Describe(Members<SoulFace>& m);

protected:
    // `faces` is the portrait's bundle.
    void ShowFace(const ProtoData::SoulProto& soul, const std::string& faces);

    Ref<Image> mIconImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    Ref<Label> mLevelText;
};
