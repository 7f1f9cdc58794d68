#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/WaypointPath.h"
#include "engine/runtime/Ref.h"

#include <functional>

class Object;

enum class LoopMode
{
    Restart,
    BackAndForth
};
ENUM_NAMES(LoopMode, Restart, BackAndForth)

// A handle to a value that changes over time. A tween plays from the frame it is made in, even while its object is
// inactive, and ends with that object. An empty handle ignores every call, and a routine can wait on any.
class Tween
{
public:
    static constexpr int kForever = -1;

    Tween() = default;

    // Calls `apply` every frame with the eased progress from 0 to 1. A tween of no length applies its end at once.
    static Tween Start(Object& target, float seconds, std::function<void(float)> apply);
    // Moves the object to a point of the world.
    static Tween MoveTo(Object& target, Vec3 position, float seconds);
    // Moves the object along a path in the world; with a `lookAhead`, a share of the path, it faces that way.
    static Tween FollowPath(Object& target, WaypointPath path, float seconds, std::optional<float> lookAhead = {});

    // These act on the unfinished tweens of that object.
    static void PauseAll(const Object& target);
    static void ResumeAll(const Object& target);
    static void KillAll(const Object& target);

    // The ease is linear unless set.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopMode mode = LoopMode::Restart) const;
    Tween SetTimeScale(float scale) const;
    Tween UseRealTime(bool realTime = true) const;
    // Runs each time the tween reaches its end going forward.
    Tween OnComplete(std::function<void()> callback) const;

    void Pause() const;
    void Resume() const;
    // These two go on from where the tween stands, also after it has finished.
    void PlayForward() const;
    void PlayBackwards() const;
    void Restart() const;
    // Stops it for good, where it stands.
    void Kill() const;

    bool IsPlaying() const;
    // Killed, or at the end it was heading for.
    bool IsDone() const;

private:
    struct State;

    static std::vector<Tween>& Active();
    static void ForEachOf(const Object& target, void (Tween::*operation)() const);
    static void AdvanceAll();
    void Play(bool backwards) const;
    template <class Field, class Value>
    Tween With(Field State::* field, Value value) const;

    std::shared_ptr<State> mState;
};
