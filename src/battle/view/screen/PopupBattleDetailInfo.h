#pragma once

#include "battle/view/screen/SoulFace.h"
#include "ui/window/ResultWindow.h"

#include <array>

class BattleGroup;
struct BaseSoulData;

// One soul's row of the battle statistics.
class BattleDetailSoulSlot : public SoulFace
{
public:
    static void Describe(Members<BattleDetailSoulSlot>& m);

    // Null hides it.
    void Setup(Shared<BaseSoulData> soul);
    // Bar 0 is the damage dealt, 1 the damage received and 2 the healing.
    void SetupProgress(float amount, float maximum, size_t bar);

    Shared<BaseSoulData> SoulData;

private:
    Routine CoGrowBar(float amount, float maximum, size_t bar);
    void ShowBar(float amount, float maximum, size_t bar);

    Ref<Object> mSlotRoot;
    Ref<Object> mStarRoot;
    std::vector<Ref<Label>> mText_Damage;
    std::vector<Ref<Image>> mImage_Bar;
};

// What each soul of a finished battle dealt, took and healed.
class PopupBattleDetailInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupBattleDetailInfo>& m);

    // Between players it shows both teams.
    WindowResult<> Open(Shared<BattleGroup> group, bool isPvP);
    void Close();
    void OnBackButton() override { Close(); }

private:
    void RaiseMaxima(const BattleGroup& group, bool isPlayer);
    void ShowSide(const BattleGroup& group, bool isPlayer, const std::vector<Ref<BattleDetailSoulSlot>>& rows);
    Routine CoCloseForBroadcast();

    Ref<Object> mEnemySlotRoot;
    std::vector<Ref<BattleDetailSoulSlot>> mPlayerSoulSlots;
    std::vector<Ref<BattleDetailSoulSlot>> mEnemySoulSlots;
    // By bar.
    std::array<float, 3> mMaxima{};
};
