#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "engine/scene/Object.h"

// Says which language a toggle of a language list stands for.
class LanguageButton : public Component
{
public:
    static void Describe(Members<LanguageButton>& m);

    SupportedLanguage Language = SupportedLanguage::KR;
};
