#pragma once

#include "engine/scene/Template.h"
#include "ui/popups/PopupManager.h"

// A popup made once, on the popup layer, the first time it is needed, and kept for the scene.
template <class T>
Ref<T> MadeOnPopupLayer(std::string_view templateName)
{
    static Ref<T> made;
    if (!made)
        made = Template::Require(templateName)->template Instantiate<T>(&PopupManager::Instance()->Owner());
    return made;
}
