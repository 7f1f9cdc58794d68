/*
 * Runs one battle from the joining of its fighters to the end of each wave. A joining fighter is
 * registered under an id, then either takes part at once or waits on its side until an update
 * finds it ready. Removal undoes this and ends the wave when a side that can be ended has nobody
 * left, waiting fighters included. Fighters can join or leave in the middle of these calls, so
 * loops walk copies and the in-battle flag guards against starting or ending twice. Fighters stay
 * pinned until the battle is destroyed, so those that left can still be listed.
 */
#include "battle/model/BattleGroup.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/SoulController.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Time.h"

void BattleGroup::Group::AddController(BattleControllerBase& fighter)
{
    Controllers.push_back(fighter);
}

// Erases the first match only, and does nothing when the fighter is not listed.
void BattleGroup::Group::RemoveController(BattleControllerBase& fighter)
{
    if (const auto found = std::ranges::find(Controllers, FighterRef(fighter)); found != Controllers.end())
        Controllers.erase(found);
}

bool BattleGroup::Group::Lists(const BattleControllerBase& fighter) const
{
    const auto isFighter = [&](const FighterRef& listed) { return listed == &fighter; };
    return std::ranges::any_of(Controllers, isFighter) || std::ranges::any_of(DelayedControllers, isFighter);
}

bool BattleGroup::Group::IsGameEndDefence() const
{
    const auto defended = std::ranges::find_if(Controllers, [](const FighterRef& one) { return one->IsDefenceObj; });
    return defended == Controllers.end() || (*defended)->CurrentHp <= 0;
}

float BattleGroup::Group::LeaderMaxHp() const
{
    return LeaderSoulController ? LeaderSoulController->MaxHp : 0;
}

BattleGroup::BattleGroup(const Inputs& inputs)
    : Rules(inputs.Rules),
      mSettings{inputs.DamageMultiplier, DataManager::GameSettings().GlobalCooldownAmount,
                DataManager::GameSettings().InitialCooldownRatio, DataManager::GameSettings().SoulBasePenerationRatio},
      mDraws(MakeShared<RandomGenerator>(inputs.Seed))
{
}

BattleGroup::~BattleGroup()
{
    for (const Shared<BattleControllerBase>& fighter : mPinned)
    {
        // A fighter that has since been given to another battle must keep that battle's state.
        if (fighter->CurrentBattleGroup != this)
            continue;
        fighter->CurrentBattleGroup = nullptr;
        fighter->IsInBattle = false;
    }
}

FighterList BattleGroup::AllFighters() const
{
    FighterList all;
    all.reserve(mPinned.size());
    for (const Shared<BattleControllerBase>& fighter : mPinned)
        all.push_back(*fighter);
    return all;
}

FighterList BattleGroup::Participants() const
{
    FighterList all = mPlayerGroup.Controllers;
    all.insert(all.end(), mEnemyGroup.Controllers.begin(), mEnemyGroup.Controllers.end());
    return all;
}

// Searches by identity rather than trusting the fighter's own id, which it keeps after leaving;
// this is how the battle tells whether a fighter is registered.
int BattleGroup::GetBattleID(const BattleControllerBase& fighter) const
{
    for (const auto& [id, registered] : mBattleIdToController)
    {
        if (registered == &fighter)
            return id;
    }
    return -1;
}

FighterRef BattleGroup::GetControllerWithID(int id) const
{
    return ValueOr(mBattleIdToController, id);
}

template <class Call>
void BattleGroup::TellListeners(Call call) const
{
    // Walks a copy, so a listener may change the list while it is being told.
    for (const Ref<IBattleGroupReceiver>& listener : std::vector(Listeners))
    {
        if (listener)
            call(*listener);
    }
}

void BattleGroup::SetIsInBattle(bool isInBattle)
{
    if (isInBattle != mIsInBattle)
        mOnChangeBattleState(isInBattle);
    mIsInBattle = isInBattle;
}

void BattleGroup::StartBattle(int wave)
{
    if (mIsInBattle)
        return;
    CurrentWave = wave;
    SendBattleSettingMessage();
    SendStartMessage();
    ForceEnded = false;
    SetIsInBattle(true);

    // The flag is already set, so a fighter admitted during this loop gets its start call from
    // `Admit`; it is not in this copy and so is not started twice.
    for (const FighterRef& fighter : Participants())
    {
        // The passives of those before it may already have felled it, or ended the wave.
        if (mIsInBattle && GetBattleID(*fighter) >= 0)
            fighter->OnStartBattle(CurrentWave);
    }
    TellListeners([&](IBattleGroupReceiver& listener) { listener.OnBattleStart(CurrentWave); });
}

void BattleGroup::Update()
{
    Clock += Time::Delta();
    if (!mIsInBattle)
        return;
    if (FighterBody::PushApart)
        FighterBody::PushApart(mPushingGroup, Draws());
    BattleTime += Time::Delta();
    for (Group* side : {&mPlayerGroup, &mEnemyGroup})
    {
        AdmitReady(*side);
        side->ReduceCooldown(Time::Delta());
    }
}

void BattleGroup::EndBattle(bool forceEnded)
{
    if (!mIsInBattle)
        return;
    ForceEnded = forceEnded;
    EndBattleInternal();
}

void BattleGroup::EndBattleInternal()
{
    if (!mIsInBattle)
        return;
    // Cleared before the summons are felled: should their deaths empty a side, the nested call
    // returns at the check above.
    SetIsInBattle(false);

    if (!ForceEnded)
    {
        for (const FighterRef& fighter : Participants())
        {
            if (fighter->IsSummoned())
                fighter->ForceDead();
        }
    }
    // A new copy of the lists, so summons that left during the loop above get no end call.
    for (const FighterRef& fighter : Participants())
        fighter->OnEndBattle(CurrentWave);
    TellListeners([&](IBattleGroupReceiver& listener) { listener.OnBattleEnd(CurrentWave); });
}

void BattleGroup::AddActor(BattleControllerBase& fighter, bool isPlayer, bool isRevive)
{
    // The counter is raised before use, so the first id is 1. A revived fighter keeps its old id,
    // and its tallies go on under it.
    Register(fighter, isRevive ? fighter.BattleID : ++mCurrentId);
    TotalGroup.AddController(fighter);

    Group& side = GetGroup(isPlayer);
    if (fighter.IsSummoned())
        ++side.SummonedCount;
    // A revived soul is already in this list and has its group settings, so both steps are for
    // first joins.
    if (auto* soul = dynamic_cast<SoulController*>(&fighter); soul && !isRevive)
    {
        side.SoulControllers.push_back(soul);
        soul->SetupGroupSettings(*this);
    }
    SendSpawnMessage(fighter.BattleID, fighter, isRevive);

    // In raid mode a fighter is admitted without waiting to be ready.
    if (fighter.Body()->IsRaidMode || fighter.IsReadyForBattle())
        Admit(fighter, side);
    else
        side.DelayedControllers.push_back(fighter);
}

void BattleGroup::Register(BattleControllerBase& fighter, int id)
{
    // Both halves matter: the same fighter may not join twice, nor two fighters share an id.
    if (GetBattleID(fighter) >= 0 || mBattleIdToController.contains(id))
        throw std::logic_error(fighter.Path() + " or its battle id is already in the battle");
    fighter.SetBattleID(id);
    mBattleIdToController[id] = fighter;

    if (Shared<BattleControllerBase> pin = FighterRef(fighter).Pin(); std::ranges::count(mPinned, pin) == 0)
        mPinned.push_back(std::move(pin));
    // Adds zeros only where the id has no entry: a fighter revived after taking 120 damage still
    // shows 120.
    for (auto* tally :
         {&ReceiveDamageAmount, &ReceiveHealAmount, &HitDamageAmount, &HitRaidDamageAmount, &HitHealAmount})
        tally->try_emplace(id, 0.f);
    ReviveAmount.try_emplace(id, 0);
}

void BattleGroup::Admit(BattleControllerBase& fighter, Group& side)
{
    side.AddController(fighter);
    mPushingGroup.push_back(fighter.Get<FighterBody>());
    SendAddGroupMessage(fighter.BattleID);
    // Joining in the middle of a wave, it has missed the start call that the others got.
    if (mIsInBattle)
        fighter.OnStartBattle(CurrentWave);
    TellListeners([&](IBattleGroupReceiver& listener) { listener.OnControllerAdd(fighter, side.IsPlayerFlag); });
}

void BattleGroup::AdmitReady(Group& side)
{
    // Admits the latest comer first: A, B and C waiting in that order enter as C, B, A.
    const FighterList lastFirst(side.DelayedControllers.rbegin(), side.DelayedControllers.rend());
    for (const FighterRef& fighter : lastFirst)
    {
        // Admitting one fighter may remove another from the waiting list; the erase count keeps
        // such a one from being admitted.
        if (fighter->IsReadyForBattle() && std::erase(side.DelayedControllers, fighter) > 0)
            Admit(*fighter, side);
    }
}

void BattleGroup::RemoveActor(BattleControllerBase& fighter, bool isPlayer)
{
    // A team-reversed fighter names the side that it fights for, not the one that lists it.
    Group& side = GetGroup(!isPlayer).Lists(fighter) ? GetGroup(!isPlayer) : GetGroup(isPlayer);
    if (fighter.IsSummoned())
        --side.SummonedCount;
    Dismiss(fighter, side);
    // Checked after everyone has been told of the removal, so a fighter added in response keeps
    // the wave going.
    if (side.CanBeEnded && !side.HasRemainder() && !IsTDMode)
        EndBattleInternal();
}

void BattleGroup::Dismiss(BattleControllerBase& fighter, Group& side)
{
    const int id = GetBattleID(fighter);
    if (id < 0)
        throw std::logic_error(fighter.Path() + " is not in the battle");
    DeadTime.try_emplace(id, BattleTime);
    // Frees the id, without which a revival under the same id would be refused by `Register`.
    mBattleIdToController.erase(id);

    side.RemoveController(fighter);
    std::erase(side.DelayedControllers, FighterRef(fighter));
    // Drops this fighter's body, and with it the references whose body is already gone.
    std::erase_if(mPushingGroup,
                  [&](const Ref<FighterBody>& body) { return !body || &body->BodyObject() == &fighter.Owner(); });

    TellListeners([&](IBattleGroupReceiver& listener) { listener.OnControllerRemove(fighter, side.IsPlayerFlag); });
    CharacterRemove(fighter, side.IsPlayerFlag);
}

void BattleGroup::CharacterRemove(BattleControllerBase& fighter, bool isPlayer)
{
    for (const Group* side : {&mPlayerGroup, &mEnemyGroup})
    {
        // The flag passed on tells each fighter whether the one removed was of its own side.
        for (const FighterRef& other : FighterList(side->Controllers))
            other->OnCharacterRemove(fighter, side->IsPlayerFlag == isPlayer);
    }
}

void BattleGroup::ChangeTargetActor(FighterBody& previous, FighterBody& current)
{
    for (const FighterRef& fighter : Participants())
        fighter->OnChagneTargetActor(previous, current);
}

// Hitting a summon for 50 adds 50 to what it received and to what the attacker dealt, but nothing
// to the attacker's raid tally.
void BattleGroup::TallyDamage(int attackerId, const BattleControllerBase& victim, float amount)
{
    ReceiveDamageAmount[victim.BattleID] += amount;
    HitDamageAmount[attackerId] += amount;
    if (!victim.IsSummoned())
        HitRaidDamageAmount[attackerId] += amount;
}

void BattleGroup::TallyHeal(int healerId, const BattleControllerBase& healed, float amount)
{
    ReceiveHealAmount[healed.BattleID] += amount;
    HitHealAmount[healerId] += amount;
}
