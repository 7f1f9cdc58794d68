#pragma once

#include "battle/story/BattleStoryElement.h"
#include "core/state/DataManager.h"

class BattleGroup;
class BattleStoryPanel;
class TutorialController;

// A scripted scene on the battle field, played by puppets of the first souls and of some monsters. All its routines
// run on its own object, so that stopping them is how a skip ends it.
class BattleStoryFormation : public Component
{
public:
    static void Describe(Members<BattleStoryFormation>& m);

    // An author's test run, for which the scene loads the tables and makes a battle of its own.
    bool TestMode = false;
    PROTO_DATA_MODE TestDataMode = PROTO_DATA_MODE::ORIGINAL;
    std::vector<int> TestSouls;

    // The monster ids of the puppets, in index order.
    std::vector<int> Monsters;
    bool ReviveAllAtStart = true;
    std::vector<BattleStoryElement> Elements;

    void Open(BattleStoryPanel& storyPanel);
    // Also creates the puppet souls.
    void SetupBattleGroup(Shared<BattleGroup> battle);
    void SetupMonsters();
    RoutineHandle RunStory() { return Start(CoRunStory()); }
    void OnSkip() { StopAllRoutines(); }
    // Hides the puppets and the effects.
    void RemoveDatas();

private:
    using Puppets = std::vector<Ref<TutorialController>>;

    void SetUpTestRun();

    Routine CoRunStory();
    Routine StepOf(const BattleStoryElement& step);
    Routine CoMove(BattleStoryElement step, Ref<TutorialController> puppet);
    Routine CoAnimation(BattleStoryElement step, Ref<TutorialController> puppet, Puppets opponents);
    Routine CoEffect(BattleStoryElement step);
    Routine CoWaitForSound(BattleStoryElement step);
    Routine CoWaitForDelay(BattleStoryElement step);
    Routine CoWaitTalk(BattleStoryElement step);
    Routine CoWaitPopup(BattleStoryElement step);

    Puppets mTutorialSoulController;
    Puppets mTutorialMonsterController;
    std::vector<Ref<Object>> mEffect_List;
    Shared<BattleGroup> mBattleGroup;
    Ref<BattleStoryPanel> mStoryPanel;
};
