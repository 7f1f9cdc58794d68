#pragma once

#include "engine/ui/UiComponent.h"

class ArenaSoulTooltip;
class IToolTipElementBase;
class IToolTipSkill;
class IToolTipSoul;
class ItemSkillTooltip;
class Selectable;
class SoulTooltip;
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
    void FillView(IToolTipElementBase& element);
    ItemSkillTooltip& ItemSkillView();
    void ShowSkill(const IToolTipSkill& source);
    void ShowSoul(const IToolTipSoul& source);
    void PlaceBeside(UiRect& element);

    // Makes that view the current one.
    template <class View>
    View& ShowView(Ref<View>& view, std::string_view templateName);

    static inline Ref<ToolTipCanvas> sInstance;

    Ref<IToolTipElementBase> mCurrentRequestedObject;
    double mTooltipShowTime = 0;
    bool mArenaToolTip = false;
    Ref<ToolTipBase> mCurrentTooltipBase;
    Ref<ItemSkillTooltip> mToolTipItemSkill;
    Ref<SoulTooltip> mToolTipSoul;
    Ref<ArenaSoulTooltip> mToolTipArenaSoul;
    Ref<Selectable> mDisabledSelectable;
};
