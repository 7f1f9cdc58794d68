#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "engine/runtime/OpenerSlot.h"
#include "engine/scene/Object.h"

class Label;
class WindowBase;

// A button that opens one page of the web guide.
class WebGuideButton : public Component
{
public:
    static inline OpenerSlot<void(Enumerations::WebGuideLinkType guide)> Opener{"the web guide"};

    static void Describe(Members<WebGuideButton>& m);

    void SetTargetGuide(Enumerations::WebGuideLinkType guide) { mTargetGuide = guide; }

private:
    void OnCreate() override;
    void OpenGuide() const;

    Enumerations::WebGuideLinkType mTargetGuide{};
};

// The title bar of a full-screen window, with its Home, Back and guide buttons.
class TopBarMenu : public Component
{
public:
    static void Describe(Members<TopBarMenu>& m);

    void ToHome();
    void ToBack();

private:
    void OnStart() override;

    Ref<Label> localizedTitle;
    int TitleLocaleId = 0;
    Ref<WebGuideButton> webGuideBtn;
    Enumerations::WebGuideLinkType webGuideType{};
    Ref<WindowBase> window;
};
