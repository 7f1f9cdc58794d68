#include "souls/team/TeamSettingPanel.h"

#include "core/assets/BundleNames.h"
#include "engine/runtime/Unfinished.h"
#include "shell/MainWindowLinker.h"

REGISTER_COMPONENT(TeamSettingPanel);

Ref<TeamSettingPanel> MainWindowLinker::TeamSettingPanel()
{
    return LoadedScreen<::TeamSettingPanel>(BundleNames::ContentsLobby, "PanelTeamSetting");
}

void TeamSettingPanel::Describe(Members<TeamSettingPanel>& m)
{
    m.Base<WindowBase>();
}

WindowResult<int> TeamSettingPanel::Open(int startTeamIndex, Enumerations::StageType stageType)
{
    mCurrentTeamIndex = startTeamIndex;
    mStageType = stageType;
    Unfinished("team formation");
    WindowResult<int> result = WindowResult<int>::Create();
    result.Done(startTeamIndex);
    return result;
}

void TeamSettingPanel::OnClickSoulDetailInfo(Shared<BaseSoulData>)
{
    Unfinished("soul window");
}

void TeamSettingPanel::OnBackButton()
{
    CloseWindow(mCurrentTeamIndex);
}
