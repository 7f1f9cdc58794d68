/*
 * Raises a power-save overlay after an idle spell and takes it down again by a drag. OnUpdate
 * measures the time since mLastScreenTouchTime, which touches renew, and calls PowerSaveMode,
 * where the overlay, the input block, the volume and the registered PowerSaveModeElement objects
 * change together. The drag handlers follow one pointer, scale the lock by DragRatio and call
 * PowerSaveMode(false) on a release far enough out. Elements enter themselves in a shared list and
 * read PowerSaveModeCanvas::IsEnabled, so mEnabled has to change before they are refreshed.
 */
#include "shell/settings/PowerSaveModeCanvas.h"

#include "core/app/GameInstance.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/overlays/ClickEffectCanvas.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(PowerSaveModeCanvas);
REGISTER_COMPONENT(PowerSaveModeElement);

namespace
{
constexpr float kOneMinute = 60;
constexpr float kFiveMinutes = 300;
constexpr float kNever = -1;
constexpr float kLargestLockScale = 2;
} // namespace

void PowerSaveModeCanvas::Describe(Members<PowerSaveModeCanvas>& m)
{
    m.Base<UiComponent>().Field(NAMED(mCanvas)).Field(NAMED(mLockImageTransform)).Field(NAMED(mLockImage));
    m.Optional(NAMED(mTimeText)).Optional(NAMED(mMoveRatioThreshold)).Field(NAMED(mLockColor));
    m.Field(NAMED(mUnlockColor)).Field(NAMED(mLockIcon)).Field(NAMED(mUnlockIcon));
}

void PowerSaveModeCanvas::OnCreate()
{
    sInstance = this;
    mCanvas->SetEnabled(false);
    mLastScreenTouchTime = Time::UnscaledNow();
    ClickEffectCanvas::ScreenTouched.Subscribe(this, &PowerSaveModeCanvas::OnScreenTouched);
    // Or-ing keeps a true that another subscriber has already set.
    ScreenTransitionManager::PowerSavePolled.Subscribe(this, [](bool& on) { on = on || IsEnabled(); });
}

void PowerSaveModeCanvas::OnUpdate()
{
    // Until start-up has applied the stored delay, the one set at creation is not the player's choice.
    if (mEnabled || !ComesWhenIdle || mTimeSetting < 0 || !GameInstance::IsInitialized() ||
        GameInstance::IsInSceneTransition())
        return;
    if (Time::UnscaledNow() - mLastScreenTouchTime > mTimeSetting)
        PowerSaveMode(true);
}

void PowerSaveModeCanvas::SetDuration(Duration duration)
{
    // A choice other than one or five minutes becomes -1, and OnUpdate returns early on a negative
    // delay.
    mTimeSetting = duration == Duration::Min1 ? kOneMinute : duration == Duration::Min5 ? kFiveMinutes : kNever;
}

void PowerSaveModeCanvas::OnScreenTouched()
{
    mLastScreenTouchTime = Time::UnscaledNow();
}

void PowerSaveModeCanvas::PowerSaveMode(bool on)
{
    mEnabled = on;
    mCanvas->SetEnabled(on);
    if (on)
        WindowManager::Instance()->RegisterBlockControl(*this);
    else
    {
        WindowManager::Instance()->ReleaseBlockControl(*this);
        // Leaving counts as a touch. With the old time kept, the delay could still be exceeded and
        // OnUpdate would bring the overlay straight back.
        OnScreenTouched();
    }
    PowerSaveModeElement::RefreshAll();
    AudioDevice::SetGlobalVolume(on ? 0 : 1);
    if (on)
        ShowLock(false);
}

float PowerSaveModeCanvas::DragRatio(const PointerEvent& event) const
{
    const Vec2 travel = event.Position - event.PressPosition;
    const float height = static_cast<float>(Screen::Instance().Height());
    // Squares are compared, which spares a root. At a height of 1000 and a threshold of 0.2 the
    // divisor is 200000, so a drag of 300 gives 0.45, and the ratio passes 1 beyond about 447.
    return glm::dot(travel, travel) / (mMoveRatioThreshold * height * height);
}

void PowerSaveModeCanvas::ShowLock(bool unlocked)
{
    mLockImage->SetSprite(unlocked ? mUnlockIcon : mLockIcon);
    mLockImage->SetColor(unlocked ? mUnlockColor : mLockColor);
}

void PowerSaveModeCanvas::OnBeginDrag(const PointerEvent& event)
{
    // The first finger owns the drag until it lifts; the other handlers ignore the rest.
    if (!mPointerID)
        mPointerID = event.PointerId;
}

void PowerSaveModeCanvas::OnDrag(const PointerEvent& event)
{
    if (mPointerID != event.PointerId)
        return;
    const float ratio = DragRatio(event);
    // A ratio of 0.45 gives a scale of 1.45; from 1 upwards the lock stays at twice its size.
    mLockImageTransform->SetLocalScale(Vec3(std::min(1 + std::clamp(ratio, 0.f, 1.f), kLargestLockScale)));
    ShowLock(ratio > 1);
}

void PowerSaveModeCanvas::OnEndDrag(const PointerEvent& event)
{
    if (mPointerID != event.PointerId)
        return;
    mPointerID.reset();
    mLockImageTransform->SetLocalScale(Vec3(1));
    // The release point decides, so a drag that went far enough and came back does not unlock.
    if (DragRatio(event) > 1 && mEnabled)
        PowerSaveMode(false);
}

void PowerSaveModeElement::Describe(Members<PowerSaveModeElement>& m)
{
    m.Optional(NAMED(mTargetBehaviour)).Optional("onPowerSaveChange", &PowerSaveModeElement::OnPowerSaveChange);
}

void PowerSaveModeElement::OnCreate()
{
    sElements.push_back(this);
    // An element created while the overlay is on takes on that state at once.
    Refresh();
}

void PowerSaveModeElement::OnDestroy()
{
    std::erase_if(sElements, [this](const Ref<PowerSaveModeElement>& element) { return !element || element == this; });
}

void PowerSaveModeElement::RefreshAll()
{
    // Runs over a copy, since a listener may create or destroy elements and so change sElements
    // during the loop.
    for (const Ref<PowerSaveModeElement>& element : std::vector(sElements))
        if (element)
            element->Refresh();
}

void PowerSaveModeElement::Refresh()
{
    const bool on = PowerSaveModeCanvas::IsEnabled();
    if (mTargetBehaviour)
        mTargetBehaviour->SetEnabled(!on);
    OnPowerSaveChange(on);
}
