/*
 * Defines the hub's getters for the shell's windows and lays free functions over them, over the
 * rewarded videos and over the platform's store. A window request passes through
 * MainWindowLinker::Current to the hub's getter, and from there to LoadedScreen and the hub's
 * cache. Videos and purchases answer later: the call returns at once, and the caller polls the
 * helper or the returned record.
 */
#include "shell/ShellOpeners.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "shell/MainWindowLinker.h"
#include "shell/ads/AdsHelper.h"
#include "shell/notices/GuidePopup.h"
#include "shell/notices/NoticePopup.h"
#include "shell/notices/PopupNoticeNew.h"
#include "shell/platform/PlatformKits.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/profile/MainProfileSettingPanel.h"
#include "shell/settings/GameSettingPopup.h"
#include "shell/settings/InputStringCheckUtility.h"
#include "shell/settings/PopupInputText.h"

using Enumerations::MainPanelType;

namespace
{
// These objects exist for their constructors, which enter the openers in the hub's table before a
// scene can ask for them.
const MainWindowLinker::Destination kGotoNotice(MainPanelType::Notice,
                                                [](MainWindowLinker& hub) { hub.NoticePopup()->Open(false); });
const MainWindowLinker::Destination kGotoProfile(MainPanelType::Profile,
                                                 [](MainWindowLinker& hub) { hub.MainProfileSettingPanel()->Open(); });
} // namespace

Ref<GuidePopup> MainWindowLinker::GuidePopup()
{
    return LoadedScreen<::GuidePopup>(BundleNames::ContentsLobby, "GuidePopup");
}

Ref<NoticePopup> MainWindowLinker::NoticePopup()
{
    return LoadedScreen<::NoticePopup>(BundleNames::TemplateUI, "PopupNotice");
}

Ref<PopupNoticeNew> MainWindowLinker::PopupNoticeNew()
{
    // DestroyNoticePopup clears the cache entry under this same template name, so the two strings
    // must stay equal.
    return LoadedScreen<::PopupNoticeNew>(BundleNames::ContentsCommon, "PopupNoticeNew");
}

Ref<MainProfileSettingPanel> MainWindowLinker::MainProfileSettingPanel()
{
    return LoadedScreen<::MainProfileSettingPanel>(BundleNames::TemplateUI, "MainProfileSettingPanel");
}

Ref<GameSettingPopup> MainWindowLinker::GameSettingPopup()
{
    return LoadedScreen<::GameSettingPopup>(BundleNames::TemplateUI, "GameSettingPopup");
}

Ref<PopupInputText> MainWindowLinker::InputTextPopup()
{
    return LoadedScreen<PopupInputText>(BundleNames::ContentsCommon, "PopupInputTextDialog");
}

Ref<GuidePopup> ShellOpeners::GuidePopup()
{
    // The first call in a scene makes the window and later calls return the kept one. The other
    // getters below work the same way.
    return MainWindowLinker::Current(&MainWindowLinker::GuidePopup);
}

Ref<NoticePopup> ShellOpeners::NoticePopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::NoticePopup);
}

Ref<PopupNoticeNew> ShellOpeners::PopupNoticeNew()
{
    return MainWindowLinker::Current(&MainWindowLinker::PopupNoticeNew);
}

Ref<MainProfileSettingPanel> ShellOpeners::MainProfileSettingPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainProfileSettingPanel);
}

Ref<GameSettingPopup> ShellOpeners::GameSettingPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::GameSettingPopup);
}

Ref<PopupInputText> ShellOpeners::InputTextPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::InputTextPopup);
}

// Clears the previous outcome and starts again from source 0. Poll IsRewardAdWait until it is
// true, then read IsRewardAdComplete.
void ShellOpeners::ShowRewardAd(int adId)
{
    AdsHelper::Instance().ButtonClick_AdsShowReward(adId);
}

void ShellOpeners::ShowSecondNetworkRewardAd(int adId)
{
    AdsHelper& helper = AdsHelper::Instance();
    // The helper serves here only as the component that runs the waiting routine; its source index
    // and stored outcome are not reset.
    helper.Source(1).ShowRewardBasedVideo(helper, adId);
}

bool ShellOpeners::IsRewardAdWait()
{
    return AdsHelper::Instance().IsRewardAdWait();
}

// False while no outcome is in as well as after a failed one, so it means something only once
// IsRewardAdWait is true.
bool ShellOpeners::IsRewardAdComplete()
{
    return AdsHelper::Instance().IsComplate();
}

WindowResult<bool> ShellOpeners::OpenClanNameInput(std::function<void(std::string)> onComplete)
{
    // Expects a scene with a hub, as the popup is used directly.
    return InputTextPopup()->StartChangeClanNickname(false, std::move(onComplete));
}

WindowResult<bool> ShellOpeners::OpenTextInput(int titleId, int messageId, int placeholderId, int maxLength,
                                               std::function<void(std::string)> onComplete)
{
    const Ref<PopupInputText> popup = InputTextPopup();
    WindowResult<bool> result = popup->Open(titleId, messageId, placeholderId, false,
                                            [popup, onComplete = std::move(onComplete)](std::string text) {
                                                onComplete(std::move(text));
                                                popup->Close(true);
                                            });
    // Open's result is held back so that the limit is on the popup before the caller gets to wait
    // for it.
    popup->SetMaxLength(maxLength);
    return result;
}

bool ShellOpeners::PassesNameRules(std::string_view name)
{
    return InputStringCheckUtility::Check(name);
}

bool ShellOpeners::HasHub()
{
    return bool(MainWindowLinker::Instance());
}

Ref<Object> ShellOpeners::ScreensParent()
{
    const Ref<MainWindowLinker> hub = MainWindowLinker::Instance();
    return hub ? hub->GetTransform() : nullptr;
}

Routine ShellOpeners::CoPackageMission()
{
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        co_await hub->CoPackageMission();
}

void ShellOpeners::GoPackageMission()
{
    // Starts the routine on the hub and returns at once, whereas CoPackageMission lets the caller
    // wait for its end.
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        hub->GoPackageMission();
}

void ShellOpeners::DefeatedHelpLink(Enumerations::DefeatedTip tipType)
{
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        hub->DefeatedHelpLink(tipType);
}

std::string ShellOpeners::PlatformStoreName()
{
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    // Without a platform object the name is empty, which callers that compare names must allow
    // for.
    return platform ? platform->GetStoreName() : std::string();
}

std::shared_ptr<ShellOpeners::PlatformPurchase> ShellOpeners::BuyFromPlatform(const std::string& productId)
{
    IPurchaseKit& kit = *PlatformKits::Current().Purchases;
    // Shared between the caller and the store's callback, so the record outlives whichever lets go
    // of it first.
    auto purchase = std::make_shared<PlatformPurchase>(PlatformPurchase{.StoreName = kit.StoreName()});
    kit.Buy(productId, DataManager::UserData()->ID, [purchase](const IPurchaseKit::Result& result) {
        purchase->IsCancelled = result.What == IPurchaseKit::Outcome::Cancelled;
        purchase->Receipt = result.Receipt;
        // Set last, so that a caller who finds IsPaid filled also finds the receipt and the cancel
        // mark. A cancelled purchase gives IsPaid false and IsCancelled true; another unpaid
        // outcome leaves both false.
        purchase->IsPaid = result.What == IPurchaseKit::Outcome::Paid;
    });
    return purchase;
}
