#pragma once

#include "ui/popups/PopupLayer.h"

// The growth popups are made once, on the popup layer, the first time they are needed, and kept for the scene.
template <class T>
Ref<T> GrowthPopup(std::string_view templateName)
{
    return MadeOnPopupLayer<T>(templateName);
}
