#include "arena/PopupArenaBattleRecord.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/ReplayHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(ArenaBattleRecordListCell);
REGISTER_COMPONENT(ArenaBattleReplayListCell);
REGISTER_COMPONENT(ArenaBattleRecordScrollView);
REGISTER_COMPONENT(PopupArenaBattleRecord);

using Enumerations::StageType;

namespace
{
constexpr int kTextPoints = 775;
constexpr int kTextCopied = 3186;
constexpr int kTextSharedTitle = 3187;
constexpr int kTextSharedMessage = 3188;
constexpr int kTextSharedPlaceholder = 3189;
constexpr int kTextNoTeam = 700007;
constexpr int kRecordsTab = 0;
constexpr float kToastSeconds = 1;
// Longer than any key that this game builds.
constexpr int kLongestKey = 120;

std::vector<Shared<BaseSoulData>> SoulsOf(const SoulMap& souls)
{
    std::vector<Shared<BaseSoulData>> list;
    for (const auto& [slot, soul] : souls)
    {
        if (soul)
            list.push_back(soul);
    }
    return list;
}

// A colosseum opponent shows every team it fought with.
std::vector<Shared<BaseSoulData>> SoulsOf(const ArenaBattleRecordData::UserInfo& user, bool isColosseum)
{
    if (!isColosseum)
        return SoulsOf(user.Souls);
    std::vector<Shared<BaseSoulData>> list;
    for (const ArenaBattleRecordData::TeamInfo& team : user.Teams)
        std::ranges::move(SoulsOf(team.Souls), std::back_inserter(list));
    return list;
}

void ShowSouls(const std::vector<Ref<SoulSlot>>& slots, const std::vector<Shared<BaseSoulData>>& souls,
               StageType stageType)
{
    for (size_t index = 0; index < slots.size(); ++index)
    {
        slots[index]->Owner().SetActive(index < souls.size());
        if (index < souls.size())
        {
            slots[index]->SetStageType(stageType);
            slots[index]->Setup(souls[index]);
        }
    }
}

} // namespace

void ArenaReplayBattleInfo::MoveToMainContents()
{
    Navigation::Goto(ReturnType);
}

void ArenaBattleRecordListCell::Describe(Members<ArenaBattleRecordListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mImage_NationIcon)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_DateTime)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName));
    m.Field(NAMED(mText_Point)).Field(NAMED(mImage_GradeIcon)).Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose));
    m.Optional(NAMED(mObj_Offenser)).Optional(NAMED(mObj_Defenser)).Field(NAMED(mObj_Selected));
    m.Field(NAMED(mSoulSlots));
}

void ArenaBattleRecordListCell::UpdateContent(const Shared<ArenaBattleRecordData>& item)
{
    mData = item;
    for (const Ref<Object>& mark : {mObj_Offenser, mObj_Defenser})
    {
        if (mark)
            mark->SetActive(false);
    }
    const ArenaBattleRecordData::UserInfo empty;
    const ArenaBattleRecordData::UserInfo& opponent = item->OpponentInfo ? *item->OpponentInfo : empty;
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(opponent.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(opponent.Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    mImage_NationIcon->SetSprite(StaticResourceManager::GetNationIcon(opponent.Nation));
    mText_UserName->SetText(opponent.Name);
    mText_DateTime->SetText(item->DateTime.ToLocal().ToString("yyyy-MM-dd HH:mm"));
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", opponent.Exp}}));
    ShowSouls(mSoulSlots, SoulsOf(opponent, item->IsColosseum), StageType::ARENA);
    mObj_Win->SetActive(item->Win);
    mObj_Lose->SetActive(!item->Win);
}

void ArenaBattleRecordListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}

void ArenaBattleReplayListCell::UserInfo::Describe(Members<UserInfo>& m)
{
    m.Field(NAMED(Image_NationFlag)).Field(NAMED(Text_UserName)).Field(NAMED(Image_ArenaGrade));
    m.Field(NAMED(Text_ArenaLevel)).Field(NAMED(SoulList)).Field(NAMED(Obj_Win)).Field(NAMED(Obj_Lose));
}

void ArenaBattleReplayListCell::UserInfo::SetupDatas(const ArenaBattleRecordData::UserInfo* user, bool isWinner)
{
    const ArenaBattleRecordData::UserInfo empty;
    const ArenaBattleRecordData::UserInfo& shown = user ? *user : empty;
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(shown.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(shown.Grade), *Image_ArenaGrade,
                                        *Text_ArenaLevel);
    ShowSouls(SoulList, SoulsOf(shown.Souls), StageType::NONE);
    Text_UserName->SetText(shown.Name);
    Image_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(shown.Nation));
    // The row tells who won, so that a watcher knows whose side to take.
    Obj_Win->SetActive(isWinner);
    Obj_Lose->SetActive(!isWinner);
}

void ArenaBattleReplayListCell::Describe(Members<ArenaBattleReplayListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mAtkUserInfo)).Field(NAMED(mDefUserInfo));
    m.Field(NAMED(mObj_Selected));
}

void ArenaBattleReplayListCell::UpdateContent(const Shared<ArenaBattleRecordData>& item)
{
    mAtkUserInfo.SetupDatas(item->OffenserInfo.get(), item->Winner == "ATK");
    mDefUserInfo.SetupDatas(item->OpponentInfo.get(), item->Winner == "DEF");
}

void ArenaBattleReplayListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}

void PopupArenaBattleRecord::Describe(Members<PopupArenaBattleRecord>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRecordScrollView)).Field(NAMED(mReplayScrollView));
    m.Field(NAMED(mButton_Retry)).Field(NAMED(mButton_Replay)).Field(NAMED(mButton_Share));
    m.Field(NAMED(mArenaLoading)).Field(NAMED(mText_Empty)).Field(NAMED(mTabGroup));
    m.Action(NAMED(Close)).Action(NAMED(OnTabClicked)).Action(NAMED(OnClickCell)).Action(NAMED(OnClickRetry));
    m.Action(NAMED(OnShowReplayButton)).Action(NAMED(OnShareReplayToClipboard));
    m.Action(NAMED(OnClickPlaySharedReplay));
}

WindowResult<bool> PopupArenaBattleRecord::Open(bool isColosseum)
{
    mColosseum = isColosseum;
    const WindowResult<bool> result = OpenWindow();
    for (const Ref<ArenaBattleRecordScrollView>& list : {mRecordScrollView, mReplayScrollView})
        list->IsSelectedFunc = [this](const Shared<ArenaBattleRecordData>& row) {
            return row == mLastSelectedData ? 1 : 0;
        };
    mCurrentTab = kRecordsTab;
    mTabGroup->SelectTabWithoutCallback(kRecordsTab);
    Start(CoWaitForRecordDatas());
    return result;
}

void PopupArenaBattleRecord::OnTabClicked(int index)
{
    mCurrentTab = index;
    StopAllRoutines();
    Start(index == kRecordsTab ? CoWaitForRecordDatas() : CoWaitForReplayDatas());
}

Ref<ArenaBattleRecordScrollView> PopupArenaBattleRecord::CurrentList() const
{
    return mCurrentTab == kRecordsTab ? mRecordScrollView : mReplayScrollView;
}

void PopupArenaBattleRecord::ShowRows(Ref<ArenaBattleRecordScrollView> list,
                                      std::vector<Shared<ArenaBattleRecordData>> rows)
{
    mText_Empty->Owner().SetActive(rows.empty());
    list->Owner().SetActive(true);
    list->SetCellData(std::move(rows));
    list->ReloadData(true);
    CheckRevenge(true, true);
    CheckReplay();
}

Routine PopupArenaBattleRecord::CoWaitForRecordDatas()
{
    mLastSelectedData = nullptr;
    for (const Ref<Object>& hidden : {Ref<Object>(mRecordScrollView->Owner()), Ref<Object>(mReplayScrollView->Owner()),
                                      Ref<Object>(mText_Empty->Owner())})
        hidden->SetActive(false);
    CheckRevenge(true, true);
    CheckReplay();
    std::vector<Shared<ArenaBattleRecordData>> rows;
    if (mColosseum)
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumBattleRecordRequest{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        rows = request.Result().List_Datas;
    }
    else
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaBattleRecordRequest{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        rows = request.Result().List_Datas;
    }
    std::erase(rows, nullptr);
    for (const Shared<ArenaBattleRecordData>& row : rows)
        row->IsColosseum = mColosseum;
    ShowRows(mRecordScrollView, std::move(rows));
}

Routine PopupArenaBattleRecord::CoWaitForReplayDatas()
{
    mLastSelectedData = nullptr;
    for (const Ref<Object>& hidden : {Ref<Object>(mRecordScrollView->Owner()), Ref<Object>(mReplayScrollView->Owner()),
                                      Ref<Object>(mText_Empty->Owner())})
        hidden->SetActive(false);
    CheckRevenge(true, true);
    CheckReplay();
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaBattleReplayRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    std::vector<Shared<ArenaBattleRecordData>> rows = request.Result().List_Datas;
    std::erase(rows, nullptr);
    ShowRows(mReplayScrollView, std::move(rows));
}

void PopupArenaBattleRecord::OnClickCell(int index)
{
    const Ref<ArenaBattleRecordScrollView> list = CurrentList();
    if (index < 0 || index >= std::ssize(list->CellData()))
        return;
    mLastSelectedData = list->CellData()[index];
    mRecordScrollView->UpdateSelection();
    mReplayScrollView->UpdateSelection();
    CheckRevenge(mLastSelectedData->Win, mLastSelectedData->CanRevenge);
    CheckReplay();
}

void PopupArenaBattleRecord::CheckRevenge(bool isWin, bool canRevenge)
{
    mButton_Retry->Interactable = !isWin && mCurrentTab == kRecordsTab && canRevenge;
}

void PopupArenaBattleRecord::CheckReplay()
{
    const bool hasReplay = mLastSelectedData && ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData);
    mButton_Replay->Interactable = hasReplay;
    mButton_Share->Interactable = hasReplay;
}

void PopupArenaBattleRecord::OnClickRetry()
{
    if (!mLastSelectedData || !mButton_Retry->Interactable)
        return;
    if (!ArenaBattles::HasArenaTeam())
    {
        ToastManager::Show(kTextNoTeam, kToastSeconds);
        return;
    }
    if (ArenaBattles::OfferTicketsIfShort())
        return;
    const auto& opponent = mLastSelectedData->OpponentInfo;
    Start(CoWaitForArenaStart(mLastSelectedData->Id, opponent ? opponent->Id : 0,
                              opponent ? opponent->Nation : SupportedCountry{}));
}

// A revenge counts as a battle of the world, whichever nation the opponent is of.
Routine PopupArenaBattleRecord::CoWaitForArenaStart(uint64_t battleId, uint64_t opponentId,
                                                    SupportedCountry opponentNation)
{
    co_await ArenaBattles::CoStart({.RevengeId = battleId, .TargetCountry = opponentNation, .TargetId = opponentId},
                                   Enumerations::ArenaBattleType::World, Enumerations::ArenaTabType::Ranking,
                                   SupportedCountry::UNDEFINED, mArenaLoading);
}

void PopupArenaBattleRecord::OnShowReplayButton()
{
    if (mLastSelectedData && ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData))
        Start(CoShowReplay(mLastSelectedData->ReplayData, true));
}

Routine PopupArenaBattleRecord::CoShowReplay(std::string key, bool calculateReverse,
                                             Enumerations::MainPanelType returnTo)
{
    const Shared<ArenaReplayBattleInfo> info = co_await ReplayHelper::CoLoadReplayBattleInfo(std::move(key), true);
    if (!info)
        co_return;
    info->ReturnType = returnTo;
    const Shared<UserData>& user = DataManager::UserData();
    info->ReversePosition =
        calculateReverse && user && info->Replay.OpponentInfo && user->UserName == info->Replay.OpponentInfo->Name;
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("NetworkBattleScene");
}

void PopupArenaBattleRecord::OnShareReplayToClipboard()
{
    if (!mLastSelectedData || !ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData))
        return;
    Clipboard::SetText(mLastSelectedData->ReplayData);
    ToastManager::Show(kTextCopied, kToastSeconds);
}

void PopupArenaBattleRecord::OnClickPlaySharedReplay()
{
    Start(CoShowSharedReplay());
}

Routine PopupArenaBattleRecord::CoShowSharedReplay()
{
    auto typed = MakeShared<std::string>();
    const WindowResult<bool> answer =
        ShellOpeners::OpenTextInput(kTextSharedTitle, kTextSharedMessage, kTextSharedPlaceholder, kLongestKey,
                                    [typed](std::string text) { *typed = std::move(text); });
    co_await answer;
    if (answer.Value() && !typed->empty())
        co_await CoShowReplay(*typed, false);
}

REGISTER_COMPONENT(ArenaWorldBattleRecordListCell);
REGISTER_COMPONENT(ArenaWorldBattleRecordScrollView);
REGISTER_COMPONENT(PopupArenaWorldBattleRecode);
REGISTER_COMPONENT(PopupArenaWorldDisplay);

namespace
{
constexpr int kTextArenaNations = 3323;
constexpr int kTextColosseumNations = 3324;
} // namespace

void ArenaWorldBattleRecordListCell::Describe(Members<ArenaWorldBattleRecordListCell>& m)
{
    m.Base<Recycling::RecyclingCell>()
        .Optional(NAMED(mImage_TargetNationMeIcon))
        .Optional(NAMED(mImage_OhterNationIcon));
    m.Optional(NAMED(mText_WinPoint)).Optional(NAMED(mText_LosePoint));
}

void ArenaWorldBattleRecordListCell::UpdateContent(const Shared<WorldBattleRecordData>& item)
{
    if (mImage_TargetNationMeIcon)
        mImage_TargetNationMeIcon->SetSprite(StaticResourceManager::GetNationIcon(item->TargetNation));
    if (mImage_OhterNationIcon)
        mImage_OhterNationIcon->SetSprite(StaticResourceManager::GetNationIcon(item->OtherNation));
    if (mText_WinPoint)
        mText_WinPoint->SetText(std::to_string(item->WinPoint));
    if (mText_LosePoint)
        mText_LosePoint->SetText(std::to_string(item->LosePoint));
}

void PopupArenaWorldDisplay::CountryInfo::Describe(Members<CountryInfo>& m)
{
    m.Field(NAMED(mText_Name)).Field(NAMED(mImage_Nation)).Field(NAMED(mText_Rank));
}

void PopupArenaWorldDisplay::Describe(Members<PopupArenaWorldDisplay>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCountryInfo)).Action(NAMED(Close));
}

void PopupArenaWorldBattleRecode::Describe(Members<PopupArenaWorldBattleRecode>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRecordScrollView)).Field(NAMED(mImage_TargetNation)).Field(NAMED(mText_Title));
    m.Action(NAMED(Close));
}

WindowResult<> PopupArenaWorldBattleRecode::Open(SupportedCountry nation, bool isColosseum)
{
    mCurrentNation = nation;
    mIsColosseum = isColosseum;
    const WindowResult<> result = OpenWindow();
    StopAllRoutines();
    Start(CoWaitForRecordDatas());
    return result;
}

Routine PopupArenaWorldBattleRecode::CoWaitForRecordDatas()
{
    auto request = mIsColosseum
                       ? NetworkManager::Instance().SendRequest(
                             NetworkMessages::ColosseumWorldBattleRecordRequest{{.TargetNation = mCurrentNation}})
                       : NetworkManager::Instance().SendRequest(
                             NetworkMessages::ArenaWorldBattleRecordRequest{.TargetNation = mCurrentNation});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    std::vector<Shared<WorldBattleRecordData>> rows = request.Result().WorldRecodeDatas;
    std::erase(rows, nullptr);
    mRecordScrollView->SetCellData(std::move(rows));
    mRecordScrollView->ReloadData(true);
    mImage_TargetNation->SetSprite(StaticResourceManager::GetNationIcon(mCurrentNation));
    mText_Title->SetTextId(mIsColosseum ? kTextColosseumNations : kTextArenaNations);
}
