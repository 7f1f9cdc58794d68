#pragma once

#include "engine/ui/Button.h"

class ScrollView;

// A button inside a scroll view: it passes drags on, and still clicks after one that was only a wobble.
class ScrollButton : public Button, public DragHandler
{
public:
    // In layout units.
    static constexpr float DragThreshold = 16;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    bool EnsureParentScroll();

    Ref<ScrollView> m_ParentScroll;
    // In screen pixels since the last press.
    float m_DragTravel = 0;
};
