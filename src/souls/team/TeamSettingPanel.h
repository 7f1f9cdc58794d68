#pragma once

#include "core/data/enums/ContentEnums.h"
#include "souls/widgets/SoulListCell.h"
#include "ui/window/ResultWindow.h"

// The window in which the player puts five souls into each team of a mode. It edits every team of the mode at once
// and, on closing, saves the changed ones with the mode's request; its answer is the team shown when it closed.
class TeamSettingPanel : public PanelWindow<int>, public ITeamSettingPanel
{
public:
    static void Describe(Members<TeamSettingPanel>& m);

    // `startTeamIndex` is 0-based; the stage type picks the teams, their number and the save request.
    WindowResult<int> Open(int startTeamIndex, Enumerations::StageType stageType);

    Enumerations::StageType CurrentStageType() const override { return mStageType; }
    void OnClickSoulDetailInfo(Shared<BaseSoulData> soul) override;
    void OnBackButton() override;

private:
    Enumerations::StageType mStageType = Enumerations::StageType::NONE;
    int mCurrentTeamIndex = 0;
};
