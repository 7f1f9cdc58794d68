#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"

// The common part of the tweens that templates describe.
class TweenComponent : public Component
{
public:
    static void Describe(Members<TweenComponent>& m);

    void PlayForward();
    void PlayBackwards();
    void Restart();
    // Stops and discards the tween; playing again makes a new one.
    void Kill();

    // Raised by `PlayForward` and `Restart`.
    Event<> Played;
    Event<> Completed;

protected:
    virtual Tween MakeTween(float seconds) = 0;

    void OnEnable() override;
    void OnDisable() override { Kill(); }

private:
    const Tween& Prepared();

    float mSeconds = 1;
    float mDelay = 0;
    Ease mEase = Ease::Linear;
    int mLoops = 1;
    LoopMode mLoopMode = LoopMode::Restart;
    bool mRealTime = false;
    bool mAutoPlay = false;
    std::optional<Tween> mTween;
};

// Tweens one property of its object, named as in a clip's track, between two values.
class TweenPlayer : public TweenComponent
{
public:
    static void Describe(Members<TweenPlayer>& m);

protected:
    Tween MakeTween(float seconds) override;

private:
    std::string mProperty;
    std::string mFrom;
    std::string mTo;
};

// Waypoints in the world. Others can follow them, and playing it moves its own object along them.
class TweenPath : public TweenComponent
{
public:
    static void Describe(Members<TweenPath>& m);

    WaypointPath Route() const { return WaypointPath(Waypoints, Shape); }

    std::vector<Vec3> Waypoints;
    PathType Shape = PathType::Straight;

protected:
    Tween MakeTween(float seconds) override;
};
