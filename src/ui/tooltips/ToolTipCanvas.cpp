/*
 * Holds one tooltip request at a time and turns it into a visible view once its delay is over.
 * RequestToolTip stores the element, the time and the arena flag, and clears what was shown;
 * UpdateTransform, run on each late update, then calls Setup when the time has come and places the
 * view again each time, so it follows a moving element. RefreshToolTip alone keeps the request, so
 * the view is chosen and filled anew on a later update.
 */
#include "ui/tooltips/ToolTipCanvas.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "ui/tooltips/ToolTipBase.h"
#include "ui/tooltips/ToolTipSources.h"

REGISTER_COMPONENT(ToolTipCanvas);

void ToolTipCanvas::OnCreate()
{
    sInstance = this;
}

void ToolTipCanvas::RequestToolTip(Ref<IToolTipElementBase> requestedObject, float delay, bool arena)
{
    mCurrentRequestedObject = std::move(requestedObject);
    mTooltipShowTime = Time::PreciseUnscaledNow() + delay;
    mArenaToolTip = arena;
    RefreshToolTip();
}

void ToolTipCanvas::ReleaseToolTip(const Ref<IToolTipElementBase>& releasedObject)
{
    // When the pointer moves from A to B, A's release may come after B's request; it must not
    // close B's tooltip.
    if (mCurrentRequestedObject != releasedObject)
        return;
    mCurrentRequestedObject = nullptr;
    RefreshToolTip();
}

void ToolTipCanvas::RefreshToolTip()
{
    // `exchange` empties the field as it reads it, so a second call does not enable the control
    // again.
    if (const Ref<Selectable> control = std::exchange(mDisabledSelectable, nullptr))
        control->Interactable = true;
    if (const Ref<ToolTipBase> view = std::exchange(mCurrentTooltipBase, nullptr))
        view->Owner().SetActive(false);
}

void ToolTipCanvas::UpdateTransform()
{
    if (!mCurrentRequestedObject)
        return;
    IToolTipElementBase& element = *mCurrentRequestedObject;
    // Availability is asked again here, as it may have changed during the delay.
    if (!mCurrentTooltipBase && Time::PreciseUnscaledNow() >= mTooltipShowTime && element.IsTootipAvailable())
        Setup(element);
    if (mCurrentTooltipBase)
        PlaceBeside(*element.GetRectTransform());
}

void ToolTipCanvas::Setup(IToolTipElementBase& element)
{
    FillView(element);
    // A control that was already disabled is not recorded, so hiding the tooltip does not enable
    // it by mistake.
    if (const Ref<Selectable> control = element.GetSelectableToDisable(); control && control->Interactable)
    {
        control->Interactable = false;
        mDisabledSelectable = control;
    }
}

ToolTipBase& ToolTipCanvas::ShowView(std::string_view templateName)
{
    // The reference is to the map's own entry, so the view made below is kept and reused next
    // time.
    Ref<ToolTipBase>& view = mViews[std::string(templateName)];
    if (!view)
        view = Template::Require(templateName)->Instantiate<ToolTipBase>(Owner());
    view->Owner().SetActive(true);
    mCurrentTooltipBase = view;
    return *view;
}

std::string_view ToolTipCanvas::ViewFor(const IToolTipElementBase& element) const
{
    // The order decides for an element of several kinds: an item that is also a soul gets this
    // view.
    if (dynamic_cast<const IToolTipItem*>(&element) || dynamic_cast<const IToolTipSkill*>(&element) ||
        dynamic_cast<const IToolTipString*>(&element))
        return "ItemSkillTooltip";
    if (const auto* soul = dynamic_cast<const IToolTipSoul*>(&element))
        return soul->IsSoulData() && mArenaToolTip ? "ArenaSoulTooltip" : "SoulTooltip";
    return {};
}

void ToolTipCanvas::FillView(const IToolTipElementBase& element)
{
    if (const std::string_view view = ViewFor(element); !view.empty())
        ShowView(view).Fill(element);
}

void ToolTipCanvas::PlaceBeside(UiRect& element)
{
    const Rect onScreen = element.ScreenRect();
    // Converted to the canvas's own units, so that the element and the view can be measured
    // against each other.
    const Rect area{GetRect().ScreenToLocal(onScreen.Min), GetRect().ScreenToLocal(onScreen.Max)};
    const Rect canvas = GetRect().LocalRect();
    UiRect& view = mCurrentTooltipBase->RectTrans();
    const Vec2 size = view.Size();

    // For each axis, 1 up to the middle of the canvas and -1 beyond it, so the view goes towards
    // the middle.
    const Vec2 inwards = glm::mix(Vec2(1), Vec2(-1), glm::greaterThan(area.Center(), canvas.Center()));
    // Sideways the two touch: an element 100 wide at x = 300 and a view 200 wide give 300 - 150 =
    // 150, so the view ends at 250 where the element starts. Vertically they overlap, with their
    // outer edges in line.
    const Vec2 centre = area.Center() + inwards * Vec2(size.x + area.Width(), size.y - area.Height()) / 2.f;
    // How far the view's centre may stray from the canvas's: 400 for a view 200 wide on a canvas
    // of 1000. A view larger than the canvas gets 0 and stays centred.
    const Vec2 reach = glm::max(canvas.Size() - size, 0.f) / 2.f;
    view.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    view.SetPivot(Vec2(0.5f));
    // With anchors and pivot in the middle, the position counts from the canvas's centre, hence
    // the subtraction.
    view.SetAnchoredPosition(glm::clamp(centre - canvas.Center(), -reach, reach));
}
