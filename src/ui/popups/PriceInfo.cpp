/*
 * Fills an icon and a price text and switches their object on; the separate setters change one
 * part each and leave the visibility as it is.
 */
#include "ui/popups/PriceInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(PriceInfo);

void PriceInfo::Describe(Members<PriceInfo>& m)
{
    m.Field(NAMED(mIconImage)).Field(NAMED(mPriceText));
}

void PriceInfo::Setup(std::shared_ptr<Sprite> icon, std::string price)
{
    SetActive(true);
    SetIcon(std::move(icon));
    SetText(std::move(price));
}

void PriceInfo::SetIcon(std::shared_ptr<Sprite> icon)
{
    mIconImage->SetSprite(std::move(icon));
}

void PriceInfo::SetText(std::string text)
{
    mPriceText->SetText(std::move(text));
}
