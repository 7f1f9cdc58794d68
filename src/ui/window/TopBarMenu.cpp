/*
 * Connects a title bar to its window: on start it fills in the title and the guide button and
 * finds the window, to which Home and Back are then passed on. A guide button sends its target
 * through an opener shared by all such buttons.
 */
#include "ui/window/TopBarMenu.h"

#include "core/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/window/WindowBase.h"

REGISTER_COMPONENT(WebGuideButton);
REGISTER_COMPONENT(TopBarMenu);

void WebGuideButton::Describe(Members<WebGuideButton>& m)
{
    m.Optional(NAMED(mTargetGuide));
}

void WebGuideButton::OnCreate()
{
    Get<Button>()->Clicked.Subscribe(this, &WebGuideButton::OpenGuide);
}

void WebGuideButton::OpenGuide() const
{
    Opener(mTargetGuide);
}

void TopBarMenu::Describe(Members<TopBarMenu>& m)
{
    m.Optional(NAMED(localizedTitle)).Optional(NAMED(TitleLocaleId));
    m.Optional(NAMED(webGuideBtn)).Optional(NAMED(webGuideType)).Optional(NAMED(window));
    m.Action(NAMED(ToHome)).Action(NAMED(ToBack));
}

void TopBarMenu::OnStart()
{
    if (localizedTitle)
        localizedTitle->SetTextId(TitleLocaleId);
    if (webGuideBtn)
    {
        webGuideBtn->Owner().SetActive(webGuideType != Enumerations::WebGuideLinkType::None);
        webGuideBtn->SetTargetGuide(webGuideType);
    }
    // A window set in the template takes precedence over the one found through the parents.
    if (!window)
        window = GetInParents<WindowBase>();
    // Home and Back do nothing from here on.
    if (!window)
        Debug::LogError("window is null");
}

void TopBarMenu::ToHome()
{
    if (window)
        window->ToRoot();
}

void TopBarMenu::ToBack()
{
    if (window)
        window->ToBack();
}
