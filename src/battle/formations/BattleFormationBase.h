#pragma once

#include "engine/scene/Object.h"

class BattleGroup;
class MonsterController;

namespace ProtoData
{
struct MonsterProto;
struct StageProto;
} // namespace ProtoData

// One spawn point of a formation.
class BattleFormationElement : public Component
{
public:
    static void Describe(Members<BattleFormationElement>& m);

    // Into the stage's list of monsters.
    int MonsterIndex = 0;
    // The lowest wave grade that uses it.
    int Grade = 0;
    // Its monster joins this long after the wave has begun.
    bool Delay = false;
    float DelayTime = 1;
};

// The spawn points of one side, and the measures of the field.
class BattleFormationBase : public Component
{
public:
    using StageRow = Shared<ProtoData::StageProto>;
    using Monsters = std::vector<Ref<MonsterController>>;

    // x is the field's extent across, and z the depth of one side's box.
    static constexpr Vec3 MaxSize{10, 0, 5};
    // The gap between the two boxes.
    static inline float Distance = 5;

    // Along the line of battle, and across it.
    static float Width() { return 2 * MaxSize.z + Distance; }
    static float Height() { return MaxSize.x; }

    // Moves the direct children into the field.
    void ClampPositions();

    // Appends the monsters that stand there when the wave begins; the caller has them join the battle.
    virtual void SpawnInitialMonsters(int grade, const StageRow& stage, Monsters& monsters, BattleGroup& battle) = 0;
    // Starts the wave; the handle is done when the battle has stopped.
    RoutineHandle ProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle);

protected:
    void OnCreate() override;

    virtual Routine CoProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle) = 0;

    static Ref<MonsterController> LoadMonsterAt(const BattleFormationElement& point,
                                                const Shared<ProtoData::MonsterProto>& monster);
    // No more monsters will come, so the wave ends once the enemy side is empty, which may be now.
    static void AllowEnd(BattleGroup& battle);

    std::vector<Ref<BattleFormationElement>> mElements;
};

// The places of a side's souls, which are its children. It spawns nothing.
class PlayerFormation : public BattleFormationBase
{
public:
    Object& Place(int index) const { return Owner().Child(index); }

    void SpawnInitialMonsters(int grade, const StageRow& stage, Monsters& monsters, BattleGroup& battle) override;

private:
    Routine CoProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle) override;
};

// Marks the round arena of a raid's ground, and where its fighters begin.
class RaidFormation : public Component
{
public:
    static void Describe(Members<RaidFormation>& m);

    float Radius = 5;
    Ref<Object> RaidBossPosition;
    std::vector<Ref<Object>> PlayerPositions;
};
