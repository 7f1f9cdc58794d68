#pragma once

#include "battle/fighters/PlayableAnimationData.h"

#include <span>

class ModelAnimator;

namespace PlayableAnimation
{
// One layer of a model's animation: it cross-fades between clips, queues them and fires their events.
class BlendLayerPlayable
{
public:
    // The animations must have been prepared, and they and the receiver must outlive the layer.
    void Initialize(std::span<PlayableAnimationData> datas, int layerIndex, IPlayableAnimationEventReceiver* receiver,
                    int initialHash);

    // An animation that the layer lacks fades it to nothing. A clamped clip holds its last frame.
    void CrossFade(int hash, float speed = 1, float startTime = 0, bool clamped = false);
    void QueueAnimation(int hash, float speed = 1, bool clamped = false);
    // Ends a cross-fade at once.
    void DiscardBlend();
    void ResetAnimation() { mCurrentPlayData.StartTime = mTime; }
    // Freezes the layer for that long; it makes the time up afterwards.
    void SetFrictionTime(float seconds) { mFriction = seconds; }
    void UpdateTime(float step);

    bool IsPlaying() const { return mCurrentPlayData.ClipIndex != kNoClip; }
    bool IsPlaying(int hash) const { return IsPlaying() && IndexOf(hash) == mCurrentPlayData.ClipIndex; }
    bool IsPlaying(std::string_view name) const { return IsPlaying(AnimationHash(name)); }
    bool HasAnimation(int hash) const { return IndexOf(hash) != kNoClip; }
    int CurrentClipIndex() const { return mCurrentPlayData.ClipIndex; }

    bool CanMove() const { return !IsPlaying() || Current().CanMove; }
    bool CanRotate() const { return !IsPlaying() || Current().CanRotate; }
    ActorPushMode PushMode() const { return IsPlaying() ? Current().PushMode : ActorPushMode::Default; }

    // How much it covers the layer below.
    float Weight() const { return mWeight; }
    // How far forward its clips carried the model in the last step.
    float Travel() const { return mTravel; }
    // Hands over its clips, times and weights; the pose is worked out only if it is drawn.
    void Show(ModelAnimator& output) const;

private:
    static constexpr int kNoClip = -1;

    struct ClipPlayData
    {
        // The layer's time at which the clip's time is 0.
        float StartTime = 0;
        // The clip's time at which it begins to blend in.
        float FadeInDelta = 0;
        int ClipIndex = kNoClip;
        bool Clamped = false;
        float Speed = 1;
    };

    struct MixerInput
    {
        float Weight = 0;
        float Time = 0;
    };

    const PlayableAnimationData& Current() const { return mAnimDatas[mCurrentPlayData.ClipIndex]; }
    int IndexOf(int hash) const;
    bool IsDefaultLayer() const { return mLayerIndex > 0; }
    float PlayingTime(const ClipPlayData& play) const { return (mTime - play.StartTime) * play.Speed; }

    void MakeCurrent(const ClipPlayData& play);
    void FadeToNothing();
    void UpdateAnimation();
    bool ProcessAnimationEvents(float time);
    void EndCurrentClip();
    float EvaluateBlending(const ClipPlayData& play) const;
    void SetInput(const ClipPlayData& play, float weight);
    void BlendFadingClips(float weight, float room);
    void DropFadingClips(float weight);

    IPlayableAnimationEventReceiver* mEventReceiver = nullptr;
    int mLayerIndex = 0;
    std::span<PlayableAnimationData> mAnimDatas;
    std::unordered_map<int, int> mAnimHashToIndexDic;
    std::vector<MixerInput> mMixer;
    std::vector<ClipPlayData> mFadeOutClips;
    ClipPlayData mCurrentPlayData;
    std::vector<ClipPlayData> mNextPlayDataList;
    float mTime = 0;
    float mFriction = 0;
    float mDelayedTime = 0;
    float mWeight = 0;
    float mTravel = 0;
    // It grows across the loops of a clip.
    size_t mNextEventIndex = 0;
    // Tells when an event's receiver has changed the clip.
    uint32_t mClipChanges = 0;
};
} // namespace PlayableAnimation
