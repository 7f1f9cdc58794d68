#include "shell/opening/OpeningPanel.h"

#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "ui/widgets/ObjectRows.h"

REGISTER_COMPONENT(OpeningPanel);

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
