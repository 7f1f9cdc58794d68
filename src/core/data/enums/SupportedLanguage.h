#pragma once

#include "engine/reflect/Enum.h"

// The names double as the string tables' names and as the language codes of stored settings.
enum class SupportedLanguage
{
    KR,
    JP,
    FR,
    ES,
    EN,
    DE,
    CN,
    TW,
    PA,
    TU,
    VT,
    AR,
    ID,
    RU,
    TH,
    PT
};
ENUM_NAMES(SupportedLanguage, KR, JP, FR, ES, EN, DE, CN, TW, PA, TU, VT, AR, ID, RU, TH, PT)
