#pragma once

#include "battle/modes/DefenceBars.h"
#include "battle/view/screen/SoulFace.h"
#include "engine/ui/PointerEvent.h"

#include <functional>

class BattleDefence_TD;
class BattleGroup;
class Grayscale;
class Image;
class Label;
class PlayerFormation_TD;
class SoulController_TD;

// One soul of the tower-defence team: its face, its placement cost, and whether it is chosen or placed.
class BattleDefenceSlot_TD : public SoulFace
{
public:
    static void Describe(Members<BattleDefenceSlot_TD>& m);

    void Setup(SoulController_TD& soul, int index, BattleDefence_TD& bar);
    void SetCostUI(int cost);
    void ShowSetFormationSlotUI(bool show);
    void ShowPressedSlotUI(bool show);
    void OnGrayscale(bool show);
    void Onclicked();

    Ref<SoulController_TD> soulControllerTD;
    bool IsGrey() const { return mIsGrey; }

private:
    Ref<Label> costText;
    Ref<Object> mPressedObject;
    Ref<Object> mSetFormationObject;
    Ref<Grayscale> soulGrayScale;
    Ref<BattleDefence_TD> mBar;
    int mIndex = 0;
    bool mIsGrey = false;
};

// Placing by taps: a tap on a slot or on a placed soul chooses it and slows the battle; the next tap on the field puts
// it on the free spot nearest to that tap.
class DragDropHandler_TD : public Component, public PressHandler
{
public:
    static constexpr float kChoosingTimeScale = 0.2f;
    static constexpr float kFingerRadius = 0.2f;
    static constexpr float kReach = 100;
    static constexpr size_t kMostHits = 10;

    static void Describe(Members<DragDropHandler_TD>& m);

    void Setup(Shared<BattleGroup> group);
    void SetController(Ref<SoulController_TD> soul) { mSoulController = std::move(soul); }
    void OnClickButton(std::function<void(bool)> callback);
    void PressedField(Vec2 position);
    void CalculateTarget();
    void UpdateViewer();
    void ExecuteCommand();
    void SetTarget(Ref<PlayerFormation_TD> spot);
    Ref<SoulController_TD> FindController(Vec2 position) const;
    bool IsCommandAvailable() const;
    // Ends a choice, whatever became of it: the battle's speed, the remark and the spots' glow go back.
    void EndSelection();
    bool IsChoosing() const { return isClicked; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDestroy() override;

    Ref<SoulController_TD> mSoulController;
    Shared<BattleGroup> mBattleGroup;
    Vec2 mPointerPos{0};
    Ref<PlayerFormation_TD> mFoundTarget;
    bool isClicked = false;
    std::function<void(bool)> mSelectAction;
    Ref<Object> spawnEffectTemplate;
};

// The bar of a tower-defence battle: the soul-cost gauge, the goal counter and the team's slots.
class BattleDefence_TD : public Component, public TowerDefenceBar
{
public:
    static void Describe(Members<BattleDefence_TD>& m);

    void Setup(const std::vector<Ref<SoulController_TD>>& souls, Shared<BattleGroup> group) override;
    void RefreshSoulCostUI(int cost) override;
    void RefreshSoulSlotUI();
    void RefreshGoalCount(int count, int maxCount) override;
    void OnClickSoulSlot(int index);
    void EndSelection() override;
    const std::vector<Ref<BattleDefenceSlot_TD>>& Slots() const { return mSlots; }
    const Ref<DragDropHandler_TD>& Input() const { return commandReciever; }

private:
    Ref<Label> mCostText;
    Ref<Label> mGoalCountText;
    Ref<Image> mProgressCost;
    Ref<Object> mObjSoulGrid;
    Ref<Object> mObjModel;
    Ref<DragDropHandler_TD> commandReciever;
    std::vector<Ref<BattleDefenceSlot_TD>> mSlots;
};
