/*
 * Draws a level with one or two digit sprites, or as label text when the interface's zero sign is
 * not the Latin 0. Show switches all three holders each time, so just one is active afterwards.
 */
#include "ui/widgets/LevelDigits.h"

#include "core/assets/UtilManager.h"
#include "engine/runtime/Format.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(LevelDigits);

namespace
{
std::shared_ptr<Sprite> Digit(char digit)
{
    return UtilManager::AssetLoadUISpriteNumber(Format("y_{0}", digit));
}
} // namespace

void LevelDigits::Describe(Members<LevelDigits>& m)
{
    m.Field(NAMED(mObjImgText)).Field(NAMED(mImgNumber)).Field(NAMED(mObjImgText2));
    m.Field(NAMED(mImgNumber2_1)).Field(NAMED(mImgNumber2_2)).Field(NAMED(mWrittenLevel));
}

void LevelDigits::Show(int level)
{
    const std::string digits = ToText(level);
    const bool pictured = NumberSigns::Interface().Zero == u'0';
    mWrittenLevel->Owner().SetActive(!pictured);
    mWrittenLevel->SetText(digits);
    mObjImgText->SetActive(pictured && digits.size() == 1);
    mObjImgText2->SetActive(pictured && digits.size() > 1);
    if (!pictured)
        return;
    if (digits.size() == 1)
        mImgNumber->SetSprite(Digit(digits[0]));
    else
    {
        // Level 42 loads y_4 and y_2; level 123 loads y_1 and y_2.
        mImgNumber2_1->SetSprite(Digit(digits[0]));
        mImgNumber2_2->SetSprite(Digit(digits[1]));
    }
}
