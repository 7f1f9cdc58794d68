#include "clans/war/OlderClanBattle.h"

#include "arena/ArenaOpeners.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/window/LoadingBase.h"
#include "ui/window/Navigation.h"

#include <charconv>

REGISTER_COMPONENT(ClanBattleListCell);
REGISTER_COMPONENT(ClanBattleScrollView);
REGISTER_COMPONENT(ClanBattleReadyCell);
REGISTER_COMPONENT(DoingClanBattleDialog);
REGISTER_COMPONENT(ClanBattleTimeSelector);
REGISTER_COMPONENT(PrepareClanBattleDialog);
REGISTER_COMPONENT(PopupClanBattleSetting);
REGISTER_COMPONENT(MainClanBattlePanel);
REGISTER_COMPONENT(ClanBattlePanel);

using OptionalParts::Show;

namespace
{
constexpr int kTextBattleCount = 1506;

UserData& User()
{
    return *DataManager::UserData();
}

bool MayAskForAMatch()
{
    const uint64_t me = User().ID;
    return InterfaceUtility::IsClanMaster(me) || InterfaceUtility::IsClanSubMaster(me);
}
} // namespace

void ClanBattleInfo::MoveToMainContents()
{
    Navigation::Goto(Enumerations::MainPanelType::ClanBattle);
}

int ClanBattleHours::Clamp(int hours)
{
    return std::clamp(hours, CLANBATTLE_MIN_TIME_HOUR, CLANBATTLE_MAX_TIME_HOUR);
}

int ClanBattleHours::Parse(std::string_view text)
{
    int hours = CLANBATTLE_MIN_TIME_HOUR;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? CLANBATTLE_MIN_TIME_HOUR : CLANBATTLE_MAX_TIME_HOUR;
    return error == std::errc() && end == text.data() + text.size() ? Clamp(hours) : CLANBATTLE_MIN_TIME_HOUR;
}

void ClanBattleListCell::UserInfo::Describe(Members<UserInfo>& m)
{
    m.Field(NAMED(Image_NationFlag)).Field(NAMED(Text_UserName)).Field(NAMED(Image_TierIcon));
    m.Field(NAMED(Text_TierName)).Field(NAMED(Text_TierLevel)).Optional(NAMED(Text_ArenaPoint));
    m.Field(NAMED(SoulSlots)).Field(NAMED(Obj_Win)).Field(NAMED(Obj_Lose));
}

void ClanBattleListCell::UserInfo::Show(const ClanBattleData::UserInfo& user, int grade, const SoulMap& souls,
                                        bool won) const
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                        InterfaceUtility::GetArenaGradeLevel(grade), *Image_TierIcon, *Text_TierLevel,
                                        Text_TierName);
    size_t slot = 0;
    for (const auto& [place, soul] : souls)
    {
        if (soul && slot < SoulSlots.size())
            SoulSlots[slot++]->Setup(soul);
    }
    for (; slot < SoulSlots.size(); ++slot)
        SoulSlots[slot]->Clear();
    OptionalParts::Show(Obj_Win, won);
    OptionalParts::Show(Obj_Lose, !won);
    Text_UserName->SetText(user.Name);
    Image_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(user.Nation));
}

void ClanBattleListCell::Describe(Members<ClanBattleListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mAttacker)).Field(NAMED(mDefender)).Field(NAMED(mButton_Replay));
    m.Action(NAMED(OnShowReplayButton));
}

void ClanBattleListCell::UpdateContent(const Shared<ClanBattleData>& battle)
{
    mAttacker.Show(battle->AtkUserInfo, battle->AtkGrade, battle->AtkSoulInfos, battle->Winner == "ATK");
    mDefender.Show(battle->DefUserInfo, battle->DefGrade, battle->DefSoulInfos, battle->Winner == "DEF");
    mReplayKey = battle->ReplayData;
    mButton_Replay->Interactable = ReplayFiles::IsValidPrefix(mReplayKey);
}

// The replay is watched in the versus scene, which returns to the clan window.
void ClanBattleListCell::OnShowReplayButton()
{
    if (!ReplayFiles::IsValidPrefix(mReplayKey))
        return;
    if (ShellOpeners::HasHub())
        ArenaOpeners::WatchReplay(mReplayKey, Enumerations::MainPanelType::ClanBattle);
}

void ClanBattleReadyCell::Describe(Members<ClanBattleReadyCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_Name)).Field(NAMED(mSoulImages));
}

void DoingClanBattleDialog::ClanInfo::Describe(Members<ClanInfo>& m)
{
    m.Field(NAMED(Image_Emblem)).Field(NAMED(Text_Level)).Field(NAMED(Text_Name)).Field(NAMED(Text_MasterName));
    m.Field(NAMED(Text_Win)).Field(NAMED(Text_Lose));
}

void DoingClanBattleDialog::Describe(Members<DoingClanBattleDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mMyClan)).Field(NAMED(mMatchClan)).Field(NAMED(mScrollView));
    m.Field(NAMED(mArenaLoading)).Field(NAMED(mButton_Battle)).Field(NAMED(mText_BattleCount));
    m.Action(NAMED(OnClickBattle));
}

void DoingClanBattleDialog::ShowClan(ClanInfo& block, const ClanData& clan, const std::string& master, int wins,
                                     int losses)
{
    InterfaceExtensionMethods::LoadImageAsync(this, block.Image_Emblem, BundleNames::Clan, "", clan.EmblemID, true);
    block.Text_Level->SetText(InterfaceUtility::FormatLevel(clan.Level));
    block.Text_Name->SetText(clan.Name);
    block.Text_MasterName->SetText(master);
    block.Text_Win->SetText(InterfaceUtility::FormatCurrency(wins));
    block.Text_Lose->SetText(InterfaceUtility::FormatCurrency(losses));
}

// The matched clan's wins are the player's clan's losses, and the other way round.
void DoingClanBattleDialog::Open(const NetworkMessages::ClanWarInfoResponse& info)
{
    SetActiveCanvas(true);
    if (info.AtkClan)
        ShowClan(mMyClan, *info.AtkClan, User().MyClan->MasterName, info.WarWinCount, info.WarLoseCount);
    if (info.DefClan)
        ShowClan(mMatchClan, *info.DefClan,
                 info.DefClan->Master ? info.DefClan->Master->Name : info.DefClan->MasterName, info.WarLoseCount,
                 info.WarWinCount);
    mScrollView->SetCellData(info.WarList);
    mButton_Battle->Interactable = info.IsStart;
    mText_BattleCount->SetText(
        Format("{0} ({1}/{2})", StringTable::GetString(kTextBattleCount), info.IsStart ? 1 : 0, 1));
}

void DoingClanBattleDialog::OnClickBattle()
{
    Start(CoBattle());
}

Routine DoingClanBattleDialog::CoBattle()
{
    auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarStartRequest{});
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    sent.Result().Apply();
    GameInstance::SetBattleInfo(sent.Result().ToBattleInfo(GameInstance::GameSave().ArenaTeamIndex));
    const Ref<LoadingBase> versus = Instantiate(*mArenaLoading, LoadingBase::Host());
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
}

void ClanBattleTimeSelector::Describe(Members<ClanBattleTimeSelector>& m)
{
    m.Base<Component>().Field(NAMED(mInput_Count));
    m.Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickMin)).Action(NAMED(OnClickMax));
    m.Action(NAMED(OnEndEditCount));
}

void ClanBattleTimeSelector::Set(int hours)
{
    mTimeCount = ClanBattleHours::Clamp(hours);
    mInput_Count->SetTextSilently(ToText(mTimeCount));
}

void PrepareClanBattleDialog::Describe(Members<PrepareClanBattleDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mSelector)).Field(NAMED(mObj_Controls)).Action(NAMED(OnClickBattle));
}

void PrepareClanBattleDialog::Open()
{
    SetActiveCanvas(true);
    Show(mObj_Controls, MayAskForAMatch());
    mSelector->Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR);
}

void PrepareClanBattleDialog::OnClickBattle()
{
    Start(CoMatch());
}

Routine PrepareClanBattleDialog::CoMatch()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarMatchRequest{.LimitTime = mSelector->Hours()});
    co_await sent;
    if (sent.IsSucceeded())
        Close();
}

void PopupClanBattleSetting::Describe(Members<PopupClanBattleSetting>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSelector)).Action(NAMED(OnClickBattle)).Action(NAMED(Close));
}

WindowResult<> PopupClanBattleSetting::Open()
{
    const WindowResult<> result = OpenWindow();
    mSelector->Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR);
    return result;
}

void PopupClanBattleSetting::OnClickBattle()
{
    Start(CoMatch());
}

Routine PopupClanBattleSetting::CoMatch()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarMatchRequest{.LimitTime = mSelector->Hours()});
    co_await sent;
    if (sent.IsSucceeded())
        Close();
}

void MainClanBattlePanel::Describe(Members<MainClanBattlePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialog)).Field(NAMED(mText_RemainTime)).Field(NAMED(mSetting));
    m.Action(NAMED(OnBackButton));
}

std::string MainClanBattlePanel::RemainText(TimeSpan left)
{
    if (left < TimeSpan())
        left = TimeSpan();
    return Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

WindowResult<> MainClanBattlePanel::Open(const NetworkMessages::ClanWarInfoResponse& info)
{
    const WindowResult<> result = OpenWindow();
    mEndTime = info.WarLimitTime;
    mRunning = true;
    mDialog->Open(info);
    OnUpdate();
    return result;
}

void MainClanBattlePanel::OnUpdate()
{
    if (mRunning)
        mText_RemainTime->SetText(RemainText(mEndTime - DateTime::UtcNow()));
}

void ClanBattlePanel::Describe(Members<ClanBattlePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialog)).Field(NAMED(mText_RemainTime)).Action(NAMED(OnBackButton));
}
