/*
 * Lets the player pick a new clan emblem and answers whether it was saved. A click only moves the
 * local selection; applying sends it to the server, and the stored clan changes once the server
 * has confirmed. mSaved carries the outcome to Close, which hands it to whoever opened the popup.
 */
#include "clans/PopupClanChangeEmblem.h"
#include "clans/ClanParts.h"

#include "clans/ClanEmblemListCell.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"

REGISTER_COMPONENT(PopupClanChangeEmblem);

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kEmblemCount = 10;

std::vector<int> Emblems()
{
    std::vector<int> emblems(kEmblemCount);
    // The emblem ids run from 0 to 9.
    std::iota(emblems.begin(), emblems.end(), 0);
    return emblems;
}
} // namespace

void PopupClanChangeEmblem::Describe(Members<PopupClanChangeEmblem>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView));
    m.Action(NAMED(OnClickCell)).Action(NAMED(OnClickApply)).Action(NAMED(Close));
}

void PopupClanChangeEmblem::OnCreate()
{
    PopupWindow<bool>::OnCreate();
    // The list asks this for each cell's state, so mLastSelectedIcon must be set before
    // UpdateSelection is called.
    mScrollView->IsSelectedFunc = [this](int emblem) { return emblem == mLastSelectedIcon ? 1 : 0; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

// Starts from the clan's emblem, so that applying without a choice keeps it.
WindowResult<bool> PopupClanChangeEmblem::Open()
{
    const WindowResult<bool> result = OpenWindow();
    // Closing without applying therefore answers false.
    mSaved = false;
    mLastSelectedIcon = MyClan().EmblemID;
    mScrollView->SetCellData(Emblems());
    mScrollView->UpdateSelection();
    return result;
}

void PopupClanChangeEmblem::OnClickCell(int index)
{
    mLastSelectedIcon = mScrollView->CellData().at(index);
    mScrollView->UpdateSelection();
}

void PopupClanChangeEmblem::OnClickApply()
{
    Start(CoApply());
}

Routine PopupClanChangeEmblem::CoApply()
{
    const ClanInfo& clan = MyClan();
    // The request carries all the clan's editable settings, so the four not changed here are
    // copied from the current clan to keep their values.
    const NetworkMessages::ClanModifyInfoRequest modify{.EmblemId = mLastSelectedIcon,
                                                        .Introduction = clan.Introduction,
                                                        .Notice = clan.Notice,
                                                        .JoinArenaRank = clan.JoinArenaRank,
                                                        .JoinType = clan.JoinType};
    auto request = NetworkManager::Instance().SendRequest(modify);
    co_await request;
    // A failed request leaves the popup open with the choice intact, so the player can apply
    // again.
    if (!request.IsSucceeded())
        co_return;
    // An answer that arrives can still refuse the change; the popup then closes with false and the
    // stored clan is untouched.
    mSaved = request.Result().IsSuccess;
    if (mSaved)
        modify.Apply();
    Close();
}

void PopupClanChangeEmblem::Close()
{
    // Hands over the outcome and resets the flag in one step.
    CloseWindow(std::exchange(mSaved, false));
}
