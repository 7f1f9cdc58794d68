#include "ui/overlays/ToastManager.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/Unfinished.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Label.h"
#include "net/NetworkEvents.h"

REGISTER_COMPONENT(ToastManager);

namespace
{
constexpr float kFadeSeconds = 2;
constexpr int kTextUnfinished = 1000100;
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
    // The log names what is missing; the player only learns that it is not there yet.
    UnfinishedReached().Subscribe(this, [](std::string_view) { Show(kTextUnfinished); });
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
}

Routine ToastManager::CoShowToast(std::string message, float displayTime)
{
    ShowToast(true, std::move(message));
    co_await Seconds(displayTime);
    for (float alpha = 1; alpha > 0; alpha -= Time::UnscaledDelta() / kFadeSeconds)
    {
        mCanvasGroup->Alpha = alpha;
        co_await NextFrame();
    }
    ShowToast(false, {});
}
