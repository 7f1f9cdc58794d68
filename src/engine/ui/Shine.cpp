/*
 * Counts the real time since Play and passes the place of the band to the object's Graphic, while
 * an empty mElapsed means that nothing plays.
 */
#include "engine/ui/Shine.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"

REGISTER_COMPONENT(Shine);

void Shine::Describe(Members<Shine>& m)
{
    m.Base<UiComponent>().Optional("shineOnEnable", &Shine::PlaysOnEnable).Optional("shineLoops", &Shine::Loops);
    m.Optional("shineSeconds", &Shine::Duration).Optional("shinePause", &Shine::Pause);
}

void Shine::Stop()
{
    mElapsed.reset();
    Show(0);
}

void Shine::OnEnable()
{
    if (PlaysOnEnable)
        Play();
}

void Shine::OnUpdate()
{
    if (!mElapsed)
        return;
    *mElapsed += Time::UnscaledDelta();
    if (!Loops && *mElapsed >= Duration)
        return Stop();
    // One round is a sweep and its pause: with 0.9 and 1.6 seconds, 3.0 elapsed seconds are 0.5
    // into the second round.
    Show(Math::InverseLerp(0, Duration, std::fmod(*mElapsed, Duration + Pause)));
}

void Shine::Show(float position)
{
    if (const Ref<Graphic> graphic = Get<Graphic>())
        graphic->ShinePosition = position;
}
