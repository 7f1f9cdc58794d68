#pragma once

#include "core/text/StringConstants.h"

// The ids of texts that many popups share.
namespace PopupTexts
{
inline constexpr int kNotice = StringConstants::POPUP_TITLE_NOTICE;
} // namespace PopupTexts
