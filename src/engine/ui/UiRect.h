#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Insets.h"

class Clip;
class DrawLayer;
class Graphic;
class HitTester;
class InputGroup;
class Layout;
class Selectable;

// The rectangle of an interface object, y up, with the object's position at its pivot. World space is screen pixels.
//
// Each axis is stretched (its anchors differ), fixed (it was given a size) or automatic. An automatic axis fits the
// content (a layout's children, a text, a sprite), and fills the parent when there is none. A layout on the parent
// overrides anchors and position. Reading a size brings the layout up to date, so it is never stale.
class UiRect : public Component
{
public:
    static constexpr float kAuto = std::numeric_limits<float>::lowest();
    static constexpr float kUnlimited = std::numeric_limits<float>::max();

    // The interface components of the object, and the rectangles directly below it whose own switch is on.
    struct Parts
    {
        Graphic* Picture = nullptr;
        Layout* Arranger = nullptr;
        DrawLayer* Layer = nullptr;
        HitTester* Tester = nullptr;
        InputGroup* Group = nullptr;
        Clip* Clipper = nullptr;
        Selectable* Control = nullptr;
        bool HandlesPointer = false;
        std::vector<UiRect*> Children;
    };

    static void Describe(Members<UiRect>& m);

    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    Vec2 Pivot() const { return mPivot; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);

    // Of the pivot, from the anchor point. Moving the object itself changes it too.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);

    Vec2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    // These keep the anchors. `kAuto` makes an axis automatic again.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetExtent(0, width); }
    void SetHeight(float height) { SetExtent(1, height); }
    // The size beyond the span of the anchors.
    Vec2 SizeDelta();
    void SetSizeDelta(Vec2 delta);
    // The bottom left corner from the lower anchor, and the top right one from the upper anchor.
    Vec2 OffsetMin() { return AnchoredPosition() - SizeDelta() * mPivot; }
    Vec2 OffsetMax() { return AnchoredPosition() + SizeDelta() * (1.f - mPivot); }
    void SetOffsets(Vec2 min, Vec2 max);

    // Relative to the pivot.
    Rect LocalRect();
    // 0 is the bottom left, then clockwise.
    std::array<Vec2, 4> LocalCorners();
    // The bounds in screen pixels.
    Rect ScreenRect();
    Vec2 ScreenToLocal(Vec2 screenPoint);
    Vec2 LocalToScreen(Vec2 localPoint);
    bool ContainsScreenPoint(Vec2 screenPoint) { return LocalRect().Contains(ScreenToLocal(screenPoint)); }

    Vec2 MinSize() const { return mMinSize; }
    void SetMinSize(Vec2 size);
    void SetMaxSize(Vec2 size);
    const Insets& Margin() const { return mMargin; }
    void SetMargin(const Insets& margin);
    // Its share of the spare room along a row or column. A fixed size outranks this, and the limits above.
    float Grow() const { return mGrow; }
    void SetGrow(float grow);
    bool IgnoresLayout() const { return mIgnoreLayout; }
    void SetIgnoresLayout(bool ignores);

    // What it asks of a layout: its fixed size, else that of its content, within its limits.
    float PreferredWidth();
    float PreferredHeight(float width);
    // Lays out now whatever has changed, so that the objects' positions can be read.
    void RebuildLayout();

    // The nearest one above, or null.
    UiRect* ParentRect() const;
    const Parts& GetParts();

    // For layouts.
    bool IsFixed(int axis) const { return !IsStretched(axis) && mSize[axis] != kAuto; }
    bool GrowsAlong(int axis) const { return mGrow > 0 && !IsFixed(axis); }
    float Limit(int axis, float extent) const { return std::max(mMinSize[axis], std::min(extent, mMaxSize[axis])); }
    // Takes that area of the parent's local space.
    void PlaceIn(const Rect& slot);
    // The local rectangle as the last layout left it.
    Rect LaidOutRect() const { return {-mExtent * mPivot, mExtent * (1.f - mPivot)}; }

    // Tells the components of every rectangle that changed size; false when there was none.
    static bool SendResizeNotices();
    // How many times any rectangle has arranged its children.
    static std::uint64_t ArrangeCount();

protected:
    void OnCreate() override { PlaceByAnchors(); }
    void OnMembersChanged() override;

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    struct Measures
    {
        std::uint64_t Revision = kNever;
        std::optional<float> Width;
        std::optional<float> Height;
        float WidthOfHeight = 0;
    };

    void ApplyAnchor(Anchor anchor);
    void ApplyStyle(const std::string& names);
    void SetMinWidth(float width) { mMinSize.x = width; }
    void SetMinHeight(float height) { mMinSize.y = height; }
    void SetMaxWidth(float width) { mMaxSize.x = width; }
    void SetMaxHeight(float height) { mMaxSize.y = height; }
    void ApplyWidth(const std::string& text);
    void ApplyHeight(const std::string& text);

    bool IsStretched(int axis) const { return mAnchorMin[axis] != mAnchorMax[axis]; }
    bool HasContent();
    void SetExtent(int axis, float extent);
    void Changed();

    Measures& CurrentMeasures();
    float ContentWidth();
    float ContentHeight(float width);

    Rect ParentArea() const;
    Vec2 AnchorFraction() const { return glm::mix(mAnchorMin, mAnchorMax, mPivot); }
    Vec2 AnchorPoint(const Rect& area) const { return area.Min + area.Size() * AnchorFraction(); }
    Vec2 MarginShift() const { return AnchorPoint(mMargin.Shrink({})); }
    bool WasMovedDirectly() const { return mPlacedAt && *mPlacedAt != Vec2(Owner().LocalPosition()); }
    void AbsorbDirectMove();
    void PlaceByAnchors() { PlaceByAnchors(ParentArea()); }
    void PlaceByAnchors(const Rect& parentArea);
    Vec2 ExtentWithin(Vec2 room);
    void Apply(Vec2 position, Vec2 extent);
    void Arrange();

    Vec2 mAnchorMin{0.5f};
    Vec2 mAnchorMax{0.5f};
    Vec2 mPivot{0.5f};
    // These two are measured within the parent's rectangle less the margin.
    Vec2 mAt{0};
    Vec2 mSize{kAuto};
    Insets mMargin;
    Vec2 mMinSize{0};
    Vec2 mMaxSize{kUnlimited};
    float mGrow = 0;
    bool mIgnoreLayout = false;

    Vec2 mExtent{0};
    std::optional<Vec2> mPlacedAt;
    // Set while a layout, or the screen, decides its place.
    std::optional<Rect> mSlot;
    bool mResizeNoticeDue = false;
    std::uint64_t mArrangedRevision = kNever;
    std::uint64_t mPartsRevision = kNever;
    Parts mParts;
    Measures mMeasures;
};
