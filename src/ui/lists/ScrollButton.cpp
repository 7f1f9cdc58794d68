/*
 * Passes presses and drags to the enclosing scroll view, found on first use and kept, while adding
 * up the pointer's travel. A press resets that sum, and a click goes through only if it stayed
 * short.
 */
#include "ui/lists/ScrollButton.h"

#include "engine/ui/DrawLayer.h"
#include "engine/ui/ScrollView.h"

REGISTER_COMPONENT(ScrollButton);

bool ScrollButton::EnsureParentScroll()
{
    if (!m_ParentScroll)
        m_ParentScroll = GetInParents<ScrollView>();
    return static_cast<bool>(m_ParentScroll);
}

void ScrollButton::OnPointerDown(const PointerEvent& event)
{
    m_DragTravel = 0;
    if (EnsureParentScroll())
        m_ParentScroll->StopMovement();
    Button::OnPointerDown(event);
}

void ScrollButton::OnPointerClick(const PointerEvent& event)
{
    // At a scale factor of 2, 30 pixels of travel count as 15 and still click, while 32 count as
    // 16 and do not.
    if (m_DragTravel / GetInParents<DrawLayer>()->ScaleFactor() < DragThreshold)
        Button::OnPointerClick(event);
}

bool ScrollButton::WantsDrag(const PointerEvent& event)
{
    return EnsureParentScroll() && m_ParentScroll->WantsDrag(event);
}

void ScrollButton::OnBeginDrag(const PointerEvent& event)
{
    if (!EnsureParentScroll())
        return;
    // Movement before the drag began counts too, without this event's own Delta.
    m_DragTravel = glm::distance(event.PressPosition, event.Position - event.Delta);
    m_ParentScroll->OnBeginDrag(event);
}

void ScrollButton::OnDrag(const PointerEvent& event)
{
    if (!EnsureParentScroll())
        return;
    m_ParentScroll->OnDrag(event);
    // Adds path length, not distance from the press, so moving to and fro also uses up the
    // threshold.
    m_DragTravel += glm::length(event.Delta);
}

void ScrollButton::OnEndDrag(const PointerEvent& event)
{
    if (EnsureParentScroll())
        m_ParentScroll->OnEndDrag(event);
}
