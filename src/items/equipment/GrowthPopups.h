#pragma once

#include "engine/scene/Template.h"
#include "ui/popups/PopupManager.h"

// The growth popups are made once, on the popup layer, the first time they are needed, and kept for the scene.
template <class T>
Ref<T> GrowthPopup(std::string_view templateName)
{
    static Ref<T> made;
    if (!made)
        made = Template::Require(templateName)->template Instantiate<T>(&PopupManager::Instance()->Owner());
    return made;
}
