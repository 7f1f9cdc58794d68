/*
 * Opens the choice of picture style, reveals its content after a short delay, and closes once a
 * style is picked. Both buttons lead to Choose, which records the style and then closes the
 * window, completing the visit begun by Open.
 */
#include "souls/widgets/IllustSelectPanel.h"

#include "core/assets/BundleNames.h"
#include "core/storage/StoredRecords.h"

REGISTER_COMPONENT(IllustSelectPanel);

void IllustSelectPanel::Describe(Members<IllustSelectPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(AnimationRoot)).Action(NAMED(OnSelectAnime)).Action(NAMED(OnSelectFantasy));
}

void IllustSelectPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    sInstance = this;
    AnimationRoot->SetActive(false);
    // Only a choice leaves it, not the way home either.
    OnToRoot = [] { return false; };
}

WindowResult<> IllustSelectPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    Start(CoShow());
    return result;
}

Routine IllustSelectPanel::CoShow()
{
    co_await Seconds(kShowSeconds);
    AnimationRoot->SetActive(true);
}

void IllustSelectPanel::Choose(bool toon)
{
    // Stored with the options when the records are next saved.
    StoredRecords::Instance().OptionSave.IsToonIllust = toon;
    // The saved option alone does not change this separate flag, so both are set together.
    BundleNames::IsToonIllust = toon;
    Close();
}

void IllustSelectPanel::Close()
{
    AnimationRoot->SetActive(false);
    // A choice made within the half second would otherwise leave CoShow waiting to switch the
    // content back on.
    StopAllRoutines();
    CloseWindow();
}
