/*
 * Fills two reward popups. The first turns the server's summary of a season into a row of rewards
 * and, on closing, sends the request that collects them and applies the answer. The second needs
 * no request: it reads the tier rewards from the game settings and grade rules, and works out the
 * boxes' contents by joining the item table with the drop table.
 */
#include "arena/ArenaSeasonPopups.h"

#include "arena/ArenaLists.h"
#include "arena/ArenaTierIcon.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaSeasonReward);
REGISTER_COMPONENT(PopupArenaRankingReward);

using InterfaceUtility::FormatCurrency;
using ProtoData::SystemItemProto;
using Tier = Enumerations::ArenaTierGradeType;

void PopupArenaSeasonReward::Describe(Members<PopupArenaSeasonReward>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTierIcon)).Field(NAMED(mScrollView)).Action(NAMED(Close));
}

std::vector<ItemRepresentation> PopupArenaSeasonReward::Rewards(
    const NetworkMessages::CheckArenaSeasonRewardResponse& summary)
{
    const auto& given = summary.ItemInfo;
    std::vector<ItemRepresentation> rewards;
    if (given.GetGem > 0)
        rewards.push_back(ItemRepresentation::Prototype(SystemItemProto::GEM, given.GetGem));
    if (given.GetGold > 0)
        rewards.push_back(ItemRepresentation::Prototype(SystemItemProto::GOLD, given.GetGold));
    if (given.GetPoint > 0)
        rewards.push_back(ItemRepresentation::Prototype(SystemItemProto::ARENA_POINT, given.GetPoint));
    // GetBox is an item id and not an amount, so it is compared with zero and passed as the
    // prototype, with an amount of 0. A summary with 100 gems, no gold, 50 points and a box gives
    // three entries: gems, points, box.
    if (given.GetBox != 0)
        rewards.push_back(ItemRepresentation::Prototype(given.GetBox, 0));
    return rewards;
}

WindowResult<> PopupArenaSeasonReward::Open(const NetworkMessages::CheckArenaSeasonRewardResponse& summary)
{
    const WindowResult<> result = OpenWindow();
    mTierIcon->Setup(summary.RankInfo.Grade);
    mScrollView->ShowRow(Rewards(summary));
    return result;
}

void PopupArenaSeasonReward::Close()
{
    // However it closes, the season's standing is collected.
    Start(CoGetSeasonReward());
    // The request started above is not awaited, so the popup closes without waiting for the
    // answer.
    CloseWindow();
}

Routine PopupArenaSeasonReward::CoGetSeasonReward()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::GetArenaSeasonRewardRequest{}, {.Background = true});
    co_await request;
    // Apply runs only for an answer that came and carries a reward; otherwise nothing changes
    // here.
    if (request.IsSucceeded() && request.Result().Reward)
        request.Result().Apply();
}

void PopupArenaRankingReward::TierRewardInfo::Describe(Members<TierRewardInfo>& m)
{
    m.Field(NAMED(Text_Title)).Field(NAMED(Text_ArenaPoint)).Field(NAMED(Text_Gem));
}

void PopupArenaRankingReward::Describe(Members<PopupArenaRankingReward>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRewardInfo)).Field(NAMED(mDiamondInfo)).Field(NAMED(mScrollViews));
    m.Action(NAMED(Close));
}

std::vector<std::vector<ItemRepresentation>> PopupArenaRankingReward::BoxContents()
{
    // Sized for all the boxes up front, so a box without an item or drops leaves an empty list at
    // its index and the others keep their places.
    std::vector<std::vector<ItemRepresentation>> contents(mBoxProtoIDs.size());
    size_t box = 0;
    // One pass finds all the boxes, because `box` moves on only when its id turns up. The ids in
    // mBoxProtoIDs must therefore stand in the same order as in the item table: if 209049 came
    // before 209048 there, it would be passed over, and its list and those after it would stay
    // empty.
    for (const Shared<ProtoData::ItemProto>& item : DataManager::Items().Values())
    {
        if (box >= mBoxProtoIDs.size())
            break;
        if (item->ID != mBoxProtoIDs[box])
            continue;
        // The drop group is the item's first main property: text to parse for a usable item, a
        // number already for a consumable one. Other kinds of item, and those without properties,
        // keep group 0.
        int group = 0;
        if (const auto usable = std::dynamic_pointer_cast<ProtoData::UsableItemProto>(item))
            group = usable->MainProperties.empty() ? 0 : Strings::Parse<int>(usable->MainProperties.front().Value);
        else if (const auto consumable = std::dynamic_pointer_cast<ProtoData::ConsumableItemProto>(item))
            group = consumable->MainProperties.empty() ? 0 : consumable->MainProperties.front().Value;
        if (DataManager::ItemDrops().HasGroup(group))
        {
            for (const auto& drop : DataManager::ItemDrops().GetWithGroupID(group))
            {
                ItemRepresentation entry = ItemRepresentation::Prototype(drop->ItemID, drop->DropNumMax);
                // The rate is a fraction and the cast drops what is left over: 0.25 becomes 25,
                // 0.125 becomes 12, and anything under 0.01 becomes 0.
                entry.Percent = static_cast<int>(drop->DropRate * 100);
                contents[box].push_back(entry);
            }
        }
        ++box;
    }
    return contents;
}

WindowResult<> PopupArenaRankingReward::Open()
{
    const WindowResult<> result = OpenWindow();
    const auto& settings = DataManager::GameSettings();
    const auto& names = StringConstants::TIER_GRADE_NAMES;
    // Diamond has a row of its own because its reward comes from the settings, not from
    // GetArenaReward. In both sources entry 0 is arena points and entry 1 is gems, and `at` throws
    // if either is missing.
    mDiamondInfo.Text_Title->SetTextId(names.at(Tier::Diamond));
    mDiamondInfo.Text_ArenaPoint->SetText(FormatCurrency(settings.ArenaDiamondReward.at(0)));
    mDiamondInfo.Text_Gem->SetText(FormatCurrency(settings.ArenaDiamondReward.at(1)));
    for (size_t row = 0; row < mRewardInfo.size(); ++row)
    {
        // Grades count from 1, so row 0 shows grade 1. The number of rows set up in the window
        // decides how many grades are listed.
        const int grade = static_cast<int>(row) + 1;
        const std::vector<int>& reward = InterfaceUtility::GetArenaReward(grade);
        mRewardInfo[row].Text_Title->SetText(
            Format("{0}{1}", StringTable::GetString(names.at(InterfaceUtility::GetArenaGrade(grade))),
                   InterfaceUtility::GetArenaGradeLevel(grade)));
        mRewardInfo[row].Text_ArenaPoint->SetText(FormatCurrency(reward.at(0)));
        mRewardInfo[row].Text_Gem->SetText(FormatCurrency(reward.at(1)));
    }
    const auto contents = BoxContents();
    // Stops at the shorter of the two, so fewer views than boxes simply show the first boxes.
    for (size_t box = 0; box < mScrollViews.size() && box < contents.size(); ++box)
        mScrollViews[box]->ShowRow(contents[box]);
    return result;
}
