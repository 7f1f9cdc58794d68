/*
 * Prepares animation data for playing: it resolves the clip, fills in missing blend curves and
 * turns events timed from strikes into a sorted list timed from the clip's start. CacheDatas runs
 * these steps in order and stops early when there is no clip. Running it again shifts no event,
 * because the first run has set each cue to Start, which adds 0.
 */
#include "battle/fighters/PlayableAnimationData.h"

#include "engine/gfx/Model.h"

namespace PlayableAnimation
{
namespace
{
using Cue = PlayableAnimationEvent::Cue;

constexpr float kDefaultBlendTime = 0.1f;

std::shared_ptr<const ModelClip> FindClip(const PlayableAnimationData& data, const std::shared_ptr<Model>& model)
{
    const std::string& name = data.ClipName.empty() ? data.AnimationName : data.ClipName;
    if (data.StillLength > 0)
        return std::make_shared<ModelClip>(name, data.StillLength, data.StillLoops);
    const ModelClip* clip = model ? model->FindClip(name) : nullptr;
    // The pointer shares ownership of the whole model, so the clip inside it stays valid while the
    // data holds it.
    return clip ? std::shared_ptr<const ModelClip>(model, clip) : nullptr;
}

// A clip without strikes has one in its middle.
std::vector<float> TimesOf(Cue cue, const ModelClip& clip)
{
    const std::vector<float> strikes = clip.StrikeTimes.empty() ? std::vector{clip.Length / 2} : clip.StrikeTimes;
    switch (cue)
    {
    case Cue::FirstStrike: return {strikes.front()};
    case Cue::LastStrike: return {strikes.back()};
    case Cue::EveryStrike: return strikes;
    // Strikes at 0.4 and 0.9 give just 0.4. A single strike gives an empty list, and the event is
    // then dropped.
    case Cue::EarlierStrikes: return {strikes.begin(), strikes.end() - 1};
    default: return {0};
    }
}

// An EveryStrike event with Time 0.1, on strikes at 0.4 and 0.9, becomes two events at 0.5 and
// 1.0.
std::vector<PlayableAnimationEvent> Schedule(const std::vector<PlayableAnimationEvent>& events, const ModelClip& clip)
{
    std::vector<PlayableAnimationEvent> scheduled;
    for (const PlayableAnimationEvent& event : events)
    {
        for (const float time : TimesOf(event.At, clip))
        {
            PlayableAnimationEvent& copy = scheduled.emplace_back(event);
            copy.CleanUp();
            copy.At = Cue::Start;
            copy.Time += time;
            copy.AnimationLength = clip.Length;
        }
    }
    // Stable, so events at the same moment keep the order in which they were listed.
    std::ranges::stable_sort(scheduled, {}, &PlayableAnimationEvent::Time);
    return scheduled;
}
} // namespace

void PlayableAnimationData::Describe(Members<PlayableAnimationData>& m)
{
    m.Optional(NAMED(AnimationName)).Optional(NAMED(ClipName)).Optional(NAMED(StillLength)).Optional(NAMED(StillLoops));
    m.Optional(NAMED(InCurve)).Optional(NAMED(OutCurve)).Optional(NAMED(NextAnimationName));
    m.Optional(NAMED(CanMove)).Optional(NAMED(CanRotate)).Optional(NAMED(PushMode)).Optional(NAMED(Events));
}

void PlayableAnimationData::CacheDatas(const std::shared_ptr<Model>& model)
{
    if (!Clip)
        Clip = FindClip(*this, model);
    if (!Clip)
        return;
    if (AnimationName.empty())
        AnimationName = Clip->Name;
    NextAnimationHash = NextAnimationName.empty() ? 0 : AnimationHash(NextAnimationName);

    if (InCurve.IsEmpty())
        InCurve = Curve({{0, 0}, {kDefaultBlendTime, 1}});
    if (OutCurve.IsEmpty())
        OutCurve = Curve({{0, 1}, {kDefaultBlendTime, 0}});
    // The defaults above ensure a last key, whose time is the length of the blend.
    BlendInTime = InCurve.Keys().back().Time;
    BlendOutTime = OutCurve.Keys().back().Time;

    Events = Schedule(Events, *Clip);
    DamageCount = 0;
    for (PlayableAnimationEvent& event : Events)
    {
        if (const HitEventData* hit = event.Hit())
        {
            // Runs on the sorted events, so the numbers follow time: Damage, Skill, SkillAndDamage
            // get 1, 1, 2 and DamageCount ends at 2. A Skill event ahead of any damage gets 0.
            DamageCount += hit->InvokeType != EventInvokeType::Skill;
            event.AttackEventIndex = DamageCount;
        }
    }
}
} // namespace PlayableAnimation
