/*
 * Plays battles frame by frame and writes down what happens in them as text that two runs can be
 * compared by. AddSoul and AddMonster put a fighter into its group and let Watch log its hits and
 * effects; Run then drives the engine's frames, whose late phase updates the battle. Account
 * closes the log with the state of each fighter.
 */
#include "tests/content/Skirmish.h"

#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/MonsterPool.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Frame.h"

#include <fmt/format.h>

namespace
{
// Exact in binary, so that a battle takes the same course whenever it starts.
constexpr float kFrameTime = 1 / 16.f;
constexpr float kFieldLength = 30, kFieldWidth = 12;

Quat Facing(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}
} // namespace

Skirmish::Skirmish() : mPool(Object::Create("Pool"))
{
    // Must be in place before the first AddMonster, which reaches the pool through
    // MonsterPool::Instance.
    mPool->Add<MonsterPool>();
    Battle->Bound.SetRectSize(kFieldLength, kFieldWidth);
    mTick = Frame::On(Frame::Phase::LateUpdate).Subscribe([this] { Battle->Update(); });
}

Skirmish::~Skirmish()
{
    // The handler holds this object, so it goes first, before a later frame can call it. The pool
    // goes last, after the monsters that came from it.
    Frame::On(Frame::Phase::LateUpdate).Unsubscribe(mTick);
    for (const FighterRef& fighter : Battle->AllFighters())
        if (fighter)
            fighter->Owner().DestroyNow();
    mPool->DestroyNow();
}

Shared<BaseSoulData> Skirmish::Recruit(const ProtoData::SoulProto& soul)
{
    return MakeShared<BaseSoulData>(BaseSoulData{.Level = 1,
                                                 .Grade = soul.iDefaultGrade,
                                                 .ProtoID = soul.ID,
                                                 .PassiveProtoID = soul.iPassive,
                                                 .Skills = {soul.iSkillID01, soul.iSkillID02}});
}

SoulController& Skirmish::AddSoul(const Shared<BaseSoulData>& soul, Vec3 position,
                                  const std::vector<Shared<BaseSoulData>>& team)
{
    // Worked out from the whole team, so the bonds count even for souls that have not joined the
    // battle yet. The team must not be empty.
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team);
    SoulController& fighter =
        *BattleUtility::LoadSoul(&synergies, soul, position, Facing(90), team.front()->LeaderSkill(), {}, nullptr);
    fighter.SetBattleGroup(*Battle, true);
    // Compares the pointers, not the contents: the leader has to be added with the very record
    // that stands first in the team.
    if (soul == team.front())
        Battle->GetGroup(true).LeaderSoulController = fighter;
    Watch(fighter);
    return fighter;
}

MonsterController& Skirmish::AddMonster(int monsterId, Vec3 position)
{
    MonsterController& monster =
        *MonsterPool::Instance()->LoadMonster(DataManager::Monsters()[monsterId], position, Facing(-90));
    monster.SpawnInit(true);
    monster.SetBattleGroup(*Battle, false);
    Watch(monster);
    return monster;
}

void Skirmish::Watch(BattleControllerBase& fighter)
{
    fighter.OnHit.Subscribe([this](BattleControllerBase& victim, const DamageResult& hit) {
        // Rounding sets how fine a difference the log can show: 12.31 and 12.34 both read 12.3.
        mLog += fmt::format("{} hits {} for {:.1f}\n", hit.AttackerID, victim.BattleID, hit.Amount);
    });
    fighter.OnEffectAdd.Subscribe([this](BattleControllerBase& bearer, const auto& effect) {
        mLog += fmt::format("{} gains effect {}\n", bearer.BattleID, effect->ID);
    });
    fighter.OnEffectRemove.Subscribe([this](BattleControllerBase& bearer, const auto& effect) {
        // The time is written too, so that an effect that only lasts longer or shorter changes the
        // text.
        mLog += fmt::format("{} loses effect {} at {:.1f}\n", bearer.BattleID, effect->ID, Battle->BattleTime);
    });
}

void Skirmish::Run(float seconds)
{
    // Whole frames are played, so the time is rounded up: 1.3 seconds take 21 frames, or 1.3125
    // seconds.
    for (float time = 0; time < seconds && Battle->IsInBattle(); time += kFrameTime)
        Frame::Run(kFrameTime);
}

std::string Skirmish::Account() const
{
    std::string account = mLog;
    for (const FighterRef& fighter : Battle->AllFighters())
    {
        account += fmt::format("{} has {:.0f} HP at {:.1f}, polymorphed {}, cooldowns", fighter->BattleID,
                               fighter->CurrentHp, fighter->Position().x, fighter->IsPolymorphed());
        // A skill without a running cooldown adds nothing, and the others add the time at which
        // theirs ends.
        for (const auto& skill : fighter->Skills)
            if (const auto cooldown = fighter->Cooldowns.TryGetCooldown(skill->ID))
                account += fmt::format(" {:.1f}", cooldown->EndTime);
        account += ", stats";
        for (const auto& [stat, value] : fighter->mFinalStat)
            account += fmt::format(" {:.2f}", value);
        account += '\n';
    }
    return account;
}
