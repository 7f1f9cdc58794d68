#pragma once

#include "engine/scene/Object.h"

class Image;
class Label;

// The banner with a special skill's icon.
class SpecialSkillCutScene : public Component
{
public:
    static void Describe(Members<SpecialSkillCutScene>& m);

    void SetUp(int skillId, int soulId);

private:
    // The illustration and the name keep what the template gives them.
    Ref<Image> mImageIlustImage;
    Ref<Image> mImageSkillIcon;
    Ref<Label> mTextSkillname;
};
