#pragma once

#include "engine/ui/UiComponent.h"

#include "engine/runtime/OrderedMap.h"

class IToolTipElementBase;
class Selectable;
class ToolTipBase;

// Shows the requested tooltip beside its element, towards the middle of the screen. It comes with <SceneOverlay/>, and
// makes each view when it is first needed, as their art is downloaded.
class ToolTipCanvas : public UiComponent
{
public:
    static Ref<ToolTipCanvas> Instance() { return sInstance; }

    // The delay is in real time. With `arena`, a soul is shown with its equipment.
    void RequestToolTip(Ref<IToolTipElementBase> requestedObject, float delay, bool arena);
    void ReleaseToolTip(const Ref<IToolTipElementBase>& releasedObject);
    void RefreshToolTip();

private:
    void OnCreate() override;
    void OnLateUpdate() override { UpdateTransform(); }
    void UpdateTransform();
    void Setup(IToolTipElementBase& element);
    void FillView(const IToolTipElementBase& element);
    // The template of the view that reads that kind of element; empty for none.
    std::string_view ViewFor(const IToolTipElementBase& element) const;
    void PlaceBeside(UiRect& element);

    // Makes that view the current one.
    ToolTipBase& ShowView(std::string_view templateName);

    static inline Ref<ToolTipCanvas> sInstance;

    Ref<IToolTipElementBase> mCurrentRequestedObject;
    double mTooltipShowTime = 0;
    bool mArenaToolTip = false;
    Ref<ToolTipBase> mCurrentTooltipBase;
    // By template name.
    OrderedMap<std::string, Ref<ToolTipBase>> mViews;
    Ref<Selectable> mDisabledSelectable;
};
