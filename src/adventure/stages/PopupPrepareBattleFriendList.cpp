/*
 * Lets the player pick someone who lends a soul for the coming battle. Open starts a request for
 * two lists, friends and recommended players, and the window shows them one class at a time
 * through OnChangeValueTab. The records are shared between the lists, the cells and the caller:
 * Lending notes in each one which class to draw, and OnClickCell stores the soul that was picked.
 * Close answers with the selected record, or null when nothing is selected.
 */
#include "adventure/stages/PopupPrepareBattleFriendList.h"

#include "core/assets/StaticResourceManager.h"
#include "core/state/FriendData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"

using Enumerations::CharacterType;
using Enumerations::FriendsType;

REGISTER_COMPONENT(StageFriendListCell);
REGISTER_COMPONENT(StageFriendScrollView);
REGISTER_COMPONENT(PopupPrepareBattleFriendList);

namespace
{
// Null when the player lends no soul of that class.
Shared<BaseSoulData> LentSoul(const FriendData& lender, CharacterType job)
{
    const Shared<BaseSoulData> soul = ValueOr(lender.SoulData, job);
    return soul && soul->ProtoID != 0 ? soul : nullptr;
}

// Those who lend a soul of the class, the highest level first, as the answer ordered those of equal level.
std::vector<Shared<FriendData>> Lending(const std::vector<Shared<FriendData>>& lenders, CharacterType job)
{
    std::vector<Shared<FriendData>> shown;
    for (const Shared<FriendData>& lender : lenders)
    {
        if (!LentSoul(*lender, job))
            continue;
        // The cell gets just the record, so the class to draw travels inside it. Each change of
        // tab writes it anew, before the cells are filled.
        lender->SoulIndex = job;
        shown.push_back(lender);
    }
    std::ranges::stable_sort(shown, std::greater{},
                             [job](const Shared<FriendData>& lender) { return LentSoul(*lender, job)->Level; });
    return shown;
}
} // namespace

void StageFriendListCell::Describe(Members<StageFriendListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSoulSlot)).Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_SoulName)).Optional(NAMED(mObjFriendTag));
}

void StageFriendListCell::UpdateContent(const Shared<FriendData>& item)
{
    // The scroll view gets its entries from Lending, which leaves out anyone without a soul of
    // this class. Should the soul be null all the same, the slot and the soul's name keep what
    // they showed before.
    const Shared<BaseSoulData> soul = LentSoul(*item, item->SoulIndex);
    if (soul)
    {
        mSoulSlot->Setup(soul);
        mText_SoulName->SetText(StringTable::GetString(soul->Proto()->iName));
    }
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    if (mObjFriendTag)
        mObjFriendTag->SetActive(item->Type == FriendsType::Friends);
    mText_UserName->SetText(item->Name);
}

void StageFriendListCell::OnSelectionUpdate(int selected)
{
    mSoulSlot->SetSelected(selected == 1);
}

void PopupPrepareBattleFriendList::Describe(Members<PopupPrepareBattleFriendList>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mText_Empty)).Field(NAMED(mTabGroup));
    m.Action(NAMED(OnChangeValueTab)).Action(NAMED(OnClickCell));
}

void PopupPrepareBattleFriendList::OnCreate()
{
    PopupWindow<Shared<FriendData>>::OnCreate();
    // Compares the records themselves and not their contents, so two players with equal data are
    // never both marked.
    mScrollView->IsSelectedFunc = [this](const Shared<FriendData>& entry) {
        return entry == mLastSelectedData ? 1 : 0;
    };
}

WindowResult<Shared<FriendData>> PopupPrepareBattleFriendList::Open()
{
    const WindowResult<Shared<FriendData>> result = OpenWindow();
    mLastSelectedData = nullptr;
    // Without the callback, because there is no list to show yet; CoWaitForFriendList fills the
    // first tab when the answer comes.
    mTabGroup->SelectTabWithoutCallback(0);
    Start(CoWaitForFriendList());
    return result;
}

Routine PopupPrepareBattleFriendList::CoWaitForFriendList()
{
    // Both the list and the text for an empty list are hidden during the wait, so the window does
    // not claim that there is nobody before the server has answered.
    mText_Empty->Owner().SetActive(false);
    mScrollView->Owner().SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::StageFriendSoulListRequest{});
    co_await request;
    if (request.IsSucceeded())
    {
        mScrollView->Owner().SetActive(true);
        _friendList = request.Result().FriendList;
        _recommendList = request.Result().RecommendList;
        // The kind is not taken from the answer but set from the list in which the record came;
        // the cell's friend tag depends on it.
        for (const Shared<FriendData>& entry : _friendList)
            entry->Type = FriendsType::Friends;
        for (const Shared<FriendData>& entry : _recommendList)
            entry->Type = FriendsType::Recommend;
        OnChangeValueTab(0);
    }
    ShowEmptyIfNeeded();
}

// The tab's index is used directly as the class, so the tabs must stand in the order of the enum's
// values.
void PopupPrepareBattleFriendList::OnChangeValueTab(int index)
{
    const auto job = static_cast<CharacterType>(index);
    std::vector<Shared<FriendData>> shown = Lending(_friendList, job);
    // Each group is sorted by itself before they are joined. Friends with levels 10 and 30 and
    // another player with 50 are shown as 30, 10, 50.
    std::ranges::copy(Lending(_recommendList, job), std::back_inserter(shown));
    mTabIndex = index;
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(std::move(shown));
    mScrollView->UpdateSelection();
    ShowEmptyIfNeeded();
}

void PopupPrepareBattleFriendList::ShowEmptyIfNeeded()
{
    mText_Empty->Owner().SetActive(mScrollView->CellData().empty());
}

void PopupPrepareBattleFriendList::OnClickCell(int index)
{
    const auto& shown = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(shown))
        return;
    const Shared<FriendData>& entry = shown[index];
    // A second click on the selected entry takes the selection back. The selection survives a
    // change of tab, and the lent soul stays that of the tab in which it was picked.
    if (entry == mLastSelectedData)
        mLastSelectedData = nullptr;
    else
    {
        mLastSelectedData = entry;
        entry->CurrentSoulData = LentSoul(*entry, static_cast<CharacterType>(mTabIndex));
    }
    mScrollView->UpdateSelection();
}

void PopupPrepareBattleFriendList::Close()
{
    _friendList.clear();
    _recommendList.clear();
    CloseWindow(mLastSelectedData);
}
