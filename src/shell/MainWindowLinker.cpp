#include "shell/MainWindowLinker.h"

#include "core/app/GameInstance.h"
#include "core/assets/UtilManager.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/OfferMessages.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/platform/PlatformKits.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "ui/window/Navigation.h"

using Enumerations::DefeatedTip;
using Enumerations::MainPanelType;

REGISTER_COMPONENT(MainWindowLinker);

namespace
{
const bool kRegistered = Navigation::Goto.Fill(&MainWindowLinker::Goto);

template <class Key>
std::map<Key, MainWindowLinker::Destination::Opener>& Openers()
{
    static std::map<Key, MainWindowLinker::Destination::Opener> openers;
    return openers;
}
} // namespace

MainWindowLinker::Destination::Destination(MainPanelType type, Opener open)
{
    Openers<MainPanelType>()[type] = open;
}

MainWindowLinker::Destination::Destination(DefeatedTip tip, Opener open)
{
    Openers<DefeatedTip>()[tip] = open;
}

void MainWindowLinker::OnCreate()
{
    sInstance = this;
    UtilManager::DefaultParent = GetTransform();
}

void MainWindowLinker::Goto(MainPanelType type)
{
    if (sInstance)
        sInstance->Goto_Internal(type);
}

void MainWindowLinker::Goto_Internal(MainPanelType type)
{
    if (const auto open = ValueOr(Openers<MainPanelType>(), type))
        open(*this);
    else
        Debug::LogError("MainWindowLinker.Goto unknown type: " + EnumName(type));
}

void MainWindowLinker::DefeatedHelpLink(DefeatedTip tipType)
{
    if (const auto open = ValueOr(Openers<DefeatedTip>(), tipType))
        open(*this);
}

Routine MainWindowLinker::CoPackageMission()
{
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestPurchaseInductionCheckComplete{});
    co_await request;
    if (request.IsSucceeded())
        co_await request.Result().Apply();
}

void MainWindowLinker::DestroyNoticePopup()
{
    if (const Ref<Object> popup = std::exchange(mScreens["PopupNoticeNew"], nullptr))
        popup->Destroy();
}

Ref<Object> MainWindowLinker::LoadedObject(std::string_view bundleName, std::string_view templateName)
{
    const std::string name(templateName);
    if (const Ref<Object> cached = ValueOr(mScreens, name))
        return cached;
    const Ref<Object> screen = bundleName.empty() ? UtilManager::GetResourceTemplate(name, GetTransform())
                                                  : UtilManager::AssetLoadTemplate(bundleName, name, GetTransform());
    return mScreens[name] = screen;
}

void MainWindowLinker::RefreshLobby()
{
    if (MainRootPanel)
        MainRootPanel->Refresh();
}

void MainWindowLinker::ClearLobbyMailBadge()
{
    if (MainRootPanel)
        MainRootPanel->OnNewMailAllCleared();
}

void MainWindowLinker::ClearLobbyEventBadge()
{
    if (MainRootPanel)
        MainRootPanel->OnNewEventAllCleared();
}

void MainWindowLinker::ClearLobbyFriendBadge()
{
    if (MainRootPanel)
        MainRootPanel->OnNewFriendAllCleared();
}

void MainWindowLinker::ShowLobby()
{
    if (MainRootPanel)
        MainRootPanel->ShowRootPanel();
}

void MainWindowLinker::CloseLobbySubMenu()
{
    if (MainRootPanel)
        MainRootPanel->OnClickCloseSubMenu();
}

void MainWindowLinker::ShowLobbyTeam(int teamIndex)
{
    if (MainRootPanel)
        MainRootPanel->SetTeamInfo(teamIndex);
}

void MainWindowLinker::UpdateLobbyTeam()
{
    if (MainRootPanel)
        MainRootPanel->UpdateTeamInfo();
}

void MainWindowLinker::OpenLobbyMileage()
{
    if (MainRootPanel)
        MainRootPanel->OnClickAccumulatedMileage();
}

std::string MainWindowLinker::PlatformStoreName()
{
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    return platform ? platform->GetStoreName() : std::string();
}

std::shared_ptr<MainWindowLinker::PlatformPurchase> MainWindowLinker::BuyFromPlatform(const std::string& productId)
{
    IPurchaseKit& kit = *PlatformKits::Current().Purchases;
    auto purchase = std::make_shared<PlatformPurchase>(PlatformPurchase{.StoreName = kit.StoreName()});
    kit.Buy(productId, DataManager::UserData()->ID, [purchase](const IPurchaseKit::Result& result) {
        purchase->IsCancelled = result.What == IPurchaseKit::Outcome::Cancelled;
        purchase->Receipt = result.Receipt;
        purchase->IsPaid = result.What == IPurchaseKit::Outcome::Paid;
    });
    return purchase;
}
