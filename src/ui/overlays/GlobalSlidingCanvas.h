#pragma once

#include "engine/scene/Object.h"

#include <deque>

class Animator;
class Label;

// The banner that slides short notices over every screen, one after another: completed missions, system chat, and
// hints at what is worth doing now.
class GlobalSlidingCanvas : public Component
{
public:
    enum class MessageType
    {
        None,
        Quest,
        Achievement,
        System
    };

    struct Message
    {
        MessageType Type = MessageType::None;
        std::string Text;
        Color TextColor;
    };

    static void Describe(Members<GlobalSlidingCanvas>& m);
    static Ref<GlobalSlidingCanvas> Instance() { return sInstance; }

    // Asked before each banner, which waits while both say true. The story popup and the loading screen subscribe.
    static inline Event<bool&> StoryPolled;
    static inline Event<bool&> LoadingPolled;

    void QueueChatMessage(std::string text, Color color);
    void QueueQuestAnimation(int questID);
    void QueueAchievementAnimation(int achievementID);
    void QueueEventMissionAnimation(int eventMissionID);
    void QueuePlayGuideMessage(std::string text);

    // The hints are defined in PlayGuideHints.cpp. These show whenever they apply.
    void CheckPlayGuideLevelup(int accountLevel);
    void PlayGuideClearChapterT2();
    void PlayGuideClearChapterT3();
    void PlayGuideClearChapterT4(std::string_view category);

    // Each of these shows once a day at most.
    void CheckPlayGuideItem();
    void CheckPlayGuidePossibleMakeT3Weapon();
    void CheckPlayGuidePossibleMakeT3Armor();
    void CheckPlayGuidePossibleMakeT3Acc();
    void CheckPlayGuidePossibleMakeT3AccEarring();
    void CheckPlayGuidePossibleMakeT3AccRing();
    void CheckPlayGuidePossibleMakeT3AccNecklace();
    void CheckPlayGuideSoul();
    void PlayGuideSoulUpgrade();
    void PlayGuideSoulSkillLevelup();
    void PlayGuideSoulLevelup();
    void PlayGuideEnchantWeapon();
    void PlayGuideEnchantArmor();
    void PlayGuideEnchantAcc();
    void PlayGuideColosseumPointFulled();

private:
    void OnCreate() override;
    void QueueCompletion(MessageType type, int textId, int nameId, Color color);
    void HintDaily(std::string_view key, int textId, const std::function<bool()>& applies);
    Routine CoShowMessages();
    void Show(const Message& message);

    static inline Ref<GlobalSlidingCanvas> sInstance;

    Color AchievementTextColor;
    Color QuestTextColor;
    float mDisplayTime = 2.5f;
    Ref<Label> mText;
    Ref<Object> mMessageObj;
    Ref<Object> mQuestIconObj;
    Ref<Object> mAchievementIconObj;
    Ref<Animator> mAnimator;
    std::deque<Message> mMessageQueue;
};
