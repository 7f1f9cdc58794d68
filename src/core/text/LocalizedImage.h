#pragma once

#include "core/text/LocalizationBase.h"
#include "engine/ui/Image.h"

// Shows the built-in sprite whose path is a string, so that each language can have its own picture.
class LocalizedImage : public LocalizationOf<Image>
{
public:
    static void Describe(Members<LocalizedImage>& m);

    int StringTableId = -1;

protected:
    void OnLanguageChanged() override;
};
