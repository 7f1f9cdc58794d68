/*
 * Puts a special skill's icon on the banner, looking the skill up by id and loading the sprite
 * from the icon bundle.
 */
#include "battle/view/effects/SpecialSkillCutScene.h"

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(SpecialSkillCutScene);

void SpecialSkillCutScene::Describe(Members<SpecialSkillCutScene>& m)
{
    m.Base<Component>().Field(NAMED(mImageSkillIcon)).Optional(NAMED(mImageIlustImage)).Optional(NAMED(mTextSkillname));
}

void SpecialSkillCutScene::SetUp(int skillId, int)
{
    // An id without a record leaves the icon that the banner already shows.
    if (const auto skill = DataManager::Skills().Find(skillId))
        mImageSkillIcon->SetSprite(
            BundleManager::LoadFromAssetBundle<Sprite>(BundleNames::Icon_Skill, skill->sSkillIcon));
}
