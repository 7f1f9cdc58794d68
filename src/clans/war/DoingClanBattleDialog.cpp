/*
 * Shows the running clan battle and starts the player's own fight in it. Open fills both clans'
 * blocks, the list of battles and the battle button from one server answer. A click on the button
 * sends the start request, and its answer supplies the battle that the next scene plays.
 */
#include "clans/war/DoingClanBattleDialog.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/war/ClanBattleList.h"
#include "clans/war/OlderClanBattleParts.h"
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
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include "ui/window/LoadingBase.h"
#include <charconv>

REGISTER_COMPONENT(DoingClanBattleDialog);

using namespace OlderClanBattleParts;

namespace
{
constexpr int kTextBattleCount = 1506;
} // namespace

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

// Fills one side's block. The master's name and the counts are passed in, since they come from
// different places for the two clans.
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
    // The attacking clan of the answer goes into the player's block, with the master's name from
    // the player's own data. A clan missing from the answer leaves its block as it was.
    if (info.AtkClan)
        ShowClan(mMyClan, *info.AtkClan, User().MyClan->MasterName, info.WarWinCount, info.WarLoseCount);
    // The master's own record gives the name if the answer has one, otherwise the clan's stored
    // master name does. With 3 wins and 1 loss for the player's clan, this block gets 1 win and 3
    // losses.
    if (info.DefClan)
        ShowClan(mMatchClan, *info.DefClan,
                 info.DefClan->Master ? info.DefClan->Master->Name : info.DefClan->MasterName, info.WarLoseCount,
                 info.WarWinCount);
    mScrollView->SetCellData(info.WarList);
    // IsStart drives both the button and the counter: "(1/1)" with the button usable, "(0/1)" with
    // it disabled.
    mButton_Battle->Interactable = info.IsStart;
    mText_BattleCount->SetText(
        Format("{0} ({1}/{2})", StringTable::GetString(kTextBattleCount), info.IsStart ? 1 : 0, 1));
}

void DoingClanBattleDialog::OnClickBattle()
{
    Start(CoBattle());
}

// On failure nothing changes and the dialog stays. On success the battle info is set before the
// scene change starts, so it is in place for the battle scene.
Routine DoingClanBattleDialog::CoBattle()
{
    auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarStartRequest{});
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    sent.Result().Apply();
    // The battle is built for the team index kept in the game save, the one used for the arena.
    GameInstance::SetBattleInfo(sent.Result().ToBattleInfo(GameInstance::GameSave().ArenaTeamIndex));
    // A fresh copy of the loading screen is made under the loading host and handed to the scene
    // change.
    const Ref<LoadingBase> versus = Instantiate(*mArenaLoading, LoadingBase::Host());
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
}
