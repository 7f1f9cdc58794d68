/*
 * Declares the popup's request and display steps and the state they share: the parsed queue, the
 * index that counting starts from and the widgets to fill.
 */
#pragma once

#include "core/data/enums/ContentEnums.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// The order in which the next boxes come, and how far the next platinum and diamond boxes are.
class PopupItemRewardBoxInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupItemRewardBoxInfo>& m);

    WindowResult<> Open(Enumerations::StageType stageType);
    void Close() { CloseWindow(); }
    void ShowRewardInfo(int rewardedIndex, const std::string& queue);

    // Steps from RewardedIndex to the nearest such box; 0 when none follows it.
    int PlatinumCount = 0;
    int DiamondCount = 0;
    // At -1 the display starts with the queue's first id.
    int RewardedIndex = -1;
    std::vector<int> ListRewardProtoID;
    std::vector<int> ListRewardDiaAndPlaProtoID;

private:
    Routine CoWaitArenaRewardBoxInfo(Enumerations::StageType stageType);

    Ref<Object> TextTitleArena;
    Ref<Object> TextTitleColosseum;
    // These four vectors run in parallel by place, as do the four for the next rewards.
    std::vector<Ref<Object>> ObjBoxCycle;
    std::vector<Ref<Image>> ImageBoxCycle;
    std::vector<Ref<Label>> TextBoxCycle;
    std::vector<Ref<Label>> TextBoxNameCycle;
    std::vector<Ref<Object>> ObjBoxNextReward;
    std::vector<Ref<Image>> ImageBoxNextReward;
    std::vector<Ref<Label>> TextBoxNextReward;
    std::vector<Ref<Label>> TextBoxNextNameReward;
};
