#include "ui/overlays/ToastManager.h"

#include "engine/runtime/Time.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkEvents.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(ToastManager);

namespace
{
constexpr float kFadeSeconds = 2;
// The heights, as fractions of the screen from its bottom, where a toast may go instead.
constexpr float kLowAnchor = 0.08f;
constexpr float kHighAnchor = 0.9f;
} // namespace

void ToastManager::Describe(Members<ToastManager>& m)
{
    m.Field(NAMED(mCanvasGroup)).Field(NAMED(mToastText));
}

void ToastManager::OnCreate()
{
    sInstance = this;
    mCanvasGroup->Owner().SetActive(false);
    NetworkEvents::Instance().ToastRequested.Subscribe(this,
                                                       [](const std::string& text, float time) { Show(text, time); });
}

void ToastManager::Show(TextOrId message, float displayTime)
{
    if (!sInstance)
        return;
    sInstance->StopAllRoutines();
    sInstance->Start(sInstance->CoShowToast(std::move(message.Text), displayTime));
}

void ToastManager::ShowMessage(bool show, std::string message)
{
    if (sInstance)
        sInstance->ShowToast(show, std::move(message));
}

void ToastManager::ShowToast(bool show, std::string message)
{
    mCanvasGroup->Owner().SetActive(show);
    mCanvasGroup->Alpha = show ? 1 : 0;
    mToastText->SetText(std::move(message));
    if (show)
        Place();
}

// Where the toast would cover the popup on top, it goes below that, or else above it.
void ToastManager::Place()
{
    UiRect& toast = mCanvasGroup->GetRect();
    if (!mHomeAnchor)
        mHomeAnchor = toast.AnchorMin();
    const Ref<WindowManager> windows = WindowManager::Instance();
    const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
    const Ref<Object> frame = upmost && upmost->WindowType() == WindowBase::Type::Popup && upmost->IsCanvasActive()
                                  ? upmost->Owner().Find("Frame")
                                  : nullptr;
    const Ref<UiRect> covered = frame ? frame->Get<UiRect>() : nullptr;
    for (const Vec2& anchor : {*mHomeAnchor, Vec2(mHomeAnchor->x, kLowAnchor), Vec2(mHomeAnchor->x, kHighAnchor)})
    {
        toast.SetAnchors(anchor, anchor);
        if (!covered || covered->ScreenRect().Intersection(toast.ScreenRect()).IsEmpty())
            return;
    }
    toast.SetAnchors(*mHomeAnchor, *mHomeAnchor);
}

Routine ToastManager::CoShowToast(std::string message, float displayTime)
{
    ShowToast(true, std::move(message));
    // A popup that opens while the toast shows, such as the one that follows the one just closed, moves it aside.
    for (const float end = Time::Now() + displayTime; Time::Now() < end; Place())
        co_await NextFrame();
    for (float alpha = 1; alpha > 0; alpha -= Time::UnscaledDelta() / kFadeSeconds)
    {
        mCanvasGroup->Alpha = alpha;
        Place();
        co_await NextFrame();
    }
    ShowToast(false, {});
}
