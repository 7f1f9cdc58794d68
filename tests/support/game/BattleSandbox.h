#pragma once

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "tests/support/Frames.h"

// A battle that ticks with the frames, on hand-made tables and bodies without models. It needs only the battle's rules;
// where the view is linked, its bodies and its pool of monsters stand in (tests/support/game/BattleSandboxView.cpp).
//
// Unless a test says otherwise a fighter has 1000 hit points and no defence, never misses, dodges, penetrates or
// strikes critically, and its blows deal `kPlainHit`. Every animation takes a second and strikes at 0.5 s:
//   "Attack01" a blow    "Skill01" a blow that runs the sentences    "Skill02" runs the sentences only
//   "Double" blows at 0.25 s and 0.75 s    "Shoot" a projectile of speed 10 that runs the sentences
//   "Sweep" a blow that runs the sentences, on friend and foe within 4
//   "Quake" a blow that runs the sentences and shakes the camera for 2 s
//   "Summon" three summon points    "Knockback" and "Death" nothing
class CharacterDefence;
class TowerDefence;

class BattleSandbox
{
public:
    using Property = Enumerations::ItemPropertyType;
    using Stat = Enumerations::SoulStatusType;
    using Kind = DamageInfo::Type;
    using Status = BattleControllerBase::SpecialStatus;
    using Sentences = std::vector<ProtoData::BattleSentence>;
    using SkillRow = Shared<ProtoData::SkillProto>;
    using EffectRow = Shared<ProtoData::BattleEffectProto>;

    static constexpr bool kPlayer = true, kEnemy = false;
    static constexpr float kHp = 1000;
    // Without defence a hit is worth 1500 / 1140 of its amount.
    static constexpr float kAttack = 114, kPlainHit = 150;
    static constexpr float kAttackRange = 1, kAttackDelay = 2, kSkillCooldown = 10;
    static constexpr int kDefaultAttackId = 1;
    // The body's template, in the bundle "monster".
    static constexpr const char* kBody = "plain_body";

    // What the view gives, when it is linked: the plain bodies' kind, and the scene's pools of monsters.
    static inline const ComponentType* ViewBody = nullptr;
    static inline const ComponentType* ViewPool = nullptr;
    static inline const ComponentType* ViewPathPool = nullptr;

    // How a battle ended: the side that won, after how long, and the damage that each side took.
    struct Outcome
    {
        bool PlayersWon;
        float Seconds;
        float PlayersLost;
        float EnemiesLost;

        bool operator==(const Outcome&) const = default;
    };

    struct SoulSpec
    {
        Enumerations::CharacterType Class = Enumerations::CharacterType::Knight;
        Enumerations::ElementalType Element = Enumerations::ElementalType::Fire;
        Sentences Passive;
        Sentences Skill1;
        Sentences Skill2;
        std::string Skill1Animation = "Skill01";
        std::string Skill2Animation = "Skill02";
        // By default the sides stand in two rows, 6 apart.
        std::optional<Vec3> Position;
        // It chooses targets and attacks by itself; otherwise it acts only when the test makes it.
        bool Fights = false;
        bool IsLeader = false;
        Enumerations::StageType Stage = Enumerations::StageType::NONE;
        // Another template's name needs its bundle open.
        std::string Body = kBody;
    };

    BattleSandbox();
    ~BattleSandbox();

    // These add a row under a fresh id; change the row before it is used.
    SkillRow AddSkill(std::string animation, Sentences sentences = {});
    EffectRow AddEffect(Sentences sentences = {}, std::vector<int> groups = {});
    Shared<ProtoData::MonsterProto> AddMonsterRow(Sentences passive = {});
    Shared<BaseSoulData> AddSoulRecord(const SoulSpec& spec);

    // These join the battle.
    SoulController& AddSoul(bool isPlayer, const SoulSpec& spec);
    SoulController& AddSoul(bool isPlayer) { return AddSoul(isPlayer, SoulSpec()); }
    // From the pool; it fights by itself.
    MonsterController& AddMonster(bool isPlayer, Shared<ProtoData::MonsterProto> row = nullptr);
    static Ref<Object> MakeBody(Vec3 position = Vec3(0), const std::string& name = kBody);

    void StartBattle() { Battle->StartBattle(0); }
    // Two sides fight from a new battle until one side has fallen, or for two minutes of battle time: on each, a
    // monster from the scene's maker and `perSide - 1` souls, half of them archers, with a poisoning skill, a heal and
    // a few passives. The enemies' souls have a little less health. Another `body` for the souls needs its bundle open.
    Outcome FightToTheEnd(int perSide, const std::string& body = kBody);
    // The defence modes, as their floors stand in the sample world (tests/support/game/BattleSandboxDefence.cpp).
    // Character defence: both guardians on their lines, monsters on three periods, and the line-up summoned whenever
    // the gauge allows. It ends when a guardian falls, or after 200 s of battle time.
    struct DefenceFloor
    {
        Shared<ProtoData::MonsterProto> Monster;
        Shared<ProtoData::StageProto> Stage;
        std::vector<Shared<BaseSoulData>> LineUp;
    };
    DefenceFloor AddCharacterDefenceFloor();
    // In a new battle, with the draws seeded; the mode stands on an object of its own, which the caller destroys.
    Ref<CharacterDefence> StageCharacterDefence(const DefenceFloor& floor);
    // One frame, summoning first if it can; false once the battle is over. `next` is the line-up's slot to summon.
    bool StepCharacterDefence(CharacterDefence& mode, int& next);
    // Won when the monsters' guardian falls first.
    Outcome DefendTheLine();
    // Tower defence: three waves walk two paths past six souls on their spots, until none is left, or for 200 s.
    Shared<ProtoData::StageTDProto> AddTowerDefenceFloor();
    Ref<TowerDefence> StageTowerDefence(const ProtoData::StageTDProto& floor);
    bool StepTowerDefence(const TowerDefence& mode);
    void EndTowerDefence(TowerDefence& mode);
    // Won when the waves are over before too many have walked through.
    Outcome DefendTheTower();

    // Replaces the battle by an empty one, made with the inputs below; the tables stay.
    void NewBattle();
    // Hands the battle with its fighters to the caller, who ticks it from now on, and goes on with an empty one.
    Shared<BattleGroup> TakeBattle();
    // For the battle under way and the next ones: the rule set that the battle's fighters and sentences follow.
    void SetWorldRules(bool on);

    // One blow through the whole pipeline: the default attack, or the skill with its sentences.
    static DamageInfo Hit(BattleControllerBase& attacker, BattleControllerBase& target,
                          const SkillRow& skill = nullptr);
    static DamageInfo Deal(BattleControllerBase& attacker, BattleControllerBase& target, float amount,
                           Kind kind = Kind::Pure);
    static void Kill(BattleControllerBase& attacker, BattleControllerBase& target);
    static void SetStat(BattleControllerBase& fighter, Stat stat, float value);
    // Every draw of this battle, and of the sandbox's next ones, gives this.
    void FixRolls(float value);
    // Every draw of that battle from now on gives this.
    static void FixRolls(BattleGroup& battle, float value);

    GameTables& Tables = GameTables::Current();
    // What its battles are made with. Each has the seed 1, so a battle is the same whenever it is fought.
    BattleGroup::Inputs Inputs{.Rules = {.SpreadsDamage = false}, .Seed = 1};
    Shared<BattleGroup> Battle;

private:
    Vec3 NextPlace(bool isPlayer) const;

    SubscriptionId mTick;
    Ref<Object> mPool;
    std::optional<float> mFixedRoll;
    int mLastId = 100;
};
