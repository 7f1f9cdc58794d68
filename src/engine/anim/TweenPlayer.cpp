/*
 * Lets templates describe tweens as components. The base class makes its tween on first play
 * through `MakeTween`, applies the shared settings and keeps it for later calls. Disabling kills
 * and discards it, so the next play builds one from the current fields.
 */
#include "engine/anim/TweenPlayer.h"

#include "engine/anim/PropertyTrack.h"

REGISTER_COMPONENT(TweenPlayer);
REGISTER_COMPONENT(TweenPath);

void TweenComponent::Describe(Members<TweenComponent>& m)
{
    m.Optional("seconds", &TweenComponent::mSeconds)
        .Optional("delay", &TweenComponent::mDelay)
        .Optional("ease", &TweenComponent::mEase)
        .Optional("loops", &TweenComponent::mLoops)
        .Optional("loopMode", &TweenComponent::mLoopMode)
        .Optional("realTime", &TweenComponent::mRealTime)
        .Optional("autoPlay", &TweenComponent::mAutoPlay)
        .Optional("onPlay", &TweenComponent::Played)
        .Optional("onComplete", &TweenComponent::Completed)
        .Action(NAMED(PlayForward))
        .Action(NAMED(PlayBackwards))
        .Action(NAMED(Restart));
}

void TweenComponent::PlayForward()
{
    Prepared().PlayForward();
    Played();
}

void TweenComponent::PlayBackwards()
{
    Prepared().PlayBackwards();
}

void TweenComponent::Restart()
{
    Prepared().Restart();
    Played();
}

void TweenComponent::Kill()
{
    // Dropping the handle alone would not stop the tween, since the active list holds another.
    if (mTween)
        mTween->Kill();
    mTween.reset();
}

void TweenComponent::OnEnable()
{
    if (mAutoPlay)
        Restart();
}

const Tween& TweenComponent::Prepared()
{
    if (!mTween)
    {
        mTween = MakeTween(mSeconds).SetEase(mEase).SetDelay(mDelay).SetLoops(mLoops, mLoopMode).UseRealTime(mRealTime);
        // The tween's state can outlive this component, so the callback holds a `Ref` and checks
        // it.
        mTween->OnComplete([self = Ref(this)] {
            if (self)
                self->Completed();
        });
    }
    return *mTween;
}

void TweenPlayer::Describe(Members<TweenPlayer>& m)
{
    m.Base<TweenComponent>()
        .Field("property", &TweenPlayer::mProperty)
        .Field("from", &TweenPlayer::mFrom)
        .Field("to", &TweenPlayer::mTo);
}

Tween TweenPlayer::MakeTween(float seconds)
{
    const PropertyTrack track(Owner(), mProperty, {{0, {mFrom}}, {1, {mTo}}}, Ease::Linear);
    // Shows the first value at once, also during a delay. This must come before `Start`, which
    // applies the end value immediately if there is no length.
    track.ApplyBetweenEnds(0);
    return Tween::Start(Owner(), seconds, [track](float progress) { track.ApplyBetweenEnds(progress); });
}

void TweenPath::Describe(Members<TweenPath>& m)
{
    m.Base<TweenComponent>().Field("waypoints", &TweenPath::Waypoints).Optional("pathType", &TweenPath::Shape);
}

Tween TweenPath::MakeTween(float seconds)
{
    // The route is built here, so later changes to the waypoints count only for the next tween.
    return Tween::FollowPath(Owner(), Route(), seconds);
}
