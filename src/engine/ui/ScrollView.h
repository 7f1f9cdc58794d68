#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

// Moves a content rectangle inside its parent, the viewport. Content smaller than the viewport rests by its pivot.
class ScrollView : public UiComponent, public DragHandler, public WheelHandler
{
public:
    static void Describe(Members<ScrollView>& m);

    UiRect& Content() const { return *mContent; }
    UiRect& Viewport() const { return *mContent->ParentRect(); }

    // From 0 with the content's left (or bottom) in view to 1 with its right (or top). 0 when it cannot scroll.
    Vec2 NormalizedPosition();
    // These clamp the position, and stop the coasting.
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    void SetVerticalPosition(float position) { SetPosition(1, position); }
    void StopMovement() { mVelocity = Vec2(0); }
    // Of the content, in units a second.
    Vec2 Velocity() const { return mVelocity; }
    bool IsDragging() const { return mDrag.has_value(); }

    void OnPotentialDrag(const PointerEvent& event) override { StopMovement(); }
    bool WantsDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    // With the normalized position, late in each frame in which the content moved or a size changed, whoever did it.
    Event<Vec2> Changed;
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    // Whether the player can pull the content past its ends.
    bool Elastic = true;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Drag
    {
        int PointerId;
        Vec2 PointerStart;
        Vec2 ContentStart;
    };

    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }
    // The anchored positions between which the content may rest.
    Rect Limits();
    void SetPosition(int axis, float position);
    Vec2 Coast(Vec2 position, float seconds);
    void ShowThumb();

    Ref<UiRect> mContent;
    Ref<UiRect> mThumb;
    std::optional<Drag> mDrag;
    Vec2 mVelocity{0};
    // The player left the content in motion, or past an end.
    bool mIsCoasting = false;
    std::uint64_t mSeenRevision = 0;
    // The content's position and size and the viewport's size, as last reported.
    std::optional<std::array<Vec2, 3>> mReported;
};
