/*
 * Opens a panel whose content appears half a second later, and stores the illustration style the
 * player picks.
 */
#include "shell/title/IllustSelectPanel.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"

REGISTER_COMPONENT(IllustSelectPanel);

void IllustSelectPanel::Describe(Members<IllustSelectPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(AnimationRoot)).Action(NAMED(OnSelectAnime)).Action(NAMED(OnSelectFantasy));
}

void IllustSelectPanel::OnCreate()
{
    ResultWindow::OnCreate();
    sInstance = this;
    AnimationRoot->SetActive(false);
}

WindowResult<> IllustSelectPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    Start(CoShowContent());
    return result;
}

Routine IllustSelectPanel::CoShowContent()
{
    constexpr float kDelaySeconds = 0.5f;
    co_await Seconds(kDelaySeconds);
    AnimationRoot->SetActive(true);
}

void IllustSelectPanel::Select(bool isToon)
{
    // The option keeps the choice for later runs, while the flag in BundleNames puts it into
    // effect for this one.
    GameInstance::OptionSave().IsToonIllust = isToon;
    BundleNames::IsToonIllust = isToon;
    Close();
}

void IllustSelectPanel::Close()
{
    // Hidden again so that another Open also starts without the content.
    AnimationRoot->SetActive(false);
    CloseWindow();
}
