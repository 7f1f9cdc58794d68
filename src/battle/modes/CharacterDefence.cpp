// Character defence: the tower floors on which the player summons souls against a clock to guard a defended object.

#include "battle/modes/CharacterDefence.h"

#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"

using Enumerations::StageType;
using Enumerations::SubStageType;

REGISTER_COMPONENT(CharacterDefence);

namespace
{
constexpr Vec3 kSummonPlace{-25, 0, 4};
constexpr Vec3 kMonsterLoad{0, 0, -5};
constexpr Vec3 kMonsterPlace{25, 0, 4};
const Quat kNoTurn{1, 0, 0, 0};
} // namespace

void CharacterDefence::OnCreate()
{
    // A battle without a screen has no bar, here as in the methods below.
    FighterEvents::SoulFadedOut.Subscribe(this, [this](int soulId) {
        if (mBar)
            mBar->DeadPlay(soulId);
    });
}

void CharacterDefence::SetCostValue(float value)
{
    // Cost above the maximum is lost: with a maximum of 20, earning 5 at 19 leaves 20.
    mCostValue = std::min(value, mMaxCost);
    if (mBar)
        mBar->SetCostProGress(mCostValue, mMaxCost);
}

bool CharacterDefence::BattleEnd() const
{
    // The battle is tested for null before its groups are asked. Without one the battle counts as
    // ended, so routines started before `Begin` would finish at once.
    return mSecondsLeft < 1 || !mBattle || mBattle->ForceEnded || mBattle->GetGroup(false).IsGameEndDefence() ||
           mBattle->GetGroup(true).IsGameEndDefence();
}

void CharacterDefence::SetGlobalCoolTime()
{
    if (mBar)
        mBar->SetPlayGlobalCoolTime();
}

void CharacterDefence::SetGray()
{
    // Fractions are cut off, so a cost of 3.9 is shown as 3.
    if (mBar)
        mBar->SetGray(static_cast<int>(mCostValue));
}

void CharacterDefence::SetDefenceObjHP(bool isPlayer, float currentHp)
{
    if (!mBar)
        return;
    if (isPlayer)
        mBar->SetPlayerHP(currentHp);
    else
        mBar->SetMonsterHP(currentHp);
}

void CharacterDefence::Begin(Shared<BattleGroup> battle, std::vector<Shared<BaseSoulData>> souls, float maxCost)
{
    mBattle = std::move(battle);
    mBattle->subStageType = SubStageType::CHARDEFENSE;
    mBattle->CharacterDefenceMode = this;
    mListSouls = std::move(souls);
    mMaxCost = maxCost;
    mSecondsLeft = kDefaultSeconds;
    // Comes after `mMaxCost` is set, because the setter limits the value by it and hands both to
    // the bar.
    SetCostValue(0);
}

void CharacterDefence::StartRoutines(const Shared<ProtoData::StageProto>& stage)
{
    Start(CoMonsterSpawn(stage));
    Start(CoCostProgress());
    Start(CoTImer());
}

void CharacterDefence::AddPlayerBattleGroup(int slot)
{
    // A slot outside the line-up throws `std::out_of_range`.
    const Shared<BaseSoulData>& soul = mListSouls.at(slot);
    // With `Summon` set, making and placing the fighter is left wholly to it.
    if (Summon)
        return Summon(soul);
    const Ref<SoulController> fighter = FighterMaker::Soul(soul, Vec3(0), kNoTurn, StageType::SOUL_DEFENCE);
    fighter->Owner().SetActive(true);
    fighter->Owner().SetPosition(kSummonPlace);
    fighter->AutoSkill = true;
    fighter->SetBattleGroup(*mBattle, true);
}

void CharacterDefence::AddMonterBattleGroup(int monsterId, int rewardCost)
{
    const auto record = DataManager::Monsters().Find(monsterId);
    // An id without a record adds no monster and raises no error.
    if (!record)
        return;
    const Ref<MonsterController> monster = FighterMaker::Monster(record, kMonsterLoad, kNoTurn);
    monster->Owner().SetPosition(kMonsterPlace);
    monster->SetBattleGroup(*mBattle, false);
    monster->Setup(record);
    monster->mCDRewardCost = rewardCost;
    // Switched on last, when its place, group, record and reward are already set.
    monster->Owner().SetActive(true);
}

Routine CharacterDefence::CoTImer()
{
    while (!BattleEnd())
    {
        co_await Seconds(1);
        --mSecondsLeft;
        // The last wait can carry the count below 0, if the clock was started that low; the bar is
        // shown 0 then.
        if (mBar)
            mBar->SetTimer(std::max(mSecondsLeft, 0));
    }
}

Routine CharacterDefence::CoMonsterSpawn(Shared<ProtoData::StageProto> stage)
{
    std::vector<Shared<ProtoData::MonsterCDProto>> spawns;
    // Records are looked up once, before the clock starts, and ids without one are left out.
    for (const int id : stage->UsingMonsterIDs)
    {
        if (const auto record = DataManager::MonsterCDProtos().Find(id))
            spawns.push_back(record);
    }
    // Counts seconds from 1, and the first pass runs without a wait. `t` is therefore one ahead of
    // the time waited: a period of 5 matches at 5, 10 and 15, which is after 4, 9 and 14 seconds.
    for (double t = 1; !BattleEnd(); ++t)
    {
        for (const auto& record : spawns)
        {
            // A period of 0 means that the monster does not arrive by the clock, and the test
            // keeps the zero away from `std::fmod`.
            if (record->RegenTime != 0 && std::fmod(t, record->RegenTime) == 0)
                AddMonterBattleGroup(record->MonsterID, record->ReceiveCost);
        }
        co_await Seconds(1);
    }
}

Routine CharacterDefence::CoCostProgress()
{
    const float period = static_cast<float>(DataManager::GameSettings().CD_GuageSpeedSec);
    while (!BattleEnd())
    {
        co_await Seconds(period);
        // A full gauge is left alone, which spares the bar a needless update. Kills may have
        // filled it during the wait.
        if (mCostValue < mMaxCost)
            SetCostValue(mCostValue + 1);
    }
}
