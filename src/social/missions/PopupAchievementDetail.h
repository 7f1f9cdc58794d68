#pragma once

#include "social/missions/QuestPanel.h"

class Label;

// One step of an achievement's chain.
class AchievemnetDetailListCell : public Recycling::CellOf<MissionRow>
{
public:
    static void Describe(Members<AchievemnetDetailListCell>& m);

    void UpdateContent(const MissionRow& row) override;
    const MissionRow& CurrentData() const { return mCurrentData; }

private:
    std::vector<Ref<RewardListCell>> mRewardItems;
    Ref<Label> mDescText;
    Ref<Object> ObjCompleteMark;
    MissionRow mCurrentData;
};

// Every step of an achievement's chain, the ones before the player's current step marked as done.
class PopupAchievementDetail : public PopupWindow<>
{
public:
    static void Describe(Members<PopupAchievementDetail>& m);

    WindowResult<> Open(const MissionRow& row);
    void Close() { CloseWindow(); }

    // The rows of the same category and event type make one chain; for some event types the trigger value too.
    static bool IsCheckTriggerValue(ProtoData::AchievementProto::AchievementEvent eventType, int oriTrigerValue,
                                    int targetTrigerValue);
    static std::vector<MissionRow> Chain(const ProtoData::AchievementProto& achievement);

private:
    Ref<QuestScrollView> mScrollView;
};
