/*
 * Installs a presenter on the desktop kit during static initialisation, so that a request for a
 * video opens a countdown window built from a template. Play keeps the callback and starts the
 * count. Running out and closing early both end in Finish, which stops the count, answers the
 * callback and destroys the object.
 */
#include "shell/ads/RewardedVideoScreen.h"

#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"

REGISTER_COMPONENT(RewardedVideoScreen);

namespace
{
constexpr int kTextCountdown = 1160060;

// Each video is a screen of its own, gone once it has answered.
const bool kPresents = [] {
    DesktopRewardedVideoKit::Presenter = [](float seconds, std::function<void(bool)> done) {
        const Ref<Object> screen = ShellOpeners::HasHub()
                                       ? UtilManager::AssetLoadTemplate(BundleNames::TemplateUI, "RewardedVideoScreen",
                                                                        ShellOpeners::ScreensParent())
                                       : nullptr;
        // With no hub or no template the video counts as not watched, so the caller still hears an
        // answer.
        if (!screen)
            return done(false);
        screen->Get<RewardedVideoScreen>()->Play(seconds, std::move(done));
    };
    return true;
}();
} // namespace

void RewardedVideoScreen::Describe(Members<RewardedVideoScreen>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Countdown)).Action(NAMED(OnClickClose));
}

void RewardedVideoScreen::Play(float seconds, std::function<void(bool)> done)
{
    mDone = std::move(done);
    OpenWindow();
    Start(CoCount(seconds));
}

void RewardedVideoScreen::Finish(bool watched)
{
    StopAllRoutines();
    CloseWindow(watched);
    // The exchange empties mDone before the call, so a second Finish finds nothing to call.
    if (const auto done = std::exchange(mDone, nullptr))
        done(watched);
    Owner().Destroy();
}

Routine RewardedVideoScreen::CoCount(float seconds)
{
    for (float left = seconds; left > 0; left -= 1)
    {
        mText_Countdown->SetText(
            StringTable::GetFormatString(kTextCountdown, {{"SECONDS", static_cast<int>(std::ceil(left))}}));
        // The last wait may be shorter: 2.5 seconds show 3, 2 and 1, with waits of 1, 1 and 0.5.
        co_await RealSeconds(std::min(1.f, left));
    }
    Finish(true);
}
