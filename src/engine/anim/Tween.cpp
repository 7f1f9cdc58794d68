/*
 * Feeds eased progress to a callback once a frame. All copies of a handle share one `State`, so
 * the setters are const, change the running tween and return a handle to the same one. Playing
 * puts a copy into the active list, which keeps the tween alive when the caller drops its own.
 * `AdvanceAll` steps that list and removes what is done; playing a finished tween lists it again.
 */
#include "engine/anim/Tween.h"

#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"

struct Tween::State
{
    Ref<Object> Target;
    float Seconds;
    std::function<void(float)> Apply;
    std::function<void()> Completed;
    Ease Easing = Ease::Linear;
    float Delay = 0;
    int Loops = 1;
    LoopMode Mode = LoopMode::Restart;
    float TimeScale = 1;
    bool RealTime = false;

    // Includes the delay.
    float Elapsed = 0;
    bool Backwards = false;
    bool Paused = false;
    bool Finished = false;
    bool Killed = false;
    // Whether the active list holds this tween. A second entry would advance it twice a frame.
    bool Listed = false;

    // Endless loops give an infinite total, which `Elapsed` never reaches.
    float Total() const { return Loops == kForever ? std::numeric_limits<float>::infinity() : Delay + Seconds * Loops; }

    float Progress() const
    {
        if (Seconds <= 0)
            return Backwards ? 0 : 1;
        // The end is handled apart, because the division there would give share 0 of a round that
        // does not exist. With a delay of 1, 2 seconds and 3 loops the total is 7: at 4 the tween
        // is halfway through round 1, at 7 it is at share 1 of round 2. Two rounds back and forth
        // end at 0.
        const bool atEnd = Elapsed >= Total();
        const float rounds = std::max(Elapsed - Delay, 0.f) / Seconds;
        const int round = atEnd ? Loops - 1 : static_cast<int>(rounds);
        const float share = atEnd ? 1 : rounds - static_cast<float>(round);
        return Eased(Easing, Mode == LoopMode::BackAndForth && round % 2 == 1 ? 1 - share : share);
    }

    void Advance()
    {
        const float step = (RealTime ? Time::UnscaledDelta() : Time::Delta()) * TimeScale;
        Elapsed = std::clamp(Elapsed + (Backwards ? -step : step), 0.f, Total());
        // Going backwards ends at the delay, which is not waited out again. Going forward, nothing
        // is applied until the delay is over.
        Finished = Backwards ? Elapsed <= Delay : Elapsed >= Total();
        if (Backwards || Elapsed >= Delay)
            Apply(Progress());
        // The callback is copied so that it may set another one while it runs. It is called last,
        // so a restart from within it is not overwritten.
        if (const auto completed = Finished && !Backwards ? Completed : nullptr)
            completed();
    }
};

Tween Tween::Start(Object& target, float seconds, std::function<void(float)> apply)
{
    Tween tween;
    tween.mState = std::make_shared<State>(State{target, std::max(seconds, 0.f), std::move(apply)});
    tween.PlayForward();
    // Only the value is applied here. Completion follows with the next advance, so an `OnComplete`
    // chained to this call is still heard.
    if (seconds <= 0)
        tween.mState->Apply(1);
    return tween;
}

Tween Tween::MoveTo(Object& target, Vec3 position, float seconds)
{
    // The starting point is read now, not when a delay has passed.
    return Start(target, seconds, [&target, from = target.Position(), position](float progress) {
        target.SetPosition(glm::mix(from, position, progress));
    });
}

Tween Tween::FollowPath(Object& target, WaypointPath path, float seconds, std::optional<float> lookAhead)
{
    return Start(target, seconds, [&target, path = std::move(path), lookAhead](float progress) {
        target.SetPosition(path.PointAt(progress));
        if (!lookAhead)
            return;
        // Near the end the stretch looked along is held back to stay on the path: with a
        // look-ahead of 0.1, progress 0.95 looks from 0.9 to 1.
        const float from = std::min(progress, 1 - *lookAhead);
        if (const Vec3 heading = Math::Normalized(path.PointAt(from + *lookAhead) - path.PointAt(from));
            heading != Vec3(0))
            target.SetRotation(Math::LookRotation(heading));
    });
}

std::vector<Tween>& Tween::Active()
{
    static const Frame::Hook hook(Frame::Phase::Animation, AdvanceAll);
    static std::vector<Tween> tweens;
    return tweens;
}

void Tween::AdvanceAll()
{
    // Iterates over a copy, as callbacks may start tweens and so grow the list. `IsPlaying` is
    // asked just before each step, so a tween killed by an earlier one is skipped.
    for (const Tween& tween : std::vector(Active()))
        if (tween.IsPlaying())
            Log::Guard("a tween", tween.mState->Target.Get(), [&] { tween.mState->Advance(); });

    // Clears `Listed` on what is about to be removed, so that `Play` can add it again. Paused
    // tweens are not done and stay.
    for (const Tween& tween : Active())
        tween.mState->Listed = !tween.IsDone();
    std::erase_if(Active(), [](const Tween& tween) { return !tween.mState->Listed; });
}

void Tween::ForEachOf(const Object& target, void (Tween::*operation)() const)
{
    for (const Tween& tween : Active())
        if (tween.mState->Target == &target)
            (tween.*operation)();
}

void Tween::PauseAll(const Object& target)
{
    ForEachOf(target, &Tween::Pause);
}

void Tween::ResumeAll(const Object& target)
{
    ForEachOf(target, &Tween::Resume);
}

void Tween::KillAll(const Object& target)
{
    ForEachOf(target, &Tween::Kill);
}

template <class Field, class Value>
Tween Tween::With(Field State::* field, Value value) const
{
    if (mState)
        (*mState).*field = std::move(value);
    return *this;
}

Tween Tween::SetEase(Ease ease) const
{
    return With(&State::Easing, ease);
}

Tween Tween::SetDelay(float seconds) const
{
    return With(&State::Delay, std::max(seconds, 0.f));
}

Tween Tween::SetLoops(int count, LoopMode mode) const
{
    // A negative count means forever, and 0 becomes 1.
    return With(&State::Loops, count < 0 ? kForever : std::max(count, 1)).With(&State::Mode, mode);
}

Tween Tween::SetTimeScale(float scale) const
{
    return With(&State::TimeScale, scale);
}

Tween Tween::UseRealTime(bool realTime) const
{
    return With(&State::RealTime, realTime);
}

Tween Tween::OnComplete(std::function<void()> callback) const
{
    return With(&State::Completed, std::move(callback));
}

void Tween::Pause() const
{
    With(&State::Paused, true);
}

void Tween::Resume() const
{
    With(&State::Paused, false);
}

void Tween::Kill() const
{
    With(&State::Killed, true);
}

void Tween::PlayForward() const
{
    Play(false);
}

void Tween::PlayBackwards() const
{
    Play(true);
}

void Tween::Restart() const
{
    // `Finished` is cleared here because `Play` clears it only when the direction changes. With
    // the time back at 0, the delay runs again.
    With(&State::Elapsed, 0.f).With(&State::Finished, false).Play(false);
}

void Tween::Play(bool backwards) const
{
    if (!mState)
        return;
    // Turning round gives a finished tween somewhere to go. Playing on in the same direction
    // leaves it finished.
    if (std::exchange(mState->Backwards, backwards) != backwards)
        mState->Finished = false;
    mState->Paused = false;
    if (!std::exchange(mState->Listed, true))
        Active().push_back(*this);
}

bool Tween::IsPlaying() const
{
    return !IsDone() && !mState->Paused;
}

bool Tween::IsDone() const
{
    // `Killed` is never cleared, so not even `Restart` revives a killed tween.
    return !mState || mState->Killed || mState->Finished || !mState->Target;
}
