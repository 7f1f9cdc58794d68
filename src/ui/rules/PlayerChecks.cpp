/*
 * Compares what the player holds with what an action takes, and reports a shortage as a return
 * value, a colour, a toast or a popup. The balance checks read the current user data on each call
 * and keep nothing. The two coroutines suspend until the popup is answered; CoConfirmTeamPower
 * hands CoAskUnlessTold the address of a flag in the game save, so that flag must outlive the
 * wait.
 */
#include "ui/rules/PlayerChecks.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/GameSaveData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Theme.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

namespace InterfaceUtility
{
namespace
{
constexpr Color kLevelCapColor = Color::FromBytes(255, 223, 71);
}

bool IsNotEnoughGem(int needGemCount)
{
    const UserData& player = *DataManager::UserData();
    // Both kinds of gem count together. The first is widened before the addition, so 2,000,000,000
    // + 500,000,000 is compared as 2,500,000,000 and does not overflow `int`.
    return int64_t{player.CashGem} + player.BonusGem < needGemCount;
}

bool IsNotEnoughGold(int needGoldCount)
{
    return DataManager::UserData()->Gold < needGoldCount;
}

bool IsNotEnoughPoint(int systemProtoType, int needPoint, int currentPoint, bool isBattle)
{
    if (currentPoint >= needPoint)
        return false;
    // The popup is opened without waiting for its outcome, so the caller is told of the lack even
    // if the player then uses a ticket.
    if (systemProtoType == ProtoData::SystemItemProto::BATTLE_POINT && PopupManager::Instance())
        PopupManager::Instance()->OpenBattlePointTicket(isBattle);
    return true;
}

Color SetColorByCondition(int currentCount, int conditionCount)
{
    return IsCondition(currentCount, conditionCount) ? Theme::ColorNamed("red") : Color::White();
}

void ShowContentUnlockAccountLevelPopup(int stringId, int accountLevel)
{
    PopupManager::Instance()->Open().SetSample(StringConstants::INFO,
                                               StringTable::GetFormatString(stringId, {{"AccountLv", accountLevel}}));
}

RoutineOf<bool> CoAskUnlessTold(bool* dontAsk, int titleId, int textId)
{
    if (*dontAsk)
        co_return true;
    // The callback shares ownership of this value, so a toggle never writes into a coroutine frame
    // that is gone.
    auto isChecked = std::make_shared<bool>(false);
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(titleId, textId)
                            .SetToggle(true)
                            .OnToggle([isChecked](bool isOn) { *isChecked = isOn; })
                            .AsyncResult();
    co_await answer;
    // A refusal leaves before the box is read: ticking it and answering no keeps the question for
    // next time.
    if (!answer.Value())
        co_return false;
    *dontAsk = *isChecked;
    co_return true;
}

RoutineOf<bool> CoConfirmTeamPower(int stagePower, int teamPower)
{
    // Equal powers are asked about too: 5000 against 5000 asks, 5001 against 5000 does not.
    if (teamPower > stagePower)
        co_return true;
    co_return co_await CoAskUnlessTold(&GameInstance::GameSave().AutoGameReStart, StringConstants::WARNING,
                                       StringConstants::BATTLESTART_BATTLEPOWER_WARNING);
}

bool IsNullOrEmptyTeam(const std::string& teamKey)
{
    // An ID of 0 marks a free place, so a team of zeros counts as empty, as does one without
    // places. An unknown key throws.
    if (std::ranges::any_of(DataManager::UserData()->Parties.at(teamKey)->SoulIDs, [](int id) { return id != 0; }))
        return false;
    ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    return true;
}

Color GetSoulLevelColor(const BaseSoulData& soul)
{
    return soul.Level < DataManager::GameSettings().GetSoulMaxLevel(soul) ? Color::White() : kLevelCapColor;
}
} // namespace InterfaceUtility
