/*
 * Runs a story scene as a chain of routines: Open readies the battle, then CoWaitStory plays the
 * opening animation, the scene and CoEnd, which plays the closing animation and calls Close. A
 * skip cuts that chain and starts CoEnd directly. Close undoes what Open changed, namely the
 * hidden souls and HUD and the battle speed, so both ways out must end there.
 */
#include "battle/story/BattleStoryPanel.h"

#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/story/BattleStoryFormation.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "engine/anim/Animator.h"

REGISTER_COMPONENT(BattleStoryPanel);

namespace
{
constexpr std::string_view kUnskippableScene = "STORY_FM1(Clone)";

void SetBattleSpeed(float scale)
{
    BattleTimeManager::Instance()->SetDefaultTimeScale(scale);
    BattleTimeManager::Instance()->RefreshTimeScale();
}
} // namespace

void BattleStoryPanel::Describe(Members<BattleStoryPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mController_Start)).Field(NAMED(mController_End)).Field(NAMED(mAni_BG));
    m.Field(NAMED(mObj_Skip)).Action(NAMED(OnClickSkip));
}

void BattleStoryPanel::OnCreate()
{
    ResultWindow::OnCreate();
    mAni_BG->SetEnabled(false);
}

WindowResult<> BattleStoryPanel::Open(Shared<BattleGroup> battle, Ref<BattleStoryFormation> story)
{
    const WindowResult<> result = OpenWindow();
    mObj_Skip->SetActive(story->Owner().Name() != kUnskippableScene);
    mIsSkip = false;
    mBattleGroup = std::move(battle);
    mCurrentStory = std::move(story);
    // Must be read before SetBattleSpeed overwrites it. This is the default scale, so a battle
    // running at 2 goes to 1 here and back to 2 in Close.
    mTimeScale = BattleTimeManager::Instance()->TimeScale();
    SetBattleSpeed(1);
    ShowSouls(false);
    mCurrentStory->SetupBattleGroup(mBattleGroup);
    Start(CoWaitStory());
    return result;
}

void BattleStoryPanel::OnClickSkip()
{
    // Once CoEnd has begun, further clicks are ignored, so Close runs once for a scene.
    if (mIsSkip)
        return;
    mCurrentStory->OnSkip();
    // Ends CoWaitStory, which would otherwise go on to a CoEnd of its own beside the one started
    // below.
    StopAllRoutines();
    Start(CoEnd());
}

void BattleStoryPanel::Close()
{
    ShowSouls(true);
    mCurrentStory->RemoveDatas();
    SetBattleSpeed(mTimeScale);
    CloseWindow();
}

void BattleStoryPanel::ShowSouls(bool shown) const
{
    for (const Ref<SoulController>& soul : mBattleGroup->GetGroup(true).SoulControllers)
        soul->Owner().SetActive(shown);
    BattleHudCanvas::Instance()->HideHudUI(!shown);
}

Routine BattleStoryPanel::CoBGAni(std::shared_ptr<ClipSet> clips)
{
    mAni_BG->SetClips(std::move(clips));
    mAni_BG->SetEnabled(true);
    mAni_BG->Rebind();
    co_await Until([this] { return mAni_BG->IsFinished(); });
    mAni_BG->SetEnabled(false);
}

Routine BattleStoryPanel::CoWaitStory()
{
    co_await CoBGAni(mController_Start);
    mCurrentStory->Open(*this);
    co_await mCurrentStory->RunStory();
    co_await CoEnd();
}

Routine BattleStoryPanel::CoEnd()
{
    mIsSkip = true;
    co_await CoBGAni(mController_End);
    // Steps that run alongside the last one must not open anything over the battle.
    mCurrentStory->OnSkip();
    Close();
}
