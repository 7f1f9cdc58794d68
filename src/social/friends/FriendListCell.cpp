/*
 * Draws one row of a friend list, passes its buttons on to the friend window and sorts the rows.
 * UpdateContent stores the friend in CurrentData before anything can be clicked with effect; the
 * profile button reads it, and the other buttons hand the whole cell to the window. The scroll
 * view sorts a copy of its data and sets it again, so the cells are refilled through the usual
 * path.
 */
#include "social/friends/FriendListCell.h"

#include "arena/ArenaOpeners.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaRecords.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "social/SocialOpeners.h"
#include "social/friends/MainFriendPanel.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/rules/ArenaGrades.h"

using Enumerations::CharacterType;
using Enumerations::FriendSendPointType;
using Enumerations::FriendSortOrder;

REGISTER_COMPONENT(FriendListCell);
REGISTER_COMPONENT(FriendScrollView);

namespace
{
Ref<MainFriendPanel> Window()
{
    // Looked up at each click, so a row keeps no reference to the window and a click without one
    // does nothing.
    return SocialOpeners::FriendPanel();
}

unsigned char FoldCase(char c)
{
    // Unsigned, so that bytes above 127, as in UTF-8 names, sort after the plain letters and not
    // as negative numbers. Folding touches A to Z alone.
    const auto letter = static_cast<unsigned char>(c);
    return letter >= 'A' && letter <= 'Z' ? static_cast<unsigned char>(letter - 'A' + 'a') : letter;
}

// Names in the order that the player's language gives them: letters first whatever their case, and of two names that
// differ only in case the one with the small letter at the first difference first.
bool NameBefore(std::string_view a, std::string_view b)
{
    const auto letters = std::ranges::mismatch(a, b, {}, FoldCase, FoldCase);
    // The names differ in more than case. If one is the beginning of the other, the shorter goes
    // first: "ab" stands before "Abc".
    if (letters.in1 != a.end() || letters.in2 != b.end())
        return letters.in2 != b.end() && (letters.in1 == a.end() || FoldCase(*letters.in1) < FoldCase(*letters.in2));
    const auto cases = std::ranges::mismatch(a, b);
    // Here both names have the same length. Small letters have the higher codes, so the greater
    // byte wins: "anna" (97) stands before "Anna" (65). Equal names give false, as a sort's
    // comparison requires.
    return cases.in1 != a.end() && static_cast<unsigned char>(*cases.in1) > static_cast<unsigned char>(*cases.in2);
}
} // namespace

void FriendListCell::Describe(Members<FriendListCell>& m)
{
    // Members marked Optional may be absent from a layout, so code that uses them has to allow for
    // null.
    m.Base<RecyclingCell>().Optional(NAMED(mLeaderSoul)).Field(NAMED(mText_UserName)).Field(NAMED(mText_ClanName));
    m.Field(NAMED(mText_LastPlay)).Field(NAMED(mText_GradeLevel)).Optional(NAMED(mText_GradeName));
    m.Field(NAMED(mImage_NationId)).Field(NAMED(mImage_GradeIcon)).Field(NAMED(mObj_BtnType));
    m.Field(NAMED(mButton_Send)).Optional(NAMED(mObj_Selected));
    m.Action(NAMED(OnClickSendPoint)).Action(NAMED(OnClickDelete)).Action(NAMED(OnClickAccept));
    m.Action(NAMED(OnClickReject)).Action(NAMED(OnClickCancel)).Action(NAMED(OnClickRequest));
    m.Action(NAMED(OnClickProfile));
}

// The friend's information and team, as the arena shows another player.
void FriendListCell::OnClickProfile()
{
    // A row that has not been filled yet has nobody to show.
    if (!CurrentData)
        return;
    auto row = MakeShared<ArenaRankData>(ArenaRankData{.Grade = CurrentData->Grade,
                                                       .Id = CurrentData->FriendID,
                                                       .UserName = CurrentData->Name,
                                                       .UserLevel = CurrentData->Level,
                                                       .Nation = CurrentData->Nation});
    // The entry under ALL is the leader. The lookup can find no entry or an empty one, so both are
    // tested; without a leader the profile opens with an empty team.
    if (const Shared<BaseSoulData>* leader = FindValue(CurrentData->SoulData, CharacterType::ALL); leader && *leader)
        row->List_SoulTeamInfo.push_back(*leader);
    ArenaOpeners::OpenPlayerInfo(row);
}

void FriendListCell::UpdateContent(const Shared<FriendData>& item)
{
    if (mLeaderSoul && !item->SoulData.empty())
    {
        const Shared<BaseSoulData>* leader = FindValue(item->SoulData, CharacterType::ALL);
        // A soul that the game's table does not know hides the slot, since there would be nothing
        // to set it up from.
        const bool shown = leader && *leader && DataManager::Souls().ContainsKey((*leader)->ProtoID);
        mLeaderSoul->Owner().SetActive(shown);
        if (shown)
            mLeaderSoul->Setup(**leader);
    }
    CurrentData = item;
    mText_UserName->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(item->Level)) + " " + item->Name);
    mImage_NationId->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    // Set on every fill, because a reused row may have hidden the label for a friend without a
    // clan.
    mText_ClanName->Owner().SetActive(!item->ClanName.empty());
    mText_ClanName->SetText(item->ClanName);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(item->Grade),
                                        InterfaceUtility::GetArenaGradeLevel(item->Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    // A point can be sent just while none is recorded for this friend.
    OnOffButtonInteractable(item->SendPoint == FriendSendPointType::None);
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(item->LastPlayTime));
    // The type's number serves as the index of the button group to show.
    OnOffBtnTypes(static_cast<int>(item->Type));
}

void FriendListCell::OnSelectionUpdate(int selected)
{
    if (mObj_Selected)
        mObj_Selected->SetActive(selected == 1);
}

void FriendListCell::OnOffButtonInteractable(bool interactable)
{
    mButton_Send->Interactable = interactable;
}

void FriendListCell::OnOffBtnTypes(int type)
{
    // Shows the one object at that index and hides the others; a type beyond the list hides them
    // all.
    for (size_t index = 0; index < mObj_BtnType.size(); ++index)
        mObj_BtnType[index]->SetActive(static_cast<int>(index) == type);
}

void FriendListCell::OnClickSendPoint()
{
    // This handler and the five after it decide nothing themselves: the window gets the cell and
    // reads the friend from it.
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickSendPoint(*this);
}

void FriendListCell::OnClickDelete()
{
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickDelete(*this);
}

void FriendListCell::OnClickAccept()
{
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickAccept(*this);
}

void FriendListCell::OnClickReject()
{
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickReject(*this);
}

void FriendListCell::OnClickCancel()
{
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickCancel(*this);
}

void FriendListCell::OnClickRequest()
{
    if (const Ref<MainFriendPanel> window = Window())
        window->OnClickRequest(*this);
}

std::vector<Shared<FriendData>> FriendScrollView::Sorted(std::vector<Shared<FriendData>> list, FriendSortOrder sortType,
                                                         bool isDescending)
{
    const auto by = [&](auto key) {
        // The arguments are swapped to put the larger key first, so each case sorts in descending
        // order.
        std::ranges::stable_sort(
            list, [&](const Shared<FriendData>& a, const Shared<FriendData>& b) { return key(*b) < key(*a); });
    };
    switch (sortType)
    {
    case FriendSortOrder::LastLogin: by([](const FriendData& friendData) { return friendData.LastPlayTime; }); break;
    case FriendSortOrder::Name:
        std::ranges::stable_sort(list, [](const Shared<FriendData>& a, const Shared<FriendData>& b) {
            // Swapped here as well: names run from Z to A until the reversal below.
            return NameBefore(b->Name, a->Name);
        });
        break;
    case FriendSortOrder::ArenaTier: by([](const FriendData& friendData) { return friendData.Grade; }); break;
    }
    // Ascending order is the descending one reversed, so ties turn round too: grades A5, B5, C7
    // give C, A, B descending and B, A, C ascending.
    if (!isDescending)
        std::ranges::reverse(list);
    return list;
}

void FriendScrollView::SortItems(FriendSortOrder sortType, bool isDescending)
{
    SetCellData(Sorted(CellData(), sortType, isDescending));
}
