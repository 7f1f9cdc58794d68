/*
 * Moves the enabled animators on once a frame and turns their clip time into poses and timed calls
 * on the objects. A trigger only waits until the next `Advance`, which enters its clip, shows the
 * pose and then makes the calls that have come due. `Enter` clears the bound tracks and `ShowPose`
 * binds them anew, so the `mTracks` pointer also marks one stay in a state. Loops that run foreign
 * code compare it with their own copy, to stop once that code has changed the state.
 */
#include "engine/anim/Animator.h"

#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(Animator);

namespace
{
std::vector<Ref<Animator>> sEnabled;

bool Repeats(const AnimatorClip& clip)
{
    // A looping clip without length does not repeat, which keeps a zero out of the `fmod` in
    // `ShowPose`.
    return clip.Loops && clip.Length > 0;
}

// When the call with that running number is due; infinite when there is none.
float CallTime(const AnimatorClip& clip, std::size_t number)
{
    if (clip.Calls.empty() || (number >= clip.Calls.size() && !Repeats(clip)))
        return std::numeric_limits<float>::infinity();
    // The running number counts on through the rounds. With calls at 0.2 and 0.5 in a loop of
    // length 1, number 3 is the second call of the second round, due at 1.5.
    return clip.Calls[number % clip.Calls.size()].Time + static_cast<float>(number / clip.Calls.size()) * clip.Length;
}
} // namespace

void Animator::Describe(Members<Animator>& m)
{
    m.Optional("clips", &Animator::mClips).Optional("speed", &Animator::Speed).Action(NAMED(SetTrigger));
}

void Animator::OnEnable()
{
    // Being static, the hook is made once, when the first animator is enabled.
    static const Frame::Hook hook(Frame::Phase::Animation, AdvanceAll);
    sEnabled.push_back(this);
}

void Animator::OnDisable()
{
    std::erase(sEnabled, this);
    if (!Owner().IsActiveInScene())
        Reset();
}

void Animator::AdvanceAll()
{
    // The loop runs over a copy, because an animation can enable or disable animators and so
    // change `sEnabled`. One that is gone or disabled by its turn is skipped.
    for (const Ref<Animator>& animator : std::vector(sEnabled))
    {
        if (!animator || !animator->IsActiveAndEnabled())
            continue;
        const bool realTime = animator->mClips && animator->mClips->UsesRealTime;
        animator->Advance(realTime ? Time::UnscaledDelta() : Time::Delta());
    }
}

void Animator::SetClips(std::shared_ptr<ClipSet> clips)
{
    mClips = std::move(clips);
    Reset();
}

void Animator::SetTrigger(std::string trigger)
{
    mTrigger = std::move(trigger);
}

void Animator::Advance(float seconds)
{
    // A trigger the set lacks enters the null state, which ends this call below. `mShowsEnd` dates
    // from an earlier pose, so a clip's end is shown before its `Next` begins.
    if (const std::optional<std::string> trigger = std::exchange(mTrigger, std::nullopt))
        Enter(mClips ? mClips->FindTriggered(*trigger) : nullptr, 0);
    else if (mShowsEnd && !CurrentClip()->Next.empty())
        Enter(mClips->Find(CurrentClip()->Next), 0);

    // A call may replace the clip set, while `clip` points into the old one; this copy keeps it
    // alive until the end.
    const std::shared_ptr<ClipSet> keptAlive = mClips;
    const AnimatorClip* clip = CurrentClip();
    if (!clip)
        return;
    // A negative speed holds the clip still and does not run it backwards.
    mTime += std::max(seconds * Speed, 0.f);
    // Once the end pose is shown it is not written again, so other code can move the objects from
    // then on.
    if (!mShowsEnd)
        ShowPose();
    MakeCalls(*clip);
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    Enter(mClips ? mClips->Find(state) : nullptr, normalizedTime);
    ShowPose();
}

void Animator::RestartState()
{
    Enter(CurrentClip(), 0);
    ShowPose();
}

void Animator::Rebind()
{
    Reset();
    ShowPose();
}

float Animator::NormalizedTime() const
{
    if (!Owner().IsActiveInScene() || (mTrigger && mClips && mClips->FindTriggered(*mTrigger)))
        return 0;
    // A trigger still waiting here is one that the set lacks, so it counts as finished, as does a
    // clip without length.
    const AnimatorClip* clip = mTrigger ? nullptr : CurrentClip();
    return clip && clip->Length > 0 ? mTime / clip->Length : 1;
}

std::string_view Animator::State() const
{
    return CurrentClip() ? CurrentClip()->Name : std::string_view();
}

const AnimatorClip* Animator::CurrentClip() const
{
    return mEntered.value_or(mClips && !mClips->Clips.empty() ? &mClips->Clips.front() : nullptr);
}

void Animator::Reset()
{
    // `Enter` leaves a null in `mEntered`, which means a missing state; the reset after it turns
    // that into the default state.
    Enter(nullptr, 0);
    mEntered.reset();
}

void Animator::Enter(const AnimatorClip* clip, float normalizedTime)
{
    mTrigger.reset();
    mEntered = clip;
    mTracks.reset();
    mShowsEnd = false;
    mTime = clip ? clip->Length * normalizedTime : 0;
    mCallsMade = 0;
    // Calls before the starting point are skipped, but one exactly on it is still made: starting
    // at 0.5 with calls at 0.2 and 0.5 skips one.
    while (clip && CallTime(*clip, mCallsMade) < mTime)
        ++mCallsMade;
}

void Animator::ShowPose()
{
    const AnimatorClip* clip = CurrentClip();
    if (!clip)
        return;
    if (!mTracks)
        mTracks = std::make_shared<const std::vector<PropertyTrack>>(Bind(*clip));
    // This is set before the tracks are applied. Set afterwards, it could mark as ended a state
    // that a hook has just entered.
    mShowsEnd = !Repeats(*clip) && mTime >= clip->Length;

    // Activating an object runs hooks, which may change the state.
    const auto tracks = mTracks;
    const float time = Repeats(*clip) ? std::fmod(mTime, clip->Length) : mTime;
    for (const PropertyTrack& track : *tracks)
        if (tracks == mTracks)
            Log::Guard("an animation", this, [&] { track.Apply(time); });
}

Ref<Object> Animator::Target(const std::string& path) const
{
    const Ref<Object> target = path.empty() ? Ref(&Owner()) : Owner().FindDeep(path);
    if (!target)
        throw std::invalid_argument(fmt::format("the clip set {} finds no object \"{}\"", mClips->Name, path));
    return target;
}

std::vector<PropertyTrack> Animator::Bind(const AnimatorClip& clip) const
{
    std::vector<PropertyTrack> tracks;
    // An optional track is dropped silently when its object is missing. Any other fails inside its
    // own guard, so the remaining tracks are still bound.
    for (const AnimatorClip::Track& track : clip.Tracks)
        if (!track.IsOptional || Owner().FindDeep(track.Path))
            Log::Guard("an animation", this,
                       [&] { tracks.emplace_back(*Target(track.Path), track.Property, track.Keys, track.Easing); });
    return tracks;
}

void Animator::MakeCalls(const AnimatorClip& clip)
{
    const auto tracks = mTracks;
    // A long frame makes several calls in order. The loop stops as soon as one of them enters a
    // state, even the same one again.
    while (tracks && tracks == mTracks && CurrentClip() == &clip && CallTime(clip, mCallsMade) <= mTime)
    {
        // The count goes up before the call is made, so a call that throws is not repeated in the
        // next frame.
        const AnimatorClip::Call& call = clip.Calls[mCallsMade++ % clip.Calls.size()];
        Log::Guard("an animation's call", this, [&] { MakeCall(call); });
    }
}

void Animator::MakeCall(const AnimatorClip::Call& call) const
{
    // The first component that lists the action takes the call, and the others are not asked.
    for (const std::shared_ptr<Component>& component : Target(call.Path)->Components())
        if (const Method* action = component->Class().Listed().FindAction(call.Action))
        {
            const bool takesArgument = *action->Parameter != typeid(void);
            action->Call(component->Record(), takesArgument ? action->ParseArgument(call.Argument).get() : nullptr);
            return;
        }
    throw std::invalid_argument(fmt::format("the clip set {} finds no action \"{}\"", mClips->Name, call.Action));
}
