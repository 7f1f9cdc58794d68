/*
 * Collects notices in one queue and lets a single endless routine show them from the front.
 * Completions, account levels and stored items arrive through the subscriptions made in OnCreate,
 * other notices through direct calls; all are queued with their text and colour already settled.
 * The routine asks whether a banner may show, drives the label, icons and animator, and puts the
 * message back if a result window interrupts it.
 */
#include "ui/overlays/GlobalSlidingCanvas.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(GlobalSlidingCanvas);

namespace
{
constexpr float kPauseSeconds = 0.5f;
constexpr float kWatchSeconds = 0.1f;

// Without a subscriber the answer stays false, so a popup or screen that is not there holds
// nothing back.
bool Poll(const Event<bool&>& question)
{
    bool answer = false;
    question(answer);
    return answer;
}

// No window manager or no window on top counts as no result, so banners go ahead.
bool IsResultShown()
{
    const Ref<WindowManager> windows = WindowManager::Instance();
    const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
    return upmost && upmost->HoldsBanners && upmost->IsCanvasActive();
}
} // namespace

void GlobalSlidingCanvas::Describe(Members<GlobalSlidingCanvas>& m)
{
    m.Field(NAMED(AchievementTextColor)).Field(NAMED(QuestTextColor)).Optional(NAMED(mDisplayTime));
    m.Field(NAMED(mText)).Field(NAMED(mMessageObj)).Field(NAMED(mAnimator));
    m.Field(NAMED(mQuestIconObj)).Field(NAMED(mAchievementIconObj));
}

void GlobalSlidingCanvas::OnCreate()
{
    sInstance = this;
    mMessageObj->SetActive(false);
    Start(CoShowMessages());

    ResponseUtility::Completions& completions = ResponseUtility::Completions::Instance();
    completions.Quest.Subscribe(this, [this](int id, const QuestData&) { QueueQuestAnimation(id); });
    completions.Achievement.Subscribe(this, [this](int id, const AchievementData&) { QueueAchievementAnimation(id); });
    completions.EventMission.Subscribe(this,
                                       [this](int id, const EventMissionData&) { QueueEventMissionAnimation(id); });
    Merges::AccountLevelRose().Subscribe(this, &GlobalSlidingCanvas::CheckPlayGuideLevelup);
    // Both checks run each time items are stored; the limit in HintDaily keeps that from repeating
    // the same hints.
    UserData::ItemStored().Subscribe(this, [this] {
        CheckPlayGuideItem();
        CheckPlayGuideSoul();
    });
}

void GlobalSlidingCanvas::QueueChatMessage(std::string text, Color color)
{
    // System matches neither icon test in Show, so chat appears without an icon.
    mMessageQueue.push_back({MessageType::System, std::move(text), color});
}

void GlobalSlidingCanvas::QueueQuestAnimation(int questID)
{
    QueueCompletion(MessageType::Quest, StringConstants::MSG_COMPLETED_QUEST, DataManager::Quests()[questID]->iName,
                    QuestTextColor);
}

void GlobalSlidingCanvas::QueueAchievementAnimation(int achievementID)
{
    QueueCompletion(MessageType::Achievement, StringConstants::MSG_COMPLETED_ACHIEVEMENT,
                    DataManager::Achievements()[achievementID]->NameIndex, AchievementTextColor);
}

void GlobalSlidingCanvas::QueueEventMissionAnimation(int eventMissionID)
{
    QueueCompletion(MessageType::Achievement, StringConstants::MSG_COMPLETED_ACHIEVEMENT,
                    DataManager::EventMissions()[eventMissionID]->title, AchievementTextColor);
}

void GlobalSlidingCanvas::QueueCompletion(MessageType type, int textId, int nameId, Color color)
{
    // The name is itself a string id: its text is looked up first and then fills the Name
    // placeholder of the outer text.
    mMessageQueue.push_back(
        {type, StringTable::GetFormatString(textId, {{"Name", StringTable::GetString(nameId)}}), color});
}

void GlobalSlidingCanvas::QueuePlayGuideMessage(std::string text)
{
    mMessageQueue.push_back({MessageType::Achievement, std::move(text), AchievementTextColor});
}

Routine GlobalSlidingCanvas::CoShowMessages()
{
    // The display time is read once, when the routine begins, so a later change to mDisplayTime
    // has no effect on it.
    for (const float displayTime = mDisplayTime;;)
    {
        // An empty queue polls nobody. A message that may not show yet stays queued, and the test
        // runs again after the pause.
        if (!mMessageQueue.empty() && !(Poll(StoryPolled) && Poll(LoadingPolled)) && !IsResultShown())
        {
            // A copy, because pop_front destroys the element, and the message is needed again if
            // the banner is interrupted.
            const Message message = mMessageQueue.front();
            mMessageQueue.pop_front();
            Show(message);
            // A result or growth window that opens while the banner slides takes its place at once, and the banner
            // comes again once it has closed.
            for (float shown = 0; shown < displayTime; shown += kWatchSeconds)
            {
                if (IsResultShown())
                {
                    mAnimator->SetEnabled(false);
                    mMessageObj->SetActive(false);
                    // At the front it returns before those queued behind it, and then for its full
                    // display time.
                    mMessageQueue.push_front(message);
                    break;
                }
                // The last wait is cut to what remains: a display time of 0.25 waits 0.1, 0.1 and
                // about 0.05.
                co_await Seconds(std::min(kWatchSeconds, displayTime - shown));
            }
        }
        // With an empty queue this is the only wait in the loop; without it the routine would
        // never yield.
        co_await RealSeconds(kPauseSeconds);
    }
}

void GlobalSlidingCanvas::Show(const Message& message)
{
    mQuestIconObj->SetActive(message.Type == MessageType::Quest);
    mAchievementIconObj->SetActive(message.Type == MessageType::Achievement);
    mText->SetText(message.Text);
    mText->SetColor(message.TextColor);
    mAnimator->SetEnabled(true);
    mAnimator->SetTrigger("Show");
    mAnimator->Advance(0);
}
