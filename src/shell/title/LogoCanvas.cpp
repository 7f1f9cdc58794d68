/*
 * Plays a logo animation, waits for the game to be initialized and changes to the title scene
 * under a transition.
 */
#include "shell/title/LogoCanvas.h"

#include "core/app/GameInstance.h"
#include "core/app/InputUtility.h"
#include "engine/anim/Animator.h"
#include "ui/overlays/ScreenTransitionManager.h"

REGISTER_COMPONENT(LogoCanvas);

namespace
{
constexpr float kSkippableFrom = 0.2f;
constexpr float kTransitionSeconds = 1;
} // namespace

void LogoCanvas::Describe(Members<LogoCanvas>& m)
{
    m.Optional(NAMED(mGooglePlayCI)).Field(NAMED(mBrenmorCI));
}

void LogoCanvas::OnCreate()
{
    if (mGooglePlayCI)
        mGooglePlayCI->SetActive(false);
    mBrenmorCI->SetActive(false);
}

Routine LogoCanvas::CoShowLogo()
{
    mBrenmorCI->SetActive(true);
    const Ref<Animator> animator = mBrenmorCI->Get<Animator>();
    // A key counts once more than a fifth of the animation has played; an earlier press is ignored
    // and must be repeated.
    while (!animator->IsFinished() && !(animator->NormalizedTime() > kSkippableFrom && InputUtility::AnyKeyDown()))
        co_await NextFrame();
    co_await Until(GameInstance::IsInitialized);

    // The transition gets a frame's start before the logo is hidden.
    ScreenTransitionManager::Instance()->ShowTransitionEffect(kTransitionSeconds);
    co_await NextFrame();
    mBrenmorCI->SetActive(false);
    GameInstance::Get()->ChangeScene("TitleScene");
}
