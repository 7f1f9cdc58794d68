#pragma once

#include "core/containers/DuplicateSortedList.h"
#include "engine/scene/Object.h"

// The one owner of the time scale in a battle scene. The slowest temporary scale wins over the default one.
class BattleTimeManager : public Component
{
public:
    // Empty outside a battle scene.
    static Ref<BattleTimeManager> Instance() { return sInstance; }

    // A special skill's freeze is on.
    bool IsDirectingTime = false;

    // The default scale, not the one in force.
    float TimeScale() const { return mDefaultTimeScale; }
    void SetDefaultTimeScale(float scale);

    // `reference` is any address by which the caller will remove the scale; it may be registered more than once.
    void SetTempTimeScale(float scale, const void* reference);
    // Does nothing when the reference is registered already.
    void SetTempTimeScaleTD(float scale, const void* reference);
    // Removes the slowest scale of that reference.
    void RemoveTempTimeScale(const void* reference);
    bool ContainsRefernce(const void* reference) const { return mTimeToReferenceList.ContainsValue(reference); }

    void RefreshTimeScale();
    void Clear();
    // Imposes the scale for slightly less than `resetTime` seconds of real time.
    void SetDirectingSkill(float scale, float resetTime, std::function<void()> endAction);

private:
    void OnCreate() override { sInstance = this; }
    void OnDestroy() override;
    Routine CoSetDirectingSkill(float scale, float resetTime, std::function<void()> endAction);

    static inline Ref<BattleTimeManager> sInstance;

    float mDefaultTimeScale = 0;
    DuplicateSortedList<float, const void*> mTimeToReferenceList;
};
