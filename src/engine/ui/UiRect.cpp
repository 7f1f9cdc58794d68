/*
 * Works out where a rectangle lies and how large it is, from its anchors, margin and content or
 * from a slot that its parent's arranger hands it, and writes the place to the object. Setters
 * mark the object as changed and place it at once unless it sits in a slot. Getters that need a
 * settled layout call RebuildLayout, which climbs to the topmost rectangle and arranges downwards
 * from there. Parts, measures and finished arrangements are kept for as long as the object's
 * revision stays the same. Changes of size are queued, and SendResizeNotices reports them later.
 */
#include "engine/ui/UiRect.h"

#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/Clip.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Theme.h"

#include <unordered_map>

REGISTER_COMPONENT(UiRect);

namespace
{
// Set while a layout runs, so that a getter called from within it reads what is there and does not
// start another.
bool sIsLayingOut = false;
std::uint64_t sArrangeCount = 0;
std::vector<Ref<UiRect>> sResized;

float ParseExtent(std::string_view text)
{
    return text == "auto" ? UiRect::kAuto : Strings::Parse<float>(text);
}

// Finds the nearest rectangles below the parent. It looks through objects that have none, but not
// below a rectangle it has found nor into objects that are switched off.
void CollectChildRects(const Object& parent, std::vector<UiRect*>& found)
{
    for (int i = 0; i < parent.ChildCount(); ++i)
    {
        const Object& child = parent.Child(i);
        if (!child.IsActive())
            continue;
        if (UiRect* rect = child.Get<UiRect>().Get())
            found.push_back(rect);
        else
            CollectChildRects(child, found);
    }
}

// What a class of component is to its rectangle, worked out once for each class: the casts that told it, for every
// component each time a rectangle's parts changed, were a twentieth of the work of opening a window.
struct PartKind
{
    enum Role
    {
        Layer,
        Tester,
        // The roles below count only while the component is enabled.
        Picture,
        Arranger,
        Group,
        Clipper,
        // None of the above; perhaps a control, or a handler of the pointer.
        Other,
    };

    Role Is = Other;
    bool IsControl = false;
    bool HandlesPointer = false;
};

template <class T>
bool Is(Component& component)
{
    return dynamic_cast<T*>(&component) != nullptr;
}

// The first match wins, so the order of the tests matters: a component that is both a Graphic and
// a PressHandler counts as a picture, and HandlesPointer stays false.
PartKind ClassifyPart(Component& component)
{
    using enum PartKind::Role;
    PartKind kind;
    if (Is<DrawLayer>(component))
        kind.Is = Layer;
    else if (Is<HitTester>(component))
        kind.Is = Tester;
    else if (Is<Graphic>(component))
        kind.Is = Picture;
    else if (Is<Layout>(component))
        kind.Is = Arranger;
    else if (Is<InputGroup>(component))
        kind.Is = Group;
    else if (Is<Clip>(component))
        kind.Is = Clipper;
    kind.IsControl = kind.Is == Other && Is<Selectable>(component);
    kind.HandlesPointer = kind.Is == Other && (Is<PressHandler>(component) || Is<DragHandler>(component));
    return kind;
}

// A component's class is the one that made it, so its kind stays the same.
const PartKind& KindOf(Component& component)
{
    // Never destroyed, so it can still be read while other statics are torn down at exit.
    static auto& sKinds = *new std::unordered_map<const ComponentType*, PartKind>;
    const auto [found, isNew] = sKinds.try_emplace(&component.Class());
    if (isNew)
        found->second = ClassifyPart(component);
    // The reference outlives later insertions, as an unordered_map does not move its elements when
    // it grows.
    return found->second;
}

// The first component of a kind is the one that counts. The cast needs no check because
// ClassifyPart has already proved the class.
template <class T>
void Take(Component& component, T*& part)
{
    if (!part)
        part = static_cast<T*>(&component);
}
} // namespace

void UiRect::Describe(Members<UiRect>& m)
{
    m.Base<Component>();
    m.Optional("anchorMin", &UiRect::mAnchorMin).Optional("anchorMax", &UiRect::mAnchorMax);
    m.Optional("pivot", &UiRect::mPivot).Optional("at", &UiRect::mAt).Optional("size", &UiRect::mSize);
    m.Optional("margin", &UiRect::mMargin)
        .Optional("minSize", &UiRect::mMinSize)
        .Optional("maxSize", &UiRect::mMaxSize);
    m.Optional("grow", &UiRect::mGrow).Optional("ignoreLayout", &UiRect::mIgnoreLayout);
    m.Setter("anchor", &UiRect::ApplyAnchor).Setter("style", &UiRect::ApplyStyle);
    m.Setter("width", &UiRect::ApplyWidth).Setter("height", &UiRect::ApplyHeight);
    m.Setter("minWidth", &UiRect::SetMinWidth).Setter("minHeight", &UiRect::SetMinHeight);
    m.Setter("maxWidth", &UiRect::SetMaxWidth).Setter("maxHeight", &UiRect::SetMaxHeight);
}

// Puts the pivot on the anchor, or in the middle of an axis that stretches: an anchor at (1, 0)
// sets the rectangle's bottom right corner on the parent's. It also takes the rectangle out of the
// parent's arranging.
void UiRect::ApplyAnchor(Anchor anchor)
{
    mAnchorMin = anchor.Min;
    mAnchorMax = anchor.Max;
    mPivot = {IsStretched(0) ? 0.5f : anchor.Min.x, IsStretched(1) ? 0.5f : anchor.Min.y};
    mIgnoreLayout = true;
}

void UiRect::ApplyStyle(const std::string& names)
{
    Theme::ApplyStyle(Owner(), names);
}

void UiRect::ApplyWidth(const std::string& text)
{
    mSize.x = ParseExtent(text);
}

void UiRect::ApplyHeight(const std::string& text)
{
    mSize.y = ParseExtent(text);
}

void UiRect::OnMembersChanged()
{
    // The first placing only marks the spot from which a direct move of the object is told.
    if (!mPlacedAt)
        mPlacedAt = Owner().LocalPosition();
}

// A rectangle in a slot is left where it is, for its parent's arranger to place at the next
// layout.
void UiRect::Changed()
{
    Owner().MarkChanged();
    if (!mSlot)
        PlaceByAnchors();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max)
{
    if (min == mAnchorMin && max == mAnchorMax)
        return;
    // Has to come before the anchors change, since a direct move is measured from the old anchor
    // point.
    AbsorbDirectMove();
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}

void UiRect::SetPivot(Vec2 pivot)
{
    AbsorbDirectMove();
    mPivot = pivot;
    // PlaceIn ignores a slot it already knows, so the slot is forgotten to have the new pivot take
    // effect.
    mSlot.reset();
    Changed();
}

Vec2 UiRect::AnchoredPosition()
{
    if (mSlot)
        RebuildLayout();
    // Asked again because the rebuild may have released the slot. In a slot, or after a direct
    // move, mAt does not tell the position, so it is read from the object.
    if (mSlot || WasMovedDirectly())
        return Vec2(Owner().LocalPosition()) - AnchorPoint(ParentArea());
    return mAt + MarginShift();
}

void UiRect::SetAnchoredPosition(Vec2 position)
{
    if (!mSlot && !WasMovedDirectly() && position == mAt + MarginShift())
        return;
    mAt = position - MarginShift();
    // With no recorded place there is no direct move to absorb, which would otherwise overwrite
    // the new mAt during placing.
    mPlacedAt.reset();
    mSlot.reset();
    Changed();
}

Vec2 UiRect::Size()
{
    // Fixed extents are not subject to the limits, so they hold without a layout.
    if (IsFixed(0) && IsFixed(1) && !mSlot)
        return mSize;
    RebuildLayout();
    return mExtent;
}

void UiRect::SetSize(Vec2 size)
{
    SetExtent(0, size.x);
    SetExtent(1, size.y);
}

void UiRect::SetExtent(int axis, float extent)
{
    // On a stretched axis mSize holds what is added to the span between the anchors. With a parent
    // 200 wide, no margin and anchors at 0.25 and 0.75, asking for 130 stores 30. The layout is
    // rebuilt first because the parent's size must be current.
    if (IsStretched(axis) && extent != kAuto)
    {
        RebuildLayout();
        extent -= mMargin.Shrink(ParentArea()).Size()[axis] * (mAnchorMax - mAnchorMin)[axis];
    }
    if (std::exchange(mSize[axis], extent) != extent)
        Changed();
}

Vec2 UiRect::SizeDelta()
{
    const Vec2 size = Size();
    return size - ParentArea().Size() * (mAnchorMax - mAnchorMin);
}

void UiRect::SetSizeDelta(Vec2 delta)
{
    // The delta is relative to the parent's full area, mSize to the area inside the margin. With a
    // parent of 200, margins of 20 in total and full stretch, a delta of -30 is stored as -10, and
    // 180 - 10 gives the same 170 as 200 - 30.
    const Vec2 size = delta + mMargin.Total() * (mAnchorMax - mAnchorMin);
    if (std::exchange(mSize, size) != size)
        Changed();
}

void UiRect::SetOffsets(Vec2 min, Vec2 max)
{
    SetSizeDelta(max - min);
    // The pivot's place between the two offsets. Offsets of 10 and -10 with the pivot at 0.5 give
    // a delta of -20 and a position of 0.
    SetAnchoredPosition(min + (max - min) * mPivot);
}

// The pivot is the origin: a size of 100 by 40 with the pivot at (0.5, 0) spans (-50, 0) to (50,
// 40).
Rect UiRect::LocalRect()
{
    const Vec2 size = Size();
    return {-size * mPivot, size * (1.f - mPivot)};
}

std::array<Vec2, 4> UiRect::LocalCorners()
{
    const Rect area = LocalRect();
    return {area.Min, {area.Min.x, area.Max.y}, area.Max, {area.Max.x, area.Min.y}};
}

Rect UiRect::ScreenRect()
{
    RebuildLayout();
    // Starts inside out, so that the first corner sets both ends. A turned rectangle gets the
    // upright box around its corners.
    Rect bounds{Vec2(kUnlimited), Vec2(-kUnlimited)};
    for (const Vec2& corner : LocalCorners())
    {
        const Vec2 point = Owner().ToWorld({corner, 0});
        bounds = {glm::min(bounds.Min, point), glm::max(bounds.Max, point)};
    }
    return bounds;
}

Vec2 UiRect::ScreenToLocal(Vec2 screenPoint)
{
    RebuildLayout();
    const Mat4& world = Owner().WorldMatrix();
    // Takes the translation off before undoing turn and scale. The object must not be scaled to
    // zero on either axis, as the matrix then has no inverse.
    return glm::inverse(glm::mat2(world)) * (screenPoint - Vec2(world[3]));
}

Vec2 UiRect::LocalToScreen(Vec2 localPoint)
{
    RebuildLayout();
    return Owner().ToWorld({localPoint, 0});
}

void UiRect::SetMinSize(Vec2 size)
{
    if (std::exchange(mMinSize, size) != size)
        Changed();
}

void UiRect::SetMaxSize(Vec2 size)
{
    if (std::exchange(mMaxSize, size) != size)
        Changed();
}

void UiRect::SetMargin(const Insets& margin)
{
    if (std::exchange(mMargin, margin) != margin)
        Changed();
}

void UiRect::SetGrow(float grow)
{
    if (std::exchange(mGrow, grow) != grow)
        Changed();
}

void UiRect::SetIgnoresLayout(bool ignores)
{
    if (std::exchange(mIgnoreLayout, ignores) != ignores)
        Changed();
}

UiRect* UiRect::ParentRect() const
{
    const Object* parent = Owner().Parent();
    return parent ? parent->GetInParents<UiRect>().Get() : nullptr;
}

const UiRect::Parts& UiRect::GetParts()
{
    // Whatever adds, removes or switches a component or child has to change the owner's revision,
    // or the old parts stay in use.
    if (std::exchange(mPartsRevision, Owner().Revision()) == Owner().Revision())
        return mParts;

    // Resets all the parts but holds on to the list's storage, which is emptied and filled again
    // below.
    mParts = {.Children = std::move(mParts.Children)};
    for (const std::shared_ptr<Component>& owned : Owner().Components())
    {
        Component& component = *owned;
        if (&component == this)
            continue;
        using enum PartKind::Role;
        const PartKind& kind = KindOf(component);
        if (kind.Is != Layer && kind.Is != Tester && !component.IsEnabled())
            continue;
        switch (kind.Is)
        {
        case Layer: Take(component, mParts.Layer); break;
        case Tester: Take(component, mParts.Tester); break;
        case Picture: Take(component, mParts.Picture); break;
        case Arranger: Take(component, mParts.Arranger); break;
        case Group: Take(component, mParts.Group); break;
        case Clipper: Take(component, mParts.Clipper); break;
        case Other:
            if (kind.IsControl)
                Take(component, mParts.Control);
            mParts.HandlesPointer |= kind.HandlesPointer;
            break;
        }
    }
    mParts.Children.clear();
    CollectChildRects(Owner(), mParts.Children);
    return mParts;
}

bool UiRect::HasContent()
{
    const Parts& parts = GetParts();
    return parts.Arranger || (parts.Picture && parts.Picture->HasNaturalSize());
}

UiRect::Measures& UiRect::CurrentMeasures()
{
    // A new revision discards both measures at once. The measuring methods call this before they
    // touch mMeasures.
    if (mMeasures.Revision != Owner().Revision())
        mMeasures = {.Revision = Owner().Revision()};
    return mMeasures;
}

float UiRect::PreferredWidth()
{
    if (IsFixed(0))
        return mSize.x;
    if (!CurrentMeasures().Width)
        mMeasures.Width = Limit(0, ContentWidth());
    return *mMeasures.Width;
}

float UiRect::PreferredHeight(float width)
{
    if (IsFixed(1))
        return mSize.y;
    // Only the height for the last width asked is kept, as text wraps differently at another
    // width. Asking for 200, then 300, then 200 measures three times.
    if (!CurrentMeasures().Height || mMeasures.WidthOfHeight != width)
    {
        mMeasures.Height = Limit(1, ContentHeight(width));
        mMeasures.WidthOfHeight = width;
    }
    return *mMeasures.Height;
}

float UiRect::ContentWidth()
{
    const Parts& parts = GetParts();
    if (HasContent())
        return parts.Arranger ? parts.Arranger->PreferredWidth() : parts.Picture->PreferredWidth();

    // A plain group is as large as its largest child, leaving out those pinned to a point of it.
    float widest = 0;
    for (UiRect* child : parts.Children)
        if (!child->mIgnoreLayout || child->IsStretched(0))
            widest = std::max(widest, child->PreferredWidth() + child->mMargin.Total().x);
    return widest;
}

float UiRect::ContentHeight(float width)
{
    const Parts& parts = GetParts();
    if (HasContent())
        return parts.Arranger ? parts.Arranger->PreferredHeight(width) : parts.Picture->PreferredHeight(width);

    float tallest = 0;
    for (UiRect* child : parts.Children)
        if (!child->mIgnoreLayout || child->IsStretched(1))
        {
            const Vec2 margin = child->mMargin.Total();
            // The child's width comes first because its height depends on it. A width of 200 with
            // margins of 10 on each side leaves the child 180.
            const float childWidth = child->ExtentWithin({width - margin.x, 0}).x;
            tallest = std::max(tallest, child->PreferredHeight(childWidth) + margin.y);
        }
    return tallest;
}

Rect UiRect::ParentArea() const
{
    const UiRect* parent = ParentRect();
    return parent ? parent->LaidOutRect() : Rect{};
}

void UiRect::AbsorbDirectMove()
{
    if (mSlot || !WasMovedDirectly())
        return;
    mPlacedAt = Owner().LocalPosition();
    // Turns the move into an offset that later layouts keep: with the anchor point at (50, 50), an
    // object moved to (60, 50) gets mAt (10, 0).
    mAt = *mPlacedAt - AnchorPoint(mMargin.Shrink(ParentArea()));
}

void UiRect::PlaceByAnchors(const Rect& parentArea)
{
    if (DrawLayer* layer = GetParts().Layer; layer && layer->IsRoot())
        return layer->FitToScreen();

    AbsorbDirectMove();
    // Released only after the call above, which ignores rectangles in a slot. The other way round,
    // an animation's move within the slot would end up in mAt.
    mSlot.reset();
    const Rect area = mMargin.Shrink(parentArea);
    Apply(AnchorPoint(area) + mAt, ExtentWithin(area.Size()));
}

Vec2 UiRect::ExtentWithin(Vec2 room)
{
    Vec2 extent{0};
    // Width goes first, since the height of content is measured for it. A stretched axis with room
    // for 300, anchors at 0 and 1 and a size of -20 gets 280. A picture that prefers 500 shrinks
    // to a room of 300, but keeps 500 when the room is 0 or less.
    for (int axis = 0; axis < 2; ++axis)
    {
        if (IsStretched(axis))
            extent[axis] = room[axis] * (mAnchorMax - mAnchorMin)[axis] + (mSize[axis] == kAuto ? 0 : mSize[axis]);
        else if (IsFixed(axis))
            extent[axis] = mSize[axis];
        else if (!HasContent())
            extent[axis] = room[axis];
        else if (axis == 1)
            extent.y = PreferredHeight(extent.x);
        else // A text wraps, and a picture shrinks, rather than outgrow the parent.
            extent.x = GetParts().Arranger || room.x <= 0 ? PreferredWidth() : std::min(PreferredWidth(), room.x);
        if (!IsFixed(axis))
            extent[axis] = Limit(axis, extent[axis]);
    }
    return extent;
}

// The slot becomes the extent as it stands, with no margin or limit applied here. A slot at (10,
// 20) of 100 by 40 with a centred pivot puts the object at (60, 40).
void UiRect::PlaceIn(const Rect& slot)
{
    // While the slot stays the same, an animation is free to move the object about.
    if (std::exchange(mSlot, slot) != slot)
        Apply(slot.Min + slot.Size() * mPivot, slot.Size());
}

void UiRect::Apply(Vec2 position, Vec2 extent)
{
    // Recorded along with the object's position, so that the layout's own placing is not taken for
    // a direct move.
    mPlacedAt = position;
    if (const Vec3 current = Owner().LocalPosition(); Vec2(current) != position)
        Owner().SetLocalPosition({position, current.z});
    // An unchanged extent must not mark the object, or each layout would make the next one
    // necessary.
    if (std::exchange(mExtent, extent) == extent)
        return;
    Owner().MarkChanged();
    // The flag keeps a rectangle from being queued twice before its notice goes out. An inactive
    // one is neither flagged nor queued.
    if (Owner().IsActiveInScene() && !std::exchange(mResizeNoticeDue, true))
        sResized.push_back(this);
}

void UiRect::Arrange()
{
    // Skips everything below as well, so a change in a child has to show in this owner's revision
    // too.
    if (mArrangedRevision == Owner().Revision())
        return;
    ++sArrangeCount;

    // A copy, because placing children can change the revision, and a GetParts call in the
    // meantime would refill mParts.Children under the loop.
    const Parts parts = GetParts();
    const Rect area = LaidOutRect();
    if (parts.Arranger)
        parts.Arranger->Arrange(area);
    for (UiRect* child : parts.Children)
    {
        // The arranger has already given the others their slots; these follow their own anchors.
        if (!parts.Arranger || child->mIgnoreLayout)
            child->PlaceByAnchors(area);
        child->Arrange();
    }
    // Read at the end, as resized children may have changed it along the way. An earlier value
    // would cause the same work again next time.
    mArrangedRevision = Owner().Revision();
}

void UiRect::RebuildLayout()
{
    if (sIsLayingOut)
        return;
    // For a label in a panel in a window, the call climbs to the window, which places all three;
    // the panel and the label then return early.
    UiRect* parent = ParentRect();
    if (parent)
        parent->RebuildLayout();
    // A parent sees to the children that are switched on.
    if (parent && Owner().IsActive())
        return;

    sIsLayingOut = true;
    const ScopeGuard done([] { sIsLayingOut = false; });
    // A switched-off child keeps the slot it had, while a rectangle without a parent is placed
    // anew each time.
    if (!parent || !mSlot)
        PlaceByAnchors();
    Arrange();
}

bool UiRect::SendResizeNotices()
{
    // Takes the whole queue first, so that rectangles resized by a handler wait for the next call.
    const std::vector<Ref<UiRect>> resized = std::exchange(sResized, {});
    for (const Ref<UiRect>& rect : resized)
        if (rect)
        {
            // Cleared before the notice goes out, so that a handler can resize this same rectangle
            // and have it queued again.
            rect->mResizeNoticeDue = false;
            Lifecycle::SendRectResized(rect->Owner());
        }
    // True even if all the queued rectangles have gone since.
    return !resized.empty();
}

// Counts the arrangements that had work to do, not those skipped for an unchanged revision.
std::uint64_t UiRect::ArrangeCount()
{
    return sArrangeCount;
}
