/*
 * Plays one animation layer: it advances a clock, fires the events the current clip has reached
 * and shares the weight between that clip and those being left. UpdateTime drives each step,
 * moving the clock and then handling events, the clip's end and the weights, in that order. A play
 * is mostly a start time on the clock, while weights and times sit in one mixer input per
 * animation. Receivers may change the clip in the middle of a step, which a change counter
 * reveals.
 */
#include "battle/fighters/BlendLayerPlayable.h"

#include "engine/gfx/ModelAnimator.h"

namespace PlayableAnimation
{
namespace
{
// The share of the time lost in a hit stop that is made up in a second.
constexpr float kCatchUpRate = 5;

const Curve& NullAnimationBlend()
{
    static const Curve blend({{0, 0}, {0.1f, 1}});
    return blend;
}
} // namespace

void BlendLayerPlayable::Initialize(std::span<PlayableAnimationData> datas, int layerIndex,
                                    IPlayableAnimationEventReceiver* receiver, int initialHash)
{
    // The counter outlives the reset and moves on, so an event loop whose receiver sets the layer
    // up again still sees a change and stops.
    const uint32_t clipChanges = mClipChanges;
    *this = {};
    mClipChanges = clipChanges + 1;
    mAnimDatas = datas;
    mLayerIndex = layerIndex;
    mEventReceiver = receiver;
    mMixer.resize(datas.size());
    for (size_t index = 0; index < datas.size(); ++index)
    {
        // Animations without a clip stay out of the map, so the other methods can read the clip of
        // a found index without a test.
        if (datas[index].Clip)
            mAnimHashToIndexDic[AnimationHash(datas[index].AnimationName)] = static_cast<int>(index);
    }

    mCurrentPlayData.ClipIndex = IndexOf(initialHash);
    if (IsPlaying())
        mWeight = mMixer[mCurrentPlayData.ClipIndex].Weight = 1;
}

int BlendLayerPlayable::IndexOf(int hash) const
{
    const auto found = mAnimHashToIndexDic.find(hash);
    return found == mAnimHashToIndexDic.end() ? kNoClip : found->second;
}

void BlendLayerPlayable::MakeCurrent(const ClipPlayData& play)
{
    mCurrentPlayData = play;
    mNextEventIndex = 0;
    ++mClipChanges;
    // SetInput measures travel from the input's last time; without this, the jump to the new start
    // could count as movement.
    if (IsPlaying())
        mMixer[play.ClipIndex].Time = PlayingTime(play);
}

void BlendLayerPlayable::CrossFade(int hash, float speed, float startTime, bool clamped)
{
    const int index = IndexOf(hash);
    if (index == kNoClip)
        return FadeToNothing();

    const bool wasPlaying = IsPlaying();
    // Two plays of one clip would write the same input, so the older one goes. Its weight stays,
    // and the new blend rises from there.
    std::erase_if(mFadeOutClips, [&](const ClipPlayData& fading) { return fading.ClipIndex == index; });
    if (wasPlaying && mCurrentPlayData.ClipIndex != index)
        mFadeOutClips.push_back(mCurrentPlayData);
    // With the clock at 10, a startTime of 0.5 and speed 1, StartTime is 9.5: the clip's time is
    // 0.5 and its fade-in curve is read from 0.
    MakeCurrent({mTime - startTime, startTime, index, clamped, speed});

    mNextPlayDataList.clear();
    if (Current().NextAnimationHash != 0)
        QueueAnimation(Current().NextAnimationHash, speed);
    if (wasPlaying && IsDefaultLayer() && mEventReceiver)
        mEventReceiver->OnDefaultAnimationStart();
}

void BlendLayerPlayable::FadeToNothing()
{
    mNextPlayDataList.clear();
    // A fade already under way keeps its start time, and the receiver is not told twice.
    if (!IsPlaying())
        return;
    mFadeOutClips.push_back(mCurrentPlayData);
    MakeCurrent({.StartTime = mTime});
    if (IsDefaultLayer() && mEventReceiver)
        mEventReceiver->OnDefaultAnimationEnd();
}

void BlendLayerPlayable::QueueAnimation(int hash, float speed, bool clamped)
{
    // This start time is provisional; EndCurrentClip sets the real one when the clip's turn comes.
    if (const int index = IndexOf(hash); index != kNoClip)
        mNextPlayDataList.push_back({mTime, 0, index, clamped, speed});
}

void BlendLayerPlayable::DiscardBlend()
{
    if (!IsPlaying())
        return DropFadingClips(0);
    mMixer[mCurrentPlayData.ClipIndex].Weight = 1;
    UpdateAnimation();
}

void BlendLayerPlayable::UpdateTime(float step)
{
    if (mFriction > 0)
    {
        // The step that uses up the friction is withheld whole: with 0.1 left and steps of 0.04,
        // three steps are held back and the delay grows by 0.12.
        mFriction -= step;
        mDelayedTime += std::exchange(step, 0);
    }
    else if (mDelayedTime > 0)
    {
        // With 0.12 delayed, a step of 0.04 regains 0.12 * 0.2 = 0.024 and moves the clock by
        // 0.064. The cap at 1 keeps a long step from regaining more than was lost.
        const float catchUp = mDelayedTime * std::min(1.f, step * kCatchUpRate);
        mDelayedTime -= catchUp;
        step += catchUp;
    }
    mTime += step;
    mTravel = 0;
    if (step != 0)
        UpdateAnimation();
}

void BlendLayerPlayable::UpdateAnimation()
{
    if (!IsPlaying())
    {
        const float faded = NullAnimationBlend().Evaluate(mTime - mCurrentPlayData.StartTime);
        return faded >= 1 ? DropFadingClips(0) : BlendFadingClips(0, 1 - faded);
    }

    const float time = PlayingTime(mCurrentPlayData);
    // Events come before the end test, so a step that overshoots the clip still fires its last
    // ones.
    if (!ProcessAnimationEvents(time))
        return;
    const PlayableAnimationData& data = Current();
    if (!mCurrentPlayData.Clamped && !data.Clip->Loops && time > data.Clip->Length)
        return EndCurrentClip();

    const float weight = EvaluateBlending(mCurrentPlayData);
    SetInput(mCurrentPlayData, weight);
    if (time <= data.BlendInTime + mCurrentPlayData.FadeInDelta && weight < 1)
        BlendFadingClips(weight, 1 - weight);
    else
        DropFadingClips(weight);
}

// False when an event has led to another clip, as when a reflected blow kills the attacker.
bool BlendLayerPlayable::ProcessAnimationEvents(float time)
{
    const PlayableAnimationData& data = Current();
    const size_t count = data.Events.size();
    const uint32_t clipChanges = mClipChanges;
    // A looping clip of length 0 would have every loop due at once and never leave the while, so
    // its events fire once.
    const bool repeats = data.Clip->Loops && data.Clip->Length > 0;
    while (count > 0 && (repeats || mNextEventIndex < count))
    {
        // With two events and a length of 1.5, a running index of 5 means event 1 in loop 2, due 3
        // seconds after its own time.
        const size_t index = mNextEventIndex % count;
        const size_t loop = mNextEventIndex / count;
        if (time < data.Events[index].Time + data.Clip->Length * static_cast<float>(loop))
            break;
        // Counted before the call, because a receiver that changes the clip resets the index, and
        // the new clip must not lose its first event.
        ++mNextEventIndex;
        if (mEventReceiver)
            mEventReceiver->OnAnimationEvent(
                data.Events[index], {IsDefaultLayer(), CurrentClipIndex(), static_cast<int>(index), data.DamageCount});
        if (mClipChanges != clipChanges)
            return false;
    }
    return true;
}

void BlendLayerPlayable::EndCurrentClip()
{
    if (mNextPlayDataList.empty())
    {
        mMixer[mCurrentPlayData.ClipIndex].Weight = 0;
        MakeCurrent({});
        DropFadingClips(0);
        if (IsDefaultLayer() && mEventReceiver)
            mEventReceiver->OnDefaultAnimationEnd();
        return;
    }

    ClipPlayData next = mNextPlayDataList.front();
    mNextPlayDataList.erase(mNextPlayDataList.begin());
    next.StartTime = mTime;
    // A clip that follows itself has one input, which must not be faded out under it.
    if (next.ClipIndex == mCurrentPlayData.ClipIndex)
        return MakeCurrent(next);
    mFadeOutClips.push_back(mCurrentPlayData);
    // Clamping keeps the old clip out of its blend-out, so it can fill the room until the next
    // clip has risen.
    mFadeOutClips.back().Clamped = true;
    MakeCurrent(next);
    BlendFadingClips(0, 1);
}

// Weights only rise while a clip blends in, and only fall while it blends out.
float BlendLayerPlayable::EvaluateBlending(const ClipPlayData& play) const
{
    const PlayableAnimationData& data = mAnimDatas[play.ClipIndex];
    const float weight = mMixer[play.ClipIndex].Weight;
    const float time = PlayingTime(play);
    const float outStart = data.Clip->Length - data.BlendOutTime;
    // A queued clip suppresses the blend-out, as the handover blends the two instead.
    const bool fadesOut = !play.Clamped && !data.Clip->Loops && mNextPlayDataList.empty();
    if (fadesOut && time > outStart)
        return std::min(weight, data.OutCurve.Evaluate(time - outStart));
    if (time < data.BlendInTime + play.FadeInDelta)
        return std::max(weight, data.InCurve.Evaluate(time - play.FadeInDelta));
    return 1;
}

void BlendLayerPlayable::SetInput(const ClipPlayData& play, float weight)
{
    MixerInput& input = mMixer[play.ClipIndex];
    const ModelClip& clip = *mAnimDatas[play.ClipIndex].Clip;
    const float time = PlayingTime(play);
    // A clip that went back in time adds no travel. At weight 0.5, a root that moved from 1.0 to
    // 1.2 adds 0.1.
    if (!clip.Travel.Times.empty() && time > input.Time)
        mTravel += weight * (clip.RootMotion(time).z - clip.RootMotion(input.Time).z);
    input = {weight, time};
}

// The latest clips to be left share what `room` the current one leaves.
void BlendLayerPlayable::BlendFadingClips(float weight, float room)
{
    for (size_t index = mFadeOutClips.size(); index-- > 0;)
    {
        const ClipPlayData& fading = mFadeOutClips[index];
        const float wanted = room < 0 ? 0 : EvaluateBlending(fading);
        const float given = std::max(0.f, std::min(wanted, room));
        SetInput(fading, given);
        weight += given;
        // Taking off the wanted weight, not the given one, shuts out older clips: with room 0.7
        // and a newest clip wanting 1, it gets 0.7 and the rest get 0.
        room -= wanted;
    }
    mWeight = weight;
}

void BlendLayerPlayable::DropFadingClips(float weight)
{
    for (const ClipPlayData& fading : mFadeOutClips)
    {
        // A queued clip can become current while an earlier play of it is still fading; its input
        // must keep its weight.
        if (fading.ClipIndex != mCurrentPlayData.ClipIndex)
            mMixer[fading.ClipIndex].Weight = 0;
    }
    mFadeOutClips.clear();
    mWeight = weight;
}

void BlendLayerPlayable::Show(ModelAnimator& output) const
{
    // All layers share this buffer to reuse its memory, so two threads must not run Show at once.
    static std::vector<ModelAnimator::Sample> samples;
    samples.clear();
    for (size_t index = 0; index < mMixer.size(); ++index)
    {
        if (mMixer[index].Weight > 0)
            samples.push_back({mAnimDatas[index].Clip.get(), mMixer[index].Time, mMixer[index].Weight});
    }
    output.SetLayer(mLayerIndex, mWeight, samples);
}
} // namespace PlayableAnimation
