#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// For the parts of a widget that its template may leave out: each does nothing without one.
namespace OptionalParts
{
inline void Show(const Ref<Object>& part, bool visible)
{
    if (part)
        part->SetActive(visible);
}

template <std::derived_from<Component> T>
void Show(const Ref<T>& part, bool visible)
{
    if (part)
        part->Owner().SetActive(visible);
}

// Switches the group that holds the part.
template <class T>
void ShowParent(const Ref<T>& part, bool visible)
{
    if (!part)
        return;
    if constexpr (std::is_same_v<T, Object>)
        part->Parent()->SetActive(visible);
    else
        part->Owner().Parent()->SetActive(visible);
}

inline void SetText(const Ref<Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

// Hides the label while it has nothing to say, so that it takes no room.
inline void ShowText(const Ref<Label>& label, std::string text)
{
    Show(label, !text.empty());
    SetText(label, std::move(text));
}

inline void SetSprite(const Ref<Image>& image, std::shared_ptr<Sprite> sprite)
{
    if (image)
        image->SetSprite(std::move(sprite));
}

template <std::derived_from<Graphic> T>
void SetColor(const Ref<T>& graphic, Color color)
{
    if (graphic)
        graphic->SetColor(color);
}
} // namespace OptionalParts
