/*
 * Lists an achievement together with the others of its kind, so the player sees the steps done,
 * the current one and those to come. Open() passes the achievement of its row to Chain(), which
 * builds the rows from the achievement table and the player's records; a list cell then draws one
 * row's description and rewards in UpdateContent().
 */
#include "social/missions/PopupAchievementDetail.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "engine/ui/Label.h"

using Enumerations::ProgressStatus;
using Enumerations::RewardType;
using ProtoData::AchievementProto;
using AchievementEvent = ProtoData::AchievementProto::AchievementEvent;

REGISTER_COMPONENT(AchievemnetDetailListCell);
REGISTER_COMPONENT(PopupAchievementDetail);

void AchievemnetDetailListCell::Describe(Members<AchievemnetDetailListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRewardItems)).Field(NAMED(mDescText)).Optional(NAMED(ObjCompleteMark));
}

void AchievemnetDetailListCell::UpdateContent(const MissionRow& row)
{
    const AchievementProto* achievement = row.Achievement();
    if (!achievement)
    {
        Debug::LogError("Wrong Data type with AchievementProto and the other.");
        return;
    }
    mCurrentData = row;
    // The mark is registered as optional, so a cell may lack it.
    if (ObjCompleteMark)
        ObjCompleteMark->SetActive(row.Status == ProgressStatus::Finished);
    mDescText->SetText(QuestStringExtensions::GetDescription(*achievement));
    // Runs over the slots, not the rewards: two slots with three rewards show the first two, and
    // slots left over are hidden, as cells are reused.
    for (size_t i = 0; i < mRewardItems.size(); ++i)
    {
        const bool shown = i < achievement->Rewards.size() && achievement->Rewards[i].Type != RewardType::NONE;
        mRewardItems[i]->Owner().SetActive(shown);
        if (shown)
        {
            const auto& reward = achievement->Rewards[i];
            mRewardItems[i]->UpdateContent(
                ItemRepresentationExtension::GetItemRepresentation(reward.Type, reward.ID, reward.Count));
        }
    }
}

void PopupAchievementDetail::Describe(Members<PopupAchievementDetail>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Action(NAMED(Close)).Action(NAMED(OnBackButton));
}

bool PopupAchievementDetail::IsCheckTriggerValue(AchievementEvent eventType, int oriTrigerValue, int targetTrigerValue)
{
    // Only events from SOUL_LEVEL_UP to GET_SOUL_PIECE, in enum order, compare the trigger values,
    // bar the three named below; other events pass with any values. Reordering the enum changes
    // the answer.
    const int type = static_cast<int>(eventType);
    return type < static_cast<int>(AchievementEvent::SOUL_LEVEL_UP) ||
           type > static_cast<int>(AchievementEvent::GET_SOUL_PIECE) || eventType == AchievementEvent::GET_RUNE ||
           eventType == AchievementEvent::GET_MILEAGE || eventType == AchievementEvent::DO_RUNE_GACHA ||
           oriTrigerValue == targetTrigerValue;
}

std::vector<MissionRow> PopupAchievementDetail::Chain(const AchievementProto& achievement)
{
    const auto& held = DataManager::UserData()->Achievements;
    std::vector<MissionRow> rows;
    int current = -1;
    for (const auto& row : DataManager::Achievements().Values())
    {
        if (row->Category != achievement.Category || row->EventType != achievement.EventType ||
            !IsCheckTriggerValue(achievement.EventType, achievement.StageTrigger.Value, row->StageTrigger.Value))
            continue;
        // The player's record gives the step and status; the last held row in the table marks how
        // far the player is.
        if (const auto record = ValueOr(held, row->ID))
        {
            current = static_cast<int>(rows.size());
            rows.push_back({.ID = row->ID, .Step = record->ProgressStep, .Status = record->Status, .Record = row});
        }
        else
            rows.push_back({.ID = row->ID, .Step = 0, .Status = ProgressStatus::InProgress, .Record = row});
    }
    std::ranges::stable_sort(rows, {}, &MissionRow::ID);
    // If rows 101 to 104 match and only 103 is held, 101 and 102 become Finished, 103 keeps its
    // own status and 104 stays InProgress. With no record the loop does not run. The index was
    // taken before the sort, so this relies on the table yielding its rows in ID order.
    for (int i = 0; i < current; ++i)
        rows[i].Status = ProgressStatus::Finished;
    return rows;
}

WindowResult<> PopupAchievementDetail::Open(const MissionRow& row)
{
    const WindowResult<> result = OpenWindow();
    if (const AchievementProto* achievement = row.Achievement())
        mScrollView->SetCellData(Chain(*achievement));
    return result;
}
