#include "shell/opening/OpeningPanel.h"

#include "battle/story/StoryScreens.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "ui/parts/ObjectRows.h"

REGISTER_COMPONENT(OpeningPanel);

namespace
{
Routine CoPlayOpening(Ref<Object> parent)
{
    const auto stored = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Opening, "OpeningPanel");
    if (!stored)
        throw std::runtime_error("The opening's bundle has no OpeningPanel");
    const Ref<Object> opening = stored->Instantiate(std::move(parent));
    co_await opening->Get<OpeningPanel>()->Open(true);
    opening->Destroy();
}

const bool kRegistered = StoryScreens::OpeningOpener.Fill(&CoPlayOpening);
} // namespace

void OpeningPanel::Describe(Members<OpeningPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mAnimator)).Field(NAMED(mText)).Field(NAMED(SkipButtonObject));
    m.Optional(NAMED(DownloadingInfo)).Action(NAMED(OnSkipButton)).Action(NAMED(SetString)).Action(NAMED(SetSound));
}

WindowResult<> OpeningPanel::Open(bool canSkip)
{
    if (!canSkip)
        SkipButtonObject->SetActive(false);
    InterfaceUtility::SetActive({DownloadingInfo}, false);
    mLastClip = SoundManager::Instance()->LastBGClip();

    WindowResult<> result = OpenWindow();
    mAnimator->Owner().SetActive(true);
    mAnimator->RestartState();
    mWait = Start(CoCloseWhenPlayed());
    return result;
}

Routine OpeningPanel::CoCloseWhenPlayed()
{
    co_await Until([this] { return mAnimator->IsFinished(); });
    Close();
}

void OpeningPanel::Close()
{
    mWait.Stop();
    mAnimator->Owner().SetActive(false);
    SoundManager::Instance()->PlayBgSound(mLastClip);
    CloseWindow();
}

void OpeningPanel::SetString(int id)
{
    mText->SetTextId(id);
}

void OpeningPanel::SetSound(std::shared_ptr<SoundClip> clip)
{
    SoundManager::Instance()->PlayBgSound(std::move(clip));
}

void OpeningPanel::SetDownloadingInfo(float progress)
{
    if (DownloadingInfo)
    {
        DownloadingInfo->SetActive(true);
        const Ref<Label> line = DownloadingInfo->GetInChildren<Label>();
        if (!line)
            return;
        if (progress < 1)
            return line->SetText(Format("Downloading {0:P1}", progress));
        line->SetText("Downloading Completed");
    }
    SkipButtonObject->SetActive(true);
}
