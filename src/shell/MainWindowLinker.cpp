/*
 * Holds the scene's screens and finds the way to each by destination or defeat tip. Opener files
 * fill the two lookup tables as the program loads; Goto then looks up the type and runs its opener
 * on the current hub. The openers reach their screens through LoadedObject, which makes a screen
 * once and keeps it in mScreens.
 */
#include "shell/MainWindowLinker.h"

#include "core/assets/UtilManager.h"
#include "core/log/Debug.h"
#include "net/NetworkManager.h"
#include "net/messages/OfferMessages.h"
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
    // Built on the first call, because destinations in other source files register during static
    // initialization, whose order across files is not fixed.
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
    // An unregistered type yields a null opener, which is logged here; DefeatedHelpLink passes
    // over an unknown tip in silence.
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
    // Emptying the entry makes the next LoadedObject call build a new popup.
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
    // The key is the template name without its bundle. A null result counts as not cached, so a
    // missing template is looked up again next time.
    return mScreens[name] = screen;
}
