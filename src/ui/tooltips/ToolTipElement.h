#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"
#include "ui/tooltips/ToolTipSources.h"

// Shows the tooltip of the source on its object while a finger rests there, on a control or a touchable picture.
class ToolTipElement : public Component, public HoverHandler
{
public:
    static void Describe(Members<ToolTipElement>& m);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override { Release(); }

private:
    void OnDisable() override { Release(); }
    void Release();

    // The source whose request is outstanding.
    Ref<IToolTipElementBase> mRequested;
    bool mLongPress = false;
    bool mArenaToolTip = false;
};

// The source of a tooltip with a fixed title and text.
class StringTooltip : public Component, public IToolTipElementBase, public IToolTipString
{
public:
    static void Describe(Members<StringTooltip>& m);

    std::string GetTitle() const override;
    std::string GetDescription() const override;
    Ref<UiRect> GetRectTransform() const override;
    bool IsTootipAvailable() const override { return true; }

    int TitleIndex = -1;
    int DescriptionIndex = -1;
};
