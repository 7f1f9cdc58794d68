#include "shell/notices/NoticePopup.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"

REGISTER_COMPONENT(NoticePopup);

void NoticePopup::Describe(Members<NoticePopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mWebHandler)).Field(NAMED(mTargetRect)).Field(NAMED(mDontShowButton));
    m.Action(NAMED(OnSkipTodayButton)).Action(NAMED(OnPowerSaveMode));
}

WindowResult<> NoticePopup::Open(bool showSkipButton)
{
    const WindowResult<> result = OpenWindow();
    mDontShowButton->SetActive(showSkipButton);
    mWebHandler->OpenWebPage(NetworkManager::NoticeURL, WebViewMargins::Around(*mTargetRect), this, !mIsPowersaveMode);
    return result;
}

void NoticePopup::Close()
{
    CloseWindow();
}

void NoticePopup::OnBeforeRemove()
{
    WindowBase::OnBeforeRemove();
    mWebHandler->CloseWebpage();
}

void NoticePopup::OnSkipTodayButton()
{
    GameInstance::GameSave().ShowNotice = false;
    Close();
}

void NoticePopup::OnPowerSaveMode(bool isOn)
{
    mIsPowersaveMode = isOn;
    if (IsCanvasActive())
        mWebHandler->SetVisible(!isOn);
}
