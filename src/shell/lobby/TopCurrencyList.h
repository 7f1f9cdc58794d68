#pragma once

#include "core/data/enums/StoreEnums.h"
#include "ui/window/CanvasBehaviour.h"

class Label;
class ProgressBar;

// The bar of currencies at the top of a screen. It redraws itself from the player's state in every frame.
class TopCurrencyList : public CanvasBehaviour
{
public:
    static void Describe(Members<TopCurrencyList>& m);

    void Refresh();
    void UpdateArenaTicket();
    void UpdateRaidTicket();
    void UpdateClanRaidTicket();
    // Shows what that part of the store is paid with.
    void SetStoreCurrencyList(Enumerations::StoreDisplayAreaType category);

    void OnChargeBattlePointClicked();
    void OnChargeGoldClicked();
    void OnChargeGemClicked();
    void OnChargeArenaTicketClicked();
    void OnChargeFriendRaidTicket();

private:
    void OnUpdate() override { Refresh(); }
    void UpdateBattlePoints();

    Ref<Label> mBattlePointText;
    Ref<ProgressBar> mBattlePointBar;
    Ref<Label> mBattlePointRefreshText;
    Ref<Label> mGoldText;
    Ref<Label> mGemText;
    // A template may leave out any of these.
    Ref<Label> mArenaPointText;
    Ref<Label> mFriendPointText;
    Ref<Label> mRaidPointText;
    Ref<Label> mClanPointText;
    Ref<Label> mMileagePointText;
    Ref<Label> mArenaTicketText;
    Ref<Label> mRaidTicketText;
    Ref<Label> mClanRaidTicketText;
    Ref<Label> mClanRaidTicketTime;
};
