#pragma once

#include "core/data/enums/BattleEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/window/WindowResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameSettingPopup;
class GuidePopup;
class MainProfileSettingPanel;
class NoticePopup;
class Object;
class PopupInputText;
class PopupNoticeNew;

// What the shell offers the screens: its own windows, the hub's offer check and defeat tips, the platform's store and
// the rewarded videos. The getters hand the hub's screens to this folder and to the lessons.
namespace ShellOpeners
{
// Whether the scene has a navigation hub; the getters are null without one.
bool HasHub();
// What the screens are placed under.
Ref<Object> ScreensParent();

Ref<::NoticePopup> NoticePopup();
Ref<::PopupNoticeNew> PopupNoticeNew();
Ref<::GuidePopup> GuidePopup();
Ref<::GameSettingPopup> GameSettingPopup();
Ref<::MainProfileSettingPanel> MainProfileSettingPanel();
Ref<::PopupInputText> InputTextPopup();

// The hub's own routines; outside a scene with a hub these do nothing.
Routine CoPackageMission();
void GoPackageMission();
void DefeatedHelpLink(Enumerations::DefeatedTip tipType);

// The clan-name popup, which checks the name with the server and hands it over once it passes.
WindowResult<bool> OpenClanNameInput(std::function<void(std::string)> onComplete);
// A line of at most `maxLength` characters that the caller takes as it is confirmed; the popup then closes with true.
WindowResult<bool> OpenTextInput(int titleId, int messageId, int placeholderId, int maxLength,
                                 std::function<void(std::string)> onComplete);
// The rules of names, each fault shown in its own popup.
bool PassesNameRules(std::string_view name);

// The platform's store, which purchases name.
std::string PlatformStoreName();
// Pays for a product with real money through the platform's store; the answer is set once the store has answered.
// `StoreName` is what the purchase request then names.
struct PlatformPurchase
{
    std::optional<bool> IsPaid;
    bool IsCancelled = false;
    std::string StoreName;
    // What the purchase request then hands over as the proof of payment.
    std::string Receipt;
};
std::shared_ptr<PlatformPurchase> BuyFromPlatform(const std::string& productId);

// A rewarded video for the general store's goods, and its outcome, which holds until the next video.
void ShowRewardAd(int adId);
bool IsRewardAdWait();
bool IsRewardAdComplete();
// The second network's video alone, outside the turn of sources.
void ShowSecondNetworkRewardAd(int adId);
} // namespace ShellOpeners
