#include "shell/notices/GuidePopup.h"

#include "core/assets/BundleNames.h"
#include "core/text/LocalizationBase.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "shell/ShellOpeners.h"
#include "ui/window/TopBarMenu.h"

using Enumerations::WebGuideLinkType;

REGISTER_COMPONENT(GuidePopup);

namespace
{
// The types from the clan on stand apart from the rule of the rest.
constexpr int kFirstLateType = static_cast<int>(WebGuideLinkType::Clan);
constexpr int kLatePage = 2;
constexpr int kLatePlaceShift = 26;
constexpr int kTypesAPage = 32;
constexpr int kPlacesBeforeGap = 11;
constexpr int kPlaceGap = 90;

void OpenGuide(WebGuideLinkType type)
{
    if (ShellOpeners::HasHub())
        ShellOpeners::GuidePopup()->Open(type);
}

const bool kRegistered = WebGuideButton::Opener.Fill(&OpenGuide);
} // namespace

void GuidePopup::Describe(Members<GuidePopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mWebHandler)).Field(NAMED(mTargetRect)).Action(NAMED(OnPowerSaveMode));
    m.Action(NAMED(Close));
}

std::pair<int, int> GuidePopup::PageOf(WebGuideLinkType type)
{
    const int value = static_cast<int>(type);
    if (value >= kFirstLateType)
        return {kLatePage, value + kLatePlaceShift};
    const int place = value % kTypesAPage;
    return {value / kTypesAPage, place >= kPlacesBeforeGap ? place + kPlaceGap : place};
}

std::string GuidePopup::UrlOf(std::string_view base, WebGuideLinkType type)
{
    const auto [page, place] = PageOf(type);
    return Format("{0}?type={1}&page={2}&pos={3}", base, Strings::ToLower(EnumName(LocalizationBase::Language())), page,
                  place);
}

WindowResult<> GuidePopup::Open(WebGuideLinkType type)
{
    const WindowResult<> result = OpenWindow();
    mLastUrl = UrlOf(NetworkManager::ServerInfo ? NetworkManager::ServerInfo->GuideUrl : std::string(), type);
    mWebHandler->OpenWebPage(mLastUrl, WebViewMargins::Around(*mTargetRect), this, !mIsPowersaveMode);
    return result;
}

void GuidePopup::Close()
{
    CloseWindow();
}

void GuidePopup::OnBeforeRemove()
{
    WindowBase::OnBeforeRemove();
    mWebHandler->CloseWebpage();
}

void GuidePopup::OnPowerSaveMode(bool isOn)
{
    mIsPowersaveMode = isOn;
    if (IsCanvasActive())
        mWebHandler->SetVisible(!isOn);
}
