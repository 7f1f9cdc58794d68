#pragma once

#include "engine/scene/Object.h"

class BattleGroup;
class Label;

// The bar at the top of the battle screen; each game mode has its own. This much shows the battle's time.
class BattleTopInfoBase : public Component
{
public:
    static void Describe(Members<BattleTopInfoBase>& m);

    virtual void Setup(Shared<BattleGroup> group);
    virtual void OnStartBattle(int wave) {}
    virtual void OnEndBattle(int wave) {}

protected:
    // Whether the clock runs down from the five-minute limit.
    virtual bool CountsDown() const { return false; }
    // Once a frame, from the set-up on.
    virtual void Refresh();

    Shared<BattleGroup> mBattleGroup;
    Ref<Label> mBattleTimeText;

private:
    void OnCreate() override { Owner().SetActive(mBattleGroup != nullptr); }
    void OnUpdate() final;
};

// The bar of a developer's test battle.
class BattleTopInfoTestMode : public BattleTopInfoBase
{
};

// No mode uses it: defence stages have the stage bar.
class BattleTopInfoDefence : public BattleTopInfoBase
{
public:
    void OnStartBattle(int wave) override { throw std::logic_error("The defence bar is not implemented"); }
    void OnEndBattle(int wave) override { OnStartBattle(wave); }
};
