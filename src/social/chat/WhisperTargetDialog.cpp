/*
 * Turns friends and clan members into one row type and shows them as a list to pick from. A load
 * starts when the dialog is enabled and when the filter changes: it requests the friends from the
 * server, adds clan members from the state already held by the client, and gives the scroll view a
 * sorted copy. Picking a row writes its name into a label and closes the dialog. The cells draw
 * from the row type alone, so they need not know which source a person came from.
 */
#include "social/chat/WhisperTargetDialog.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/FriendData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/overlays/ToastManager.h"

REGISTER_COMPONENT(WhisperTargetListCell);
REGISTER_COMPONENT(WhisperTargetScrollView);
REGISTER_COMPONENT(WhisperTargetDialog);

namespace
{
// The filters' names, in the order of `FilterType`.
constexpr int kFilterTexts[] = {1200009, 1200010, 1200011};
} // namespace

namespace WhisperTargetDialogExtensions
{
// A friend's Grade becomes the Rank, and LastPlayTime becomes LastUpdate, the value the list is
// sorted by. Fields not named here keep their defaults, such as a Tier of 0.
WhisperTarget GetWhisperTargetRepresentation(const FriendData& friendData)
{
    return {.ID = friendData.FriendID,
            .Name = friendData.Name,
            .Level = friendData.Level,
            .Rank = friendData.Grade,
            .Nation = friendData.Nation,
            .LastUpdate = friendData.LastPlayTime,
            .SoulData = friendData.SoulData};
}

// This source describes a single soul in flat fields, so a soul object is built from them and
// filed under ALL, the key the cell looks up for the face. Rank has no source here and stays 0.
WhisperTarget GetWhisperTargetRepresentation(const ClanUserInfo& member)
{
    auto soul = MakeShared<BaseSoulData>();
    soul->ProtoID = member.SoulId;
    soul->Level = member.SoulLevel;
    soul->Grade = member.SoulGrade;
    WhisperTarget target{.ID = member.ID,
                         .Name = member.Name,
                         .Level = member.SoulLevel,
                         .Nation = static_cast<SupportedCountry>(member.NationID),
                         .LastUpdate = member.LastLoginTime};
    target.SoulData[Enumerations::CharacterType::ALL] = soul;
    return target;
}

WhisperTarget GetWhisperTargetRepresentation(const ClanMemberData& member)
{
    return {.ID = member.ID,
            .Name = member.Name,
            .Level = member.Level,
            .Rank = member.Rank,
            .Nation = member.Nation,
            .LastUpdate = member.LastUpdate,
            .SoulData = member.Dic_SoulData};
}
} // namespace WhisperTargetDialogExtensions

void WhisperTargetListCell::Describe(Members<WhisperTargetListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mUserName)).Field(NAMED(mUserLevel)).Field(NAMED(mNationFlag));
    m.Field(NAMED(mUserStatus)).Field(NAMED(mLeaderImage));
}

void WhisperTargetListCell::UpdateContent(const WhisperTarget& target)
{
    mUserName->SetText(target.Name);
    // The label is emptied on every bind, so the row doesn't show target.Level.
    mUserLevel->SetText("");
    mNationFlag->SetSprite(StaticResourceManager::GetNationIcon(target.Nation));
    // The face can be missing in three ways: no entry under ALL, a null soul in that entry, or a
    // soul without a proto. Each ends in a null `proto`.
    const auto leader = target.SoulData.find(Enumerations::CharacterType::ALL);
    const Shared<ProtoData::SoulProto> proto =
        leader != target.SoulData.end() && leader->second ? leader->second->Proto() : nullptr;
    // A cell is reused: one without a soul must not keep the last one's face.
    if (proto)
        CardPicture::Load(mLeaderImage, BundleNames::Face_Box(), proto->sResourceName);
    else
        CardPicture::Load(mLeaderImage, {}, {});
    mUserStatus->SetText(InterfaceUtility::LastLoginTime(target.LastUpdate));
}

void WhisperTargetDialog::Describe(Members<WhisperTargetDialog>& m)
{
    m.Base<SimpleDialog>().Field(NAMED(mFilterMenu)).Field(NAMED(mScrollView)).Field(NAMED(mWhisperTargetText));
    m.Field(NAMED(mSelectTargetAnnounceObj)).Action(NAMED(OnValueChangeDropdown)).Action(NAMED(OnSelectCell));
}

void WhisperTargetDialog::OnCreate()
{
    SimpleDialog::OnCreate();
    std::vector<std::string> filters;
    for (const int id : kFilterTexts)
        filters.push_back(StringTable::GetString(id));
    // The options go in before the value, so that the index in mFilter has an entry to refer to.
    mFilterMenu->SetOptions(std::move(filters));
    mFilterMenu->SetValueSilently(mFilter);
}

void WhisperTargetDialog::OnEnable()
{
    SimpleDialog::OnEnable();
    mLoading = Start(CoLoad());
}

// Picking the current filter again starts no new load. The index is cast straight to FilterType,
// so the order of kFilterTexts must match that enum.
void WhisperTargetDialog::OnValueChangeDropdown(int filter)
{
    if (filter == mFilter)
        return;
    mFilter = static_cast<FilterType>(filter);
    mLoading = Start(CoLoad());
}

void WhisperTargetDialog::OnSelectCell(int index)
{
    // The index counts rows as shown, so it is resolved against the scroll view's sorted data.
    // mTargetList is in load order, and the same index there could name someone else.
    const auto& shown = mScrollView->CellData();
    if (index < 0 || index >= static_cast<int>(shown.size()))
        return;
    mWhisperTargetText->SetText(shown[index].Name);
    mSelectTargetAnnounceObj->SetActive(false);
    Close();
}

Routine WhisperTargetDialog::CoLoad()
{
    using WhisperTargetDialogExtensions::GetWhisperTargetRepresentation;
    // The list is a member that outlives a load, so without this a reload would add to the old
    // entries.
    mTargetList.clear();
    if (mFilter != Clan)
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::MyFriendListRequest{});
        co_await request;
        // A failed request only leaves out the friends; the clan members below are still added.
        if (request.IsSucceeded())
            for (const Shared<FriendData>& friendData : request.Result().List_Friend)
                if (friendData)
                    mTargetList.push_back(GetWhisperTargetRepresentation(*friendData));
    }

    const Shared<UserData>& user = DataManager::UserData();
    const Shared<ClanInfo>& clan = user->MyClan;
    // A clan counts only with a nonzero ID and when the player's join state is Member. The player
    // himself is skipped, and so is anyone already added as a friend: with friends 7 and 9 and
    // clan members 9, 12 and the player, the result is 7, 9, 12, and 9 keeps his friend data.
    if (clan && clan->ID != 0 && clan->UserJoinType == Enumerations::ClanJoinState::Member && mFilter != Friend)
        for (const Shared<ClanUserInfo>& member : clan->ClanUsers)
            if (member && member->ID != user->ID &&
                std::ranges::find(mTargetList, member->ID, &WhisperTarget::ID) == mTargetList.end())
                mTargetList.push_back(GetWhisperTargetRepresentation(*member));

    if (mTargetList.empty())
    {
        // The whole view is hidden because its cell data isn't replaced on this path; the rows of
        // an earlier load must not stay visible.
        mScrollView->Owner().SetActive(false);
        ToastManager::Show(StringConstants::CHAT_ANNOUNCE_WHISPER_TARGET, 1);
        co_return;
    }
    // Sorting a copy leaves mTargetList in load order. The sort is stable, so of two people with
    // the same LastUpdate, a friend stays ahead of a clan member.
    std::vector<WhisperTarget> shown = mTargetList;
    std::ranges::stable_sort(shown, std::greater{}, &WhisperTarget::LastUpdate);
    // Undoes the hiding by an earlier load that found nobody.
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(std::move(shown));
}
