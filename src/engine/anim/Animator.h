#pragma once

#include "engine/anim/ClipSet.h"
#include "engine/anim/PropertyTrack.h"
#include "engine/scene/Object.h"

// Plays the clips of a set on its object and those below it. Disabling it pauses it; when its object is deactivated it
// goes back to the start of its default state.
class Animator : public Component
{
public:
    static void Describe(Members<Animator>& m);

    const std::shared_ptr<ClipSet>& Clips() const { return mClips; }
    // Starts over in the new set's default state.
    void SetClips(std::shared_ptr<ClipSet> clips);

    // The state with that trigger starts with the next `Advance`.
    void SetTrigger(std::string trigger);
    // Moves on and shows the pose. It runs by itself every frame; `Advance(0)` takes a trigger at once.
    void Advance(float seconds);

    // These three show the new pose at once.
    void Play(std::string_view state, float normalizedTime = 0);
    void RestartState();
    // Back to the start of the default state, looking the animated objects up anew.
    void Rebind();

    // 0 at the start of the current state and 1 or more from its end on. It is 0 while the object is inactive or a
    // trigger waits. A state that the set lacks counts as finished, so that waiting for it cannot lock the input.
    float NormalizedTime() const;
    bool IsFinished() const { return NormalizedTime() >= 1; }
    std::string_view State() const;

    float Speed = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void AdvanceAll();

    const AnimatorClip* CurrentClip() const;
    void Reset();
    void Enter(const AnimatorClip* clip, float normalizedTime);
    void ShowPose();
    Ref<Object> Target(const std::string& path) const;
    std::vector<PropertyTrack> Bind(const AnimatorClip& clip) const;
    void MakeCalls(const AnimatorClip& clip);
    void MakeCall(const AnimatorClip::Call& call) const;

    std::shared_ptr<ClipSet> mClips;
    std::optional<std::string> mTrigger;
    // Empty in the default state, and null in a missing one.
    std::optional<const AnimatorClip*> mEntered;
    std::shared_ptr<const std::vector<PropertyTrack>> mTracks;
    float mTime = 0;
    // Counts on through the rounds of a loop.
    std::size_t mCallsMade = 0;
    bool mShowsEnd = false;
};
