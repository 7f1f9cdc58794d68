#pragma once

#include "engine/runtime/Ref.h"
#include "ui/window/WindowResult.h"

#include <cstdint>

class ChattingPopup;
class DailyAttendRewardPopup;
class EventPopup;
class MailBoxPopup;
class MainDispatchDevelopPanel;
class MainDispatchPanel;
class MainFriendPanel;
class QuestPanel;
class SpecialConnectRewardPopup;

// How other screens open the social windows. The getters hand the hub's screens to this folder and to the lessons.
namespace SocialOpeners
{
Ref<::MainFriendPanel> FriendPanel();
Ref<::MailBoxPopup> MailBoxPopup();
Ref<::ChattingPopup> ChattingPopup();
Ref<::QuestPanel> QuestPanel();
Ref<::MainDispatchPanel> MainDispatchPanel();
Ref<::MainDispatchDevelopPanel> MainDispatchDevelopPanel();
Ref<::DailyAttendRewardPopup> DailyRewardPopup();
Ref<::SpecialConnectRewardPopup> SpecialAccessPopup();
Ref<::EventPopup> EventPopup();

WindowResult<> OpenChat(int tab = 0);
// The chat's clan channel, joined after founding or joining a clan and left with it.
void JoinClanChat(uint64_t clanId);
void LeaveClanChat();
WindowResult<> OpenMailBox();
// The mission board's achievements, on the sub tab of an achievement category; -1 keeps the last sub tab.
WindowResult<> OpenQuestOnCategory(int category);
// The event window on a tab; an index out of range shows the nearest tab.
WindowResult<> OpenEvent(int tabIndex);
WindowResult<> OpenDailyReward(bool withSkipButton);
WindowResult<> OpenSpecialAccess(bool withSkipToggle);
} // namespace SocialOpeners
