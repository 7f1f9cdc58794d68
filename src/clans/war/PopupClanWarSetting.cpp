/*
 * Fills the clan war window from the server and starts attacks from it. Open starts CoOpen, which
 * loads the scores and then the player's own battles, one request after the other, before it opens
 * the opponents tab. Each change to a known tab asks the server again for that tab's list. A click
 * on an opponent runs CoAttack, which stores the battle info from the server's answer and moves to
 * the battle scene.
 */
#include "clans/war/PopupClanWarSetting.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/ClanOpeners.h"
#include "clans/war/ClanWarMyClanList.h"
#include "clans/war/ClanWarOpponentList.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarPersonalList.h"
#include "clans/war/ClanWarSettingParts.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/OptionalParts.h"
#include "ui/window/LoadingBase.h"

REGISTER_COMPONENT(PopupClanWarSetting);

using Enumerations::StageType;
using OptionalParts::Show;
using namespace ClanWarSettingParts;

namespace
{
constexpr int kTextNoOpponent = 1020117;

constexpr int kTextNoOpponentYet = 1020118;

// Needs both a match and a place on the roster; CoOpen makes the choice.
constexpr int kTextNoAttacksLeft = 1020119;

constexpr int kTextNotOnRoster = 1020120;
} // namespace

void PopupClanWarSetting::Describe(Members<PopupClanWarSetting>& m)
{
    m.Base<WindowBase>().Field(NAMED(mOpponentList)).Field(NAMED(mMemberList)).Field(NAMED(mPersonalList));
    m.Field(NAMED(mObj_EmptyHistory)).Field(NAMED(mOpponentContents)).Field(NAMED(mMemberContents));
    m.Field(NAMED(mTeam)).Field(NAMED(mText_MyClanName)).Field(NAMED(mText_MyWin)).Field(NAMED(mText_MyLose));
    m.Field(NAMED(mText_OtherClanName)).Field(NAMED(mText_OtherWin)).Field(NAMED(mText_OtherLose));
    m.Field(NAMED(mObj_Attacks)).Field(NAMED(mTabGroup)).Field(NAMED(mArenaLoading));
    m.Field(NAMED(mText_EmptyOpponents)).Field(NAMED(mText_NoAttacks));
    m.Action(NAMED(OnMainTabChanged)).Action(NAMED(OnBackButton));
}

// The click handler is subscribed at creation and not in Open, so opening the window again adds no
// second subscription.
void PopupClanWarSetting::OnCreate()
{
    PopupWindow<>::OnCreate();
    mOpponentList->CellClicked.Subscribe(this, [this](int index) {
        const auto& opponents = mOpponentList->CellData();
        // A click is ignored when the index is outside the list or the opponent's DefCnt is 0 or
        // less.
        if (index >= 0 && index < std::ssize(opponents) && opponents[index]->DefCnt > 0)
            Start(CoAttack(opponents[index]));
    });
}

// The server decides whether an attack may start; the client counts none itself.
Routine PopupClanWarSetting::CoAttack(Shared<ClanWarOppenentData> opponent)
{
    // The routine owns its share of the opponent, so the entry stays alive during the wait even if
    // CoOpponents replaces the list.
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarStart{.TargetUserId = opponent->UserId});
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    const NetworkMessages::ResponseClanWarStart& answer = sent.Result();
    // The id of the clicked row is used only when the answer has no OpponentInfo. The info is set
    // before the scene change so that it is in place when BattleScene loads.
    GameInstance::SetBattleInfo(
        answer.ToAClanWarInfo(answer.OpponentInfo ? answer.OpponentInfo->id : opponent->UserId));
    // A fresh copy shows no wins and losses for the opponent.
    const Ref<LoadingBase> versus = Instantiate(*mArenaLoading, LoadingBase::Host());
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
}

// Zero is a real count: 0 gives "0", 12 gives "12", and -1 gives "-".
std::string PopupClanWarSetting::CountText(int count)
{
    return count < 0 ? "-" : ToText(count);
}

WindowResult<> PopupClanWarSetting::Open()
{
    const WindowResult<> result = OpenWindow();
    Start(CoOpen());
    OnToRoot = [this] {
        // Goes through Close and not CloseWindow, so ClanWarPanel's RefreshBtn is called on this
        // way out too.
        Close();
        return true;
    };
    return result;
}

Routine PopupClanWarSetting::CoOpen()
{
    auto info =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarBattleInfo{}, {.Background = true});
    co_await info;
    if (!info.IsSucceeded())
        co_return;
    const NetworkMessages::ResponseClanWarBattleInfo& battle = info.Result();
    ShowFirst(mObj_Attacks, 0);
    mText_MyClanName->SetText(DataManager::UserData()->MyClan->Name);
    mText_MyWin->SetText(CountText(battle.ClanWinCount));
    mText_MyLose->SetText(CountText(battle.ClanLoseCount));
    // An empty clan name is the sign that no opponent is matched. It decides the name shown,
    // whether the empty list's text appears, and the reason given for having no attacks.
    const bool matched = !battle.MatchClanName.empty();
    if (matched)
        mText_OtherClanName->SetText(battle.MatchClanName);
    else
        mText_OtherClanName->SetTextId(kTextNoOpponent);
    mText_OtherWin->SetText(CountText(battle.MatchWinCount));
    mText_OtherLose->SetText(CountText(battle.MatchLoseCount));
    ShowFirst(mObj_Attacks, battle.UserAtkCount);
    // No stars: none left today, or none at all for a player whom the war does not include.
    Show(mText_NoAttacks, battle.UserAtkCount <= 0);
    const auto& lobby = DataManager::UserData()->ClanWarPanelInfo;
    // The lobby info and its PartyInfo may each be null, which counts as not on the roster. With a
    // match and warInclude 1 the text is kTextNoAttacksLeft; without either of them it is
    // kTextNotOnRoster.
    const bool onRoster = lobby && lobby->PartyInfo && lobby->PartyInfo->warInclude == 1;
    mText_NoAttacks->SetTextId(matched && onRoster ? kTextNoAttacksLeft : kTextNotOnRoster);
    mText_EmptyOpponents->SetTextId(kTextNoOpponentYet);
    Show(mText_EmptyOpponents, !matched);
    mTeam->RefreshMyTeamInfo("1", StageType::CLANBATTLE);

    auto history =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarPersonalRecode{}, {.Background = true});
    co_await history;
    if (!history.IsSucceeded())
        co_return;
    const auto& battles = history.Result().GetListRecodeData();
    Show(mObj_EmptyHistory, battles.empty());
    mPersonalList->SetCellData(battles);
    // The tab is selected without its callback and the handler is called by hand, so the opponents
    // are requested once.
    mTabGroup->SelectTabWithoutCallback(static_cast<int>(ClanWarUserType::Oppnent));
    OnMainTabChanged(static_cast<int>(ClanWarUserType::Oppnent));
}

// The index must follow the order of ClanWarUserType: 0 opens the opponents, 1 the player's own
// clan. Any other value leaves both contents hidden.
void PopupClanWarSetting::OnMainTabChanged(int index)
{
    Show(mOpponentContents, false);
    Show(mMemberContents, false);
    mCurrentTab = static_cast<ClanWarUserType>(index);
    if (mCurrentTab == ClanWarUserType::Oppnent)
    {
        Show(mOpponentContents, true);
        Start(CoOpponents());
    }
    else if (mCurrentTab == ClanWarUserType::User)
    {
        Show(mMemberContents, true);
        Start(CoMembers());
    }
}

Routine PopupClanWarSetting::CoOpponents()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanOppenentUserList{}, {.Background = true});
    co_await sent;
    // On failure the list keeps the rows it already had.
    if (sent.IsSucceeded())
        mOpponentList->SetCellData(sent.Result().OpponentList);
}

Routine PopupClanWarSetting::CoMembers()
{
    auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanUserList{}, {.Background = true});
    co_await sent;
    if (sent.IsSucceeded())
        mMemberList->SetCellData(sent.Result().UserList);
}

void PopupClanWarSetting::Close()
{
    // Without a hub the panel is not asked for, and the window just closes.
    if (ShellOpeners::HasHub())
        ClanOpeners::ClanWarPanel()->RefreshBtn();
    CloseWindow();
}
