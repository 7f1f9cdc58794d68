/*
 * Prepares one raid battle, from the chosen boss to the scene change. Open stores the raid, fills
 * the header and the first tab page, and restores the last used team through RefreshTeamInfo,
 * which also keeps the team index in the game save. Battle and sweep both pass CanEnter before
 * their routine starts. The routines suspend on popups, windows and server replies, so the battle
 * and sweep routines take their own handle on the raid first.
 */
#include "raids/PrepareRaidBattleDialog.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/RaidParts.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(PrepareRaidBattleDialog);

using Enumerations::StageType;
using namespace RaidParts;

namespace
{
// Text ids. Where a call passes placeholders, such as NOW and TOTAL or RaidMaxDamage, their names
// have to match the text behind the id.
constexpr int kTextAskHelp = 3286;
constexpr int kTextSweep = 700255;
constexpr int kTextFreeTickets = 3336;
constexpr int kTextTicketDesc = 80054;
} // namespace

void PrepareRaidBattleDialog::Describe(Members<PrepareRaidBattleDialog>& m)
{
    m.Field(NAMED(mText_TitleName)).Field(NAMED(mImage_TopIcon)).Field(NAMED(mImage_BossIllust));
    m.Field(NAMED(mTeamSoulSlots)).Optional(NAMED(mTeamTabs)).Field(NAMED(mLeaderSkillSlot));
    m.Field(NAMED(mText_LeaderSkillDescription)).Field(NAMED(mRaidTabInfo)).Field(NAMED(mTabGroup));
    m.Field(NAMED(mButton_Sweep)).Field(NAMED(mButton_FriendOpen));
    // The raid window hands the dialog its result popup, which outlives the dialog during a sweep.
    m.Optional(NAMED(mRaidResult));
    // Both ticket labels are optional, as are the team tabs above, so the code tests them before
    // use.
    m.Optional(NAMED(mText_FreeTickCount)).Optional(NAMED(mText_TickCount));
    m.Action(NAMED(Close)).Action(NAMED(RefreshTeamInfo)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnClickBattleRaid)).Action(NAMED(OnClickSweepRaid)).Action(NAMED(OnClickTeamSettingButton));
    m.Action(NAMED(OnClickSupport));
}

// Shows the dialog for this raid. The raid must not be null, and at least one tab page must be
// bound, because at(0) throws on an empty list.
void PrepareRaidBattleDialog::Open(const RaidRow& raid, int freeTickets)
{
    // A sweep is offered only for a boss that the player has already damaged.
    mButton_Sweep->Owner().SetActive(raid->MaxDamage > 0);
    SetActiveCanvas(true);
    // Has to be set before RefreshTeamInfo below, which reads the boss's element from it.
    mCurrentData = raid;
    // The tab is moved without its callback because the pages are closed and the first one opened
    // by hand just below.
    mTabGroup->SelectTabWithoutCallback(0);
    const auto boss = raid->Proto();
    mText_TitleName->SetText(BossTitle(*boss));
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
    mRaidTabInfo.at(0)->Open(raid);
    mTeamSoulSlots->SetTeamSoulAction([this](int index) { RefreshTeamInfo(index); });
    RefreshTeamInfo(GameInstance::GameSave().FriendRaidTeamIndex);
    const bool isFinder = raid->FindUserID == User().ID;
    mButton_FriendOpen->Owner().SetActive(isFinder);
    // The finder sees the button but can press it only until the raid has been opened to friends;
    // other players do not see it.
    mButton_FriendOpen->Interactable = isFinder && !raid->OpenToFriend;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_TopIcon, BundleNames::Raid, boss->IconSprite());
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_BossIllust, BundleNames::Raid, boss->IllustTexture());
    if (mText_FreeTickCount)
        mText_FreeTickCount->SetText(StringTable::GetFormatString(
            kTextFreeTickets, {{"NOW", freeTickets}, {"TOTAL", DataManager::GameSettings().FreeFriendRaidTicket}}));
    if (mText_TickCount)
        mText_TickCount->SetText(freeTickets > 0 ? "0" : "1");
}

void PrepareRaidBattleDialog::Close()
{
    SetActiveCanvas(false);
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
}

// Switches the dialog to a team and remembers it. The index counts from 0 and may come from the
// save, the slot list or the team window, so it is clamped before anything uses it.
void PrepareRaidBattleDialog::RefreshTeamInfo(int teamIndex)
{
    teamIndex = std::clamp(teamIndex, 0, PartyData::kSlotCount - 1);
    // The team is looked up by its number as text, counted from 1, so index 2 asks for "3".
    mTeamSoulSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), StageType::FRIENDRAID);
    if (mCurrentData)
        if (const auto monster = mCurrentData->Proto()->MonsterProto())
            mTeamSoulSlots->SetupElement(monster->Elemental);
    // Read after the refresh, so that the leader belongs to the team now shown. An empty first
    // slot gives no skill and clears the description.
    const Shared<BaseSoulData> leader = mTeamSoulSlots->GetFirstSoul();
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->ShowIfAny(skill);
    mText_LeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
    if (mTeamTabs)
        mTeamTabs->SelectTabWithoutCallback(teamIndex);
    mCurrentTeamIndex = teamIndex;
    // Saved after clamping, so an index out of range in the save is replaced by a valid one.
    GameInstance::GameSave().FriendRaidTeamIndex = teamIndex;
}

void PrepareRaidBattleDialog::OnValueChangedTab(int index)
{
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
    // An index without a page leaves the dialog with no page open.
    if (index >= 0 && static_cast<size_t>(index) < mRaidTabInfo.size())
        mRaidTabInfo[index]->Open(mCurrentData);
}

void PrepareRaidBattleDialog::OnClickTeamSettingButton()
{
    Start(CoWaitForTeamSetting());
}

Routine PrepareRaidBattleDialog::CoWaitForTeamSetting()
{
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, StageType::FRIENDRAID);
    co_await chosen;
    // The choice goes through RefreshTeamInfo, so it is clamped, shown and saved like one made in
    // the dialog.
    RefreshTeamInfo(chosen.Value());
}

// Checks the team before the ticket, so an empty team brings a toast and not an offer to buy.
// After the ticket popup it still answers false: the player has to press the button again once the
// purchase is done.
bool PrepareRaidBattleDialog::CanEnter()
{
    if (mTeamSoulSlots->SoulSlotCount() == 0)
    {
        ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
        return false;
    }
    if (User().RaidTicket() < 1)
    {
        BuyRaidTicket();
        return false;
    }
    return true;
}

void PrepareRaidBattleDialog::OnClickBattleRaid()
{
    if (CanEnter())
        Start(CoBattleStart());
}

Routine PrepareRaidBattleDialog::CoBattleStart()
{
    // Raid and team are fixed here, so the battle is built from what the request named even if the
    // dialog changes while it waits.
    const RaidRow raid = mCurrentData;
    const int teamIndex = mCurrentTeamIndex;
    // The server's team index counts from 1, while ToRaidInfo below takes the one counted from 0.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RaidStartRequest{
        .TeamIndex = teamIndex + 1, .RaidID = raid->RaidID, .RaidFinderID = raid->FindUserID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    // The battle info must be in place before the scene change begins.
    GameInstance::SetBattleInfo(request.Result().ToRaidInfo(StageType::FRIENDRAID, teamIndex, raid));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void PrepareRaidBattleDialog::BuyRaidTicket()
{
    const auto& settings = DataManager::GameSettings();
    PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::FRIENDRAID_TICKET, settings.LimitRaidPoint,
                                            kTextTicketDesc, settings.RaidRefillCost);
}

void PrepareRaidBattleDialog::OnClickSweepRaid()
{
    if (CanEnter())
        Start(CoSweep());
}

// Asks for consent at the stated price, then checks the gems, then closes the dialog and shows the
// result. A refusal or a lack of gems leaves the dialog open.
Routine PrepareRaidBattleDialog::CoSweep()
{
    const RaidRow raid = mCurrentData;
    const int price = DataManager::GameSettings().FriendRaidSweepGem;
    const std::string damage = "<color=orange>" + InterfaceUtility::FormatCurrency(raid->MaxDamage) + "</color>";
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(0, StringTable::GetFormatString(kTextSweep, {{"RaidMaxDamage", damage}}))
                            .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(price))
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // Bonus and cash gems count together, and an exact match is enough: 20 and 30 cover a price of
    // 50.
    if (User().BonusGem + User().CashGem < price)
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    Close();
    // The sweep names the boss by its finder.
    co_await mRaidResult->OpenSweep(StageType::FRIENDRAID, raid->FindUserID);
}

void PrepareRaidBattleDialog::OnClickSupport()
{
    Start(CoSupport());
}

Routine PrepareRaidBattleDialog::CoSupport()
{
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextAskHelp)
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    const RaidRow raid = mCurrentData;
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidSupportRequest{}, {.Background = true});
    co_await request;
    // Asked once, whatever the answer: a refusal has been shown by then.
    mButton_FriendOpen->Interactable = false;
    // The flag sits on the shared raid, so opening the dialog again for the same row finds the
    // button already disabled.
    raid->OpenToFriend = true;
}
