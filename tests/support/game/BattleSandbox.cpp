/*
 * Builds small battles out of table rows and one plain body template, and ticks the current battle
 * once per frame. The constructor fills the shared tables, opens the body's bundle and makes the
 * first battle; the adders then write rows under ids from one counter and turn them into fighters
 * that join `Battle`. `Hit` and `Deal` push damage straight into a target without waiting for an
 * animation, while `FightToTheEnd` lets the fighters act over frames. `NewBattle` destroys the
 * fighters of the battle it replaces, so references to them must not be used afterwards.
 */
#include "tests/support/game/BattleSandbox.h"

#include "battle/fighters/BattleBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/HeadlessFighters.h"
#include "battle/rules/BattleHitBox.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/io/Assets.h"
#include "engine/scene/Template.h"

using namespace PlayableAnimation;

namespace
{
constexpr float kStrikeTime = 0.5f;

PlayableAnimationData Motion(std::string name, std::vector<PlayableAnimationEvent> events = {})
{
    return {.AnimationName = std::move(name), .StillLength = 1, .Events = std::move(events)};
}

PlayableAnimationData BaseMotion(std::string name, bool loops)
{
    return {
        .AnimationName = std::move(name), .StillLength = 1, .StillLoops = loops, .CanMove = true, .CanRotate = true};
}

PlayableAnimationEvent Blow(EventInvokeType invokeType, float time = kStrikeTime)
{
    PlayableAnimationEvent blow{.EventType = PlayableAnimationEvent::Type::Attack, .Time = time};
    blow.AttackEvent.InvokeType = invokeType;
    return blow;
}

PlayableAnimationEvent Shot()
{
    PlayableAnimationEvent shot{.EventType = PlayableAnimationEvent::Type::Projectile, .Time = kStrikeTime};
    shot.ProjectileEvent.InvokeType = EventInvokeType::SkillAndDamage;
    shot.ProjectileEvent.Speed = 10;
    return shot;
}

PlayableAnimationEvent Quake()
{
    PlayableAnimationEvent quake{.EventType = PlayableAnimationEvent::Type::Camera, .Time = kStrikeTime};
    quake.CameraEvent = {.CameraEventType = CameraEventData::Type::Shake, .Amount = Vec3(0.3f), .Duration = 2};
    return quake;
}

// The hit box is a real object made under the given body, so two bodies never share one. That is
// why the event is built from the body's own `OnCreate` and not kept as a constant.
PlayableAnimationEvent Sweep(Object& body)
{
    const Ref<BattleHitBox> area = Object::Create("Area", body)->Add<BattleHitBox>();
    area->ShapeType = BattleHitBox::Type::Sphere;
    area->Radius = 4;
    PlayableAnimationEvent sweep = Blow(EventInvokeType::SkillAndDamage);
    sweep.AttackEvent.HitBoxes = {area};
    sweep.AttackEvent.AreaTarget = AreaTargetType::Both;
    return sweep;
}

// The points lie at x -2, 0 and 2, all at z -2, in the body's local space, so they move and turn
// with it.
PlayableAnimationEvent Summoning(Object& body)
{
    PlayableAnimationEvent summoning{.EventType = PlayableAnimationEvent::Type::Special, .Time = kStrikeTime};
    summoning.SpecialEvent.SpecialEventType = SpecialEventData::Type::Summon;
    for (const float x : {-2.f, 0.f, 2.f})
    {
        const Ref<Object> point = Object::Create("SummonPoint", body);
        point->SetLocalPosition({x, 0, -2});
        summoning.SpecialEvent.SummonTransform.push_back(point);
    }
    return summoning;
}

// Gives its object the fixture's body.
class PlainBody : public Component
{
    void OnCreate() override
    {
        using enum EventInvokeType;
        // The animator gets its motions before the body component is added below, so a body that
        // looks for them as it is created finds them complete.
        const Ref<PlayableAnimator> animator = Owner().Add<PlayableAnimator>();
        animator->BaseDatas = {BaseMotion("DefaultA", true), BaseMotion("Run", true), BaseMotion("Damage", false)};
        animator->DefaultDatas = {Motion("Attack01", {Blow(Damage)}),
                                  Motion("Skill01", {Blow(SkillAndDamage)}),
                                  Motion("Skill02", {Blow(Skill)}),
                                  Motion("Quake", {Blow(SkillAndDamage), Quake()}),
                                  Motion("Double", {Blow(Damage, 0.25f), Blow(Damage, 0.75f)}),
                                  Motion("Shoot", {Shot()}),
                                  Motion("Sweep", {Sweep(Owner())}),
                                  Motion("Summon", {Summoning(Owner())}),
                                  Motion("Knockback"),
                                  Motion("Death")};
        // `AddSoul` casts the body to `BattleBody` and uses the result unchecked, so a kind given
        // through `ViewBody` has to be a `BattleBody` too.
        Owner().Add(BattleSandbox::ViewBody ? *BattleSandbox::ViewBody : ComponentType::Of<BattleBody>());
    }
};
REGISTER_COMPONENT(PlainBody);

// Souls and monsters name these columns alike.
template <class Row>
void GivePlainFigures(Row& row)
{
    row.DefaultAttackIds = {BattleSandbox::kDefaultAttackId};
    row.DefaultAttackRange = BattleSandbox::kAttackRange;
    row.DefaultAttackDelay = BattleSandbox::kAttackDelay;
    // Both attack figures are equal, so a test that switches a skill's main stat between physical
    // and magical starts from the same 114.
    row.Physical_Attack = row.Magical_Attack = BattleSandbox::kAttack;
    row.Hp = BattleSandbox::kHp;
    row.HitRate = 1;
}

// A factor of 1 makes the skill carry the attack figure unchanged. The cooldown stays at the row's
// default here: the default attack keeps that, and `AddSkill` sets its own.
ProtoData::SkillProto PlainSkill(int id, std::string animation)
{
    return {.ID = id,
            .iLevel = 1,
            .AnimationTrackName = std::move(animation),
            .AttackRange = BattleSandbox::kAttackRange,
            .MainStat = Enumerations::SkillMultiplierType::PHY_ATT,
            .MainStatFactor = 1,
            .MaxTargetCount = 1};
}
} // namespace

BattleSandbox::BattleSandbox()
{
    // The makers are static and outlast a sandbox, so they are installed once, and makers that are
    // already filled stay in place.
    if (!FighterMaker::Monster.IsFilled())
        HeadlessFighters::Install();
    // The bundle must be open before the first `MakeBody`, which looks the template up by name.
    Assets::Open(Package::InMemory(BundleNames::Monster, {{std::string(kBody) + ".xml", "<PlainBody/>"}}));

    auto& settings = Tables.GameSettings;
    settings.SoulBaseAttackSpeed = settings.SoulBaseRecoveryRate = 1;
    settings.SoulBaseCCHitRate = settings.SoulBaseDotHitRate = 1;
    settings.SoulBaseCriticalMultiplier = settings.SoulBaseElementalStrong = 1.5f;
    settings.SoulBasePenerationRatio = settings.SoulBaseElementalWeak = 0.5f;
    // Level 1 is the level of the plain souls and monsters; its factors of 1 leave the figures of
    // their rows as written.
    Tables.Stats.Add(1, {.Level = 1, .Hp = 1, .Attack = 1});
    // The rows filled by `GivePlainFigures` name this id as their default attack, so it has to
    // exist before a fighter is set up.
    Tables.Skills.Add(kDefaultAttackId, PlainSkill(kDefaultAttackId, "Attack01"));

    // The battle is made before the subscription, because the tick uses `Battle` without a null
    // check. The tick reads the member anew on each frame, so a replaced battle is picked up
    // without subscribing again.
    NewBattle();
    mTick = Frame::On(Frame::Phase::LateUpdate).Subscribe([this] { Battle->Update(); });
}

BattleSandbox::~BattleSandbox()
{
    // The callback holds a bare `this`; left subscribed, it would run on a destroyed sandbox at
    // the next frame.
    Frame::On(Frame::Phase::LateUpdate).Unsubscribe(mTick);
}

void BattleSandbox::NewBattle()
{
    // `Battle` is null on the first call and when `TakeBattle` calls. In the second case the old
    // fighters and their pool must live on with the battle that was handed over, so nothing is
    // destroyed.
    if (Battle)
    {
        for (const FighterRef& fighter : Battle->AllFighters())
            fighter->Owner().DestroyNow();
        mPool->DestroyNow();
    }
    mPool = Object::Create("Pool");
    if (ViewPool)
        mPool->Add(*ViewPool);
    Battle = MakeShared<BattleGroup>(Inputs);
    Battle->Bound.SetRectSize(40, 40);
    // The source of the draws belongs to a battle, so a fixed roll has to be set again on the new
    // one.
    if (mFixedRoll)
        FixRolls(*Battle, *mFixedRoll);
}

Shared<BattleGroup> BattleSandbox::TakeBattle()
{
    // Emptying `Battle` first is what keeps `NewBattle` from destroying the fighters that are
    // being handed over.
    const Shared<BattleGroup> taken = std::exchange(Battle, nullptr);
    NewBattle();
    return taken;
}

void BattleSandbox::SetWorldRules(bool on)
{
    // The running battle is changed separately, since the inputs are read when a battle is made.
    Inputs.Rules.WorldRules = on;
    Battle->Rules.WorldRules = on;
}

BattleSandbox::SkillRow BattleSandbox::AddSkill(std::string animation, Sentences sentences)
{
    // The counter starts at 100, so the first id is 101, clear of the default attack's 1. Skills,
    // effects, monsters and souls draw on the same counter, so their ids do not repeat across
    // tables either.
    const int id = ++mLastId;
    const SkillRow skill = Tables.Skills.Add(id, PlainSkill(id, std::move(animation)));
    skill->Cooldown = kSkillCooldown;
    skill->Sentences = std::move(sentences);
    return skill;
}

BattleSandbox::EffectRow BattleSandbox::AddEffect(Sentences sentences, std::vector<int> groups)
{
    const int id = ++mLastId;
    return Tables.BattleEffects.Add(id,
                                    {.ID = id, .GroupIDList = std::move(groups), .Sentences = std::move(sentences)});
}

Shared<ProtoData::MonsterProto> BattleSandbox::AddMonsterRow(Sentences passive)
{
    // The monster and its passive share one id, in two tables. The passive row is added even
    // without sentences, so `PassiveID` always names a row.
    const int id = ++mLastId;
    Tables.Passives.Add(id, {.ID = id, .Sentences = std::move(passive)});
    const auto row = Tables.Monsters.Add(id, {.ID = id,
                                              .eJobType = Enumerations::CharacterType::Monster,
                                              .Elemental = Enumerations::ElementalType::Fire,
                                              .iLevel = 1,
                                              .PassiveID = id,
                                              ._resourceName = kBody,
                                              .MoveSpeed = 4});
    GivePlainFigures(*row);
    return row;
}

Shared<BaseSoulData> BattleSandbox::AddSoulRecord(const SoulSpec& spec)
{
    // In a fresh sandbox the first soul and its passive take 101, and its two skills 102 and 103:
    // a braced list is evaluated from left to right. The bundle is the monsters' one because the
    // plain body lives there.
    const int id = ++mLastId;
    Tables.Passives.Add(id, {.ID = id, .Sentences = spec.Passive});
    GivePlainFigures(*Tables.Souls.Add(id, {.ID = id,
                                            .sResourceName = kBody,
                                            .eClassType = spec.Class,
                                            .Elemental = spec.Element,
                                            .fMoveSpeed = 4,
                                            .GradeStatBonus = {1},
                                            .BundleName = BundleNames::Monster}));
    return MakeShared<BaseSoulData>(BaseSoulData{
        .Level = 1,
        .Grade = 1,
        .ProtoID = id,
        .PassiveProtoID = id,
        .Skills = {AddSkill(spec.Skill1Animation, spec.Skill1)->ID, AddSkill(spec.Skill2Animation, spec.Skill2)->ID}});
}

Ref<Object> BattleSandbox::MakeBody(Vec3 position, const std::string& name)
{
    const Ref<Object> body = Template::Require(name)->Instantiate();
    body->SetPosition(position);
    return body;
}

Vec3 BattleSandbox::NextPlace(bool isPlayer) const
{
    // The row grows with the group: with two controllers on the player's side, the next place is
    // (-3, 0, 4). Fighters placed by an explicit position count as well and leave a gap.
    return {isPlayer ? -3 : 3, 0, 2 * Battle->GetGroup(isPlayer).Controllers.size()};
}

SoulController& BattleSandbox::AddSoul(bool isPlayer, const SoulSpec& spec)
{
    // The place is worked out before the soul joins, so the soul does not count itself. It is set
    // up completely, on table rows of its own, before `SetBattleGroup` shows it to the battle.
    SoulController& soul = *MakeBody(spec.Position.value_or(NextPlace(isPlayer)), spec.Body)->Add<SoulController>();
    const ItemMap noItems;
    soul.SetupPlayer(isPlayer);
    soul.Setup(nullptr, AddSoulRecord(spec), nullptr, spec.Stage, &noItems);
    soul.SetBattleGroup(*Battle, isPlayer);
    if (spec.IsLeader)
        Battle->GetGroup(isPlayer).LeaderSoulController = soul;
    // A body that is switched off never gets leave to act.
    soul.Body().As<BattleBody>()->SetEnabled(spec.Fights);
    return soul;
}

MonsterController& BattleSandbox::AddMonster(bool isPlayer, Shared<ProtoData::MonsterProto> row)
{
    MonsterController& monster =
        *FighterMaker::Monster(row ? row : AddMonsterRow(), NextPlace(isPlayer), Quat(1, 0, 0, 0));
    // Without a row each call adds a new one; callers that pass the same row get monsters that
    // share it, and a later change to that row concerns them all.
    monster.SetBattleGroup(*Battle, isPlayer);
    return monster;
}

DamageInfo BattleSandbox::Hit(BattleControllerBase& attacker, BattleControllerBase& target, const SkillRow& skill)
{
    DamageInfo damage = attacker.CreateDamage(Kind::Attack, skill);
    // Without a skill this is the default attack, which has no sentences to run.
    damage.ApplySkillEffect = skill != nullptr;
    attacker.CalculateAttackDamage(damage, target);
    target.OnDamageTaken(damage);
    return damage;
}

DamageInfo BattleSandbox::Deal(BattleControllerBase& attacker, BattleControllerBase& target, float amount, Kind kind)
{
    DamageInfo damage = attacker.CreateDamage(kind, amount);
    // `CalculateAttackDamage` is skipped here, so the hit rate is set by hand and the amount goes
    // to the target as given.
    damage.HitRate = 1;
    target.OnDamageTaken(damage);
    return damage;
}

void BattleSandbox::Kill(BattleControllerBase& attacker, BattleControllerBase& target)
{
    // The full `MaxHp` is dealt, not the current health, so the blow does not depend on earlier
    // damage.
    Deal(attacker, target, target.MaxHp);
}

void BattleSandbox::SetStat(BattleControllerBase& fighter, Stat stat, float value)
{
    fighter.mStats[stat] = value;
    fighter.RefreshSoulStat(stat);
}

void BattleSandbox::FixRolls(float value)
{
    mFixedRoll = value;
    FixRolls(*Battle, value);
}

void BattleSandbox::FixRolls(BattleGroup& battle, float value)
{
    // The value is captured by copy, so the source still works for a battle that outlives this
    // sandbox.
    battle.Draws().SetSource([value] { return value; });
}

BattleSandbox::Outcome BattleSandbox::FightToTheEnd(int perSide, const std::string& body)
{
    using enum BattleSentenceType;
    constexpr float kLongestBattle = 120;
    constexpr int kRowLength = 10;
    NewBattle();
    // Sentence arguments are floats, so the effect's id travels as one.
    const auto poisonId = static_cast<float>(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 0.2f}}})->ID);
    // The damage that each side takes.
    float lost[2] = {0, 0};
    std::vector<std::pair<FighterRef, SubscriptionId>> counters;
    // Heals arrive through the same event as damage and are left out. The side serves as the
    // index: `kEnemy` is 0 and `kPlayer` is 1.
    const auto count = [&](BattleControllerBase& fighter, bool isPlayer) {
        counters.emplace_back(fighter, fighter.OnHit.Subscribe([&lost, isPlayer](auto&, const DamageResult& hit) {
            if (hit.Type != Kind::Heal && hit.Type != Kind::DotHeal)
                lost[isPlayer] += hit.Amount;
        }));
    };
    for (const bool isPlayer : {kPlayer, kEnemy})
    {
        // The monster added after the loop fills the last place, so a `perSide` of 1 gives a duel
        // of two monsters.
        for (int place = 0; place < perSide - 1; ++place)
        {
            const bool isArcher = place % 2 != 0;
            SoulController& soul =
                AddSoul(isPlayer,
                        {.Class = isArcher ? Enumerations::CharacterType::Archer : Enumerations::CharacterType::Knight,
                         .Passive = {{PASSIVE_REFLECT_DAMAGE, {0.1f}},
                                     {PASSIVE_ATTACKBUFF_HP, {0.5f, 1, 0.3f}},
                                     {PASSIVE_HEALTHBASE_HEAL_ONCE, {0.3f, 1, 0.2f}}},
                         .Skill1 = {{SKILL_APPLY_EFFECT, {0, 1, poisonId, 5}}},
                         .Skill2 = {{SKILL_PERCENT_HEAL, {-1, 0.05f}}},
                         .Skill1Animation = isArcher && body == kBody ? "Shoot" : "Skill01",
                         .Position = Vec3((isPlayer ? -1 : 1) * (4 + 2 * (place / kRowLength)), 0,
                                          2 * (place % kRowLength) - kRowLength),
                         .Fights = true,
                         .Body = body});
            soul.AutoSkill = true;
            // `AddSoulRecord` made this skill row for this soul alone, so no other fighter is
            // changed.
            soul.Skills[0]->MaxTargetCount = 3;
            soul.SetHp(isPlayer ? 3000 : 2900);
            count(soul, isPlayer);
        }
        count(AddMonster(isPlayer), isPlayer);
    }

    StartBattle();
    // The time limit ends fights in which healing keeps both sides standing. The battle itself
    // advances in the frame's late update, through the sandbox's subscription.
    while (Battle->IsInBattle() && Battle->BattleTime < kLongestBattle)
        RunFrames();
    // The callbacks write to the local `lost`, while the fighters stay alive in `Battle` after the
    // return, so they must be detached here.
    for (const auto& [fighter, counter] : counters)
        fighter->OnHit.Unsubscribe(counter);
    // A win needs survivors on the player's side and none on the enemy's, so running out of time
    // and falling together both count as not won.
    return {.PlayersWon = Battle->GetGroup(kPlayer).HasRemainder() && !Battle->GetGroup(kEnemy).HasRemainder(),
            .Seconds = Battle->BattleTime,
            .PlayersLost = lost[kPlayer],
            .EnemiesLost = lost[kEnemy]};
}
