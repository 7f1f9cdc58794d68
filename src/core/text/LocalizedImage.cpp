/*
 * Looks up the string of `StringTableId` and loads the built-in sprite at that path whenever the
 * language is applied; without an image, nothing is looked up.
 */
#include "core/text/LocalizedImage.h"

#include "core/text/StringTable.h"
#include "engine/io/Assets.h"

REGISTER_COMPONENT(LocalizedImage);

void LocalizedImage::Describe(Members<LocalizedImage>& m)
{
    m.Base<LocalizationBase>().Optional(NAMED(StringTableId));
}

void LocalizedImage::OnLanguageChanged()
{
    if (const Ref<Image> image = GetTargetUIComponent())
        image->SetSprite(Assets::BuiltIn().Load<Sprite>(StringTable::GetString(StringTableId)));
}
