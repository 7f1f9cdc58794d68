#include "battle/view/screen/BattleTopInfoArena.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/handoff/NextBattle.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BarFill.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "battle/view/screen/TopInfoWidgets.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"

REGISTER_COMPONENT(BattleTopInfoArena);

namespace
{
struct Contestant
{
    std::string Name;
    SupportedCountry Nation{};
};

template <class Record>
Contestant ContestantOf(const Record& record)
{
    if (!record)
        return {};
    return {record->Name, record->Nation};
}

std::pair<Contestant, Contestant> PlayerAgainst(Contestant opponent)
{
    return {{DataManager::UserData()->UserName, DataManager::AccountNation}, std::move(opponent)};
}

// The left one first.
std::optional<std::pair<Contestant, Contestant>> FindContestants()
{
    if (const auto* arena = NextBattle::As<ArenaBattleInfo>())
        return PlayerAgainst(ContestantOf(arena->OpponentData));
    if (const auto* colosseum = NextBattle::As<ColosseumBattleInfo>())
        return PlayerAgainst(ContestantOf(colosseum->OpponentData));
    if (const auto* clanWar = NextBattle::As<ClanWarBattleInfo>())
        return PlayerAgainst(ContestantOf(clanWar->ClanOpponentData));
    if (const auto* olderClanBattle = NextBattle::As<ClanBattleInfo>())
        return PlayerAgainst(ContestantOf(olderClanBattle->OpponentData));
    if (const auto* replay = NextBattle::As<ArenaReplayBattleInfo>())
    {
        // Seen from the other side, the recorded opponent stands on the left.
        std::pair names(ContestantOf(replay->Replay.PlayerInfo), ContestantOf(replay->Replay.OpponentInfo));
        if (replay->ReversePosition)
            std::swap(names.first, names.second);
        return names;
    }
    if (const auto* broadcast = NextBattle::As<BroadcastArenaBattleInfo>())
        return std::pair(ContestantOf(broadcast->LeftArenaData), ContestantOf(broadcast->RightArenaData));
    return std::nullopt;
}

float SumOf(const BattleGroup::Group& side, float BattleControllerBase::* hitPoints)
{
    float sum = 0;
    for (const FighterRef& fighter : side.Controllers)
        sum += (*fighter).*hitPoints;
    return sum;
}

void ShowHealth(const BattleGroup::Group& side, float total, Image& bar, Label& text)
{
    const float current = SumOf(side, &BattleControllerBase::CurrentHp);
    bar.SetFillAmount(BarFill::Share(current, total));
    text.SetText(InterfaceUtility::FormatCurrency(static_cast<int64_t>(current)));
}
} // namespace

void BattleTopInfoArena::Describe(Members<BattleTopInfoArena>& m)
{
    m.Base<BattleTopInfoBase>().Field(NAMED(mPlayerFillImage)).Field(NAMED(mEnemyFillImage));
    m.Field(NAMED(mPlayerHpText)).Field(NAMED(mEnemyHpText)).Field(NAMED(mPlayerNationImage));
    m.Field(NAMED(mEnemyNationImage)).Field(NAMED(mPlayerNameText)).Field(NAMED(mEnemyNameText));
    m.Field(NAMED(mModifierInfo)).Field(NAMED(mList_OpponentsSlot));
}

void BattleTopInfoArena::Setup(Shared<BattleGroup> group)
{
    BattleTopInfoBase::Setup(std::move(group));
    mModifierInfo->Setup(mBattleGroup->DamageMultiplier());
    ShowContestants();
    if (mBattleGroup->ReversePosition)
    {
        std::swap(mPlayerFillImage, mEnemyFillImage);
        std::swap(mPlayerHpText, mEnemyHpText);
    }
    mTotalPlayerHp = SumOf(mBattleGroup->GetGroup(true), &BattleControllerBase::MaxHp);
    mTotalEnemyHp = SumOf(mBattleGroup->GetGroup(false), &BattleControllerBase::MaxHp);
    Refresh();
}

void BattleTopInfoArena::ShowContestants()
{
    const auto contestants = FindContestants();
    if (!contestants)
        return;
    const auto& [left, right] = *contestants;
    mPlayerNameText->SetText(left.Name);
    mPlayerNationImage->SetSprite(StaticResourceManager::GetNationIcon(left.Nation));
    mEnemyNameText->SetText(right.Name);
    mEnemyNationImage->SetSprite(StaticResourceManager::GetNationIcon(right.Nation));
}

// The rival's side at the start, its health whole and in plain digits; from the next frame on both sides are
// refreshed, rounded down and grouped.
void BattleTopInfoArena::OnStartBattle(int)
{
    const float enemyHp = SumOf(mBattleGroup->GetGroup(false), &BattleControllerBase::CurrentHp);
    mEnemyFillImage->SetFillAmount(BarFill::Share(enemyHp, mTotalEnemyHp));
    mEnemyHpText->SetText(ToText(enemyHp, "0"));
}

void BattleTopInfoArena::Refresh()
{
    BattleTopInfoBase::Refresh();
    ShowHealth(mBattleGroup->GetGroup(true), mTotalPlayerHp, *mPlayerFillImage, *mPlayerHpText);
    ShowHealth(mBattleGroup->GetGroup(false), mTotalEnemyHp, *mEnemyFillImage, *mEnemyHpText);
}
