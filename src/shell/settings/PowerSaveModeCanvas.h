#pragma once

#include "core/storage/OptionEnums.h"
#include "engine/runtime/Event.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

class DrawLayer;
class Image;
class Label;
struct Sprite;

// The power-save overlay: it covers the game, silences it and holds back input until a finger drags far enough. Once
// start-up has applied the stored idle delay, it comes on by itself when nobody has touched the screen for that long.
// What runs beneath it, a battle for one, goes on.
class PowerSaveModeCanvas : public UiComponent, public DragHandler
{
public:
    using Duration = PowerSaveDuration;

    static void Describe(Members<PowerSaveModeCanvas>& m);
    static Ref<PowerSaveModeCanvas> Instance() { return sInstance; }
    static bool IsEnabled() { return sInstance && sInstance->mEnabled; }
    // Off where nobody touches the screen, as in a driven run, whose long waits would otherwise bring it on.
    static inline bool ComesWhenIdle = true;

    void SetDuration(Duration duration);
    float IdleDelay() const { return mTimeSetting; }
    float LastScreenTouchTime() const { return mLastScreenTouchTime; }
    void OnScreenTouched();
    void PowerSaveMode(bool on);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    // The squared distance of the drag as a share of the distance that unlocks.
    float DragRatio(const PointerEvent& event) const;
    void ShowLock(bool unlocked);

    static inline Ref<PowerSaveModeCanvas> sInstance;

    bool mEnabled = false;
    float mLastScreenTouchTime = 0;
    float mMoveRatioThreshold = 0.2f;
    // Seconds without a touch before the overlay comes; -1 for never.
    float mTimeSetting = 10;
    std::optional<int> mPointerID;
    Ref<DrawLayer> mCanvas;
    Ref<Object> mLockImageTransform;
    Ref<Image> mLockImage;
    Ref<Label> mTimeText;
    Color mLockColor;
    Color mUnlockColor;
    std::shared_ptr<Sprite> mLockIcon;
    std::shared_ptr<Sprite> mUnlockIcon;
};

// Marks a part of the interface that must stop while the overlay is on: its target is disabled, and its event is told.
class PowerSaveModeElement : public Component
{
public:
    static void Describe(Members<PowerSaveModeElement>& m);
    static void RefreshAll();

    Event<bool> OnPowerSaveChange;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Refresh();

    static inline std::vector<Ref<PowerSaveModeElement>> sElements;

    Ref<Component> mTargetBehaviour;
};
