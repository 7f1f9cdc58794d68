/*
 * Connects the social screens to the rest of the game in two layers. The hub's getters look a
 * screen up by bundle and object name through LoadedScreen, and the SocialOpeners getters reach
 * the same screens through MainWindowLinker::Current, so a caller needs no hub of its own. The
 * Open functions call the screen's own open method and pass its WindowResult back. Destinations at
 * namespace scope tie four panel types to the code that opens their screens. The clan chat
 * functions bypass the hub and go to the ChattingHandler.
 */
#include "social/SocialOpeners.h"

#include "core/assets/BundleNames.h"
#include "core/data/GameTables.h"
#include "shell/MainWindowLinker.h"
#include "social/chat/ChattingPopup.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "social/events/DailyAttendRewardPopup.h"
#include "social/events/EventPopup.h"
#include "social/events/SpecialConnectRewardPopup.h"
#include "social/friends/MainFriendPanel.h"
#include "social/mail/MailBoxPopup.h"
#include "social/missions/QuestPanel.h"

using Enumerations::MainPanelType;
using Category = ProtoData::AchievementProto::CategoryType;

namespace
{
// These objects are built during static initialization. The lambda uses only the hub handed to it,
// so building a destination touches no screen.
const MainWindowLinker::Destination kGotoDispatch(MainPanelType::Dispatch,
                                                  [](MainWindowLinker& hub) { hub.MainDispatchPanel()->Open(); });
// Reached as a destination, the popup opens with false, the argument that OpenSpecialAccess calls
// withSkipToggle.
const MainWindowLinker::Destination kGotoSpecialAccess(MainPanelType::SpecialConnectReward, [](MainWindowLinker& hub) {
    hub.SpecialAccessPopup()->Open(false);
});
const MainWindowLinker::Destination kGotoFriends(MainPanelType::Friend,
                                                 [](MainWindowLinker& hub) { hub.FriendPanel()->Open(); });
// The -1 leaves the sub tab where it was, as it does in OpenQuestOnCategory.
const MainWindowLinker::Destination kGotoQuests(MainPanelType::Quest, [](MainWindowLinker& hub) {
    hub.QuestPanel()->Open(QuestTabType::Achievement, -1);
});
} // namespace

Ref<ChattingPopup> MainWindowLinker::ChattingPopup()
{
    // Inside this method the plain name ChattingPopup means the method itself, so the class needs
    // the leading ::. The same holds for the other getters named after their class.
    return LoadedScreen<::ChattingPopup>(BundleNames::ContentsLobby, "ChattingPopup");
}

Ref<MainDispatchPanel> MainWindowLinker::MainDispatchPanel()
{
    return LoadedScreen<::MainDispatchPanel>(BundleNames::ContentsLobby, "PanelDispatch");
}

Ref<MainDispatchDevelopPanel> MainWindowLinker::MainDispatchDevelopPanel()
{
    return LoadedScreen<::MainDispatchDevelopPanel>(BundleNames::ContentsLobby, "PanelDispatchDevelop");
}

Ref<DailyAttendRewardPopup> MainWindowLinker::DailyRewardPopup()
{
    // This screen and the special access popup come from the daily contents bundle, the other
    // getters of this group from the lobby bundle.
    return LoadedScreen<DailyAttendRewardPopup>(BundleNames::ContentsDailyContents, "PopupDailyReward");
}

Ref<EventPopup> MainWindowLinker::EventPopup()
{
    return LoadedScreen<::EventPopup>(BundleNames::ContentsLobby, "EventPopup");
}

Ref<SpecialConnectRewardPopup> MainWindowLinker::SpecialAccessPopup()
{
    return LoadedScreen<SpecialConnectRewardPopup>(BundleNames::ContentsDailyContents, "PopupSpecialAccessRewards");
}

Ref<MainFriendPanel> MainWindowLinker::FriendPanel()
{
    return LoadedScreen<::MainFriendPanel>(BundleNames::ContentsLobby, "MainFriendPanel");
}

Ref<MailBoxPopup> MainWindowLinker::MailBoxPopup()
{
    return LoadedScreen<::MailBoxPopup>(BundleNames::ContentsLobby, "MailBoxPopup");
}

Ref<QuestPanel> MainWindowLinker::QuestPanel()
{
    return LoadedScreen<::QuestPanel>(BundleNames::ContentsLobby, "QuestPanel");
}

Ref<ChattingPopup> SocialOpeners::ChattingPopup()
{
    // Needs a hub to ask. Code that may run without one checks ShellOpeners::HasHub first, as the
    // chat handler does.
    return MainWindowLinker::Current(&MainWindowLinker::ChattingPopup);
}

Ref<MainDispatchPanel> SocialOpeners::MainDispatchPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainDispatchPanel);
}

Ref<MainDispatchDevelopPanel> SocialOpeners::MainDispatchDevelopPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainDispatchDevelopPanel);
}

Ref<DailyAttendRewardPopup> SocialOpeners::DailyRewardPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::DailyRewardPopup);
}

Ref<EventPopup> SocialOpeners::EventPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::EventPopup);
}

Ref<SpecialConnectRewardPopup> SocialOpeners::SpecialAccessPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::SpecialAccessPopup);
}

Ref<MainFriendPanel> SocialOpeners::FriendPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::FriendPanel);
}

Ref<MailBoxPopup> SocialOpeners::MailBoxPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::MailBoxPopup);
}

Ref<QuestPanel> SocialOpeners::QuestPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::QuestPanel);
}

WindowResult<> SocialOpeners::OpenChat(int tab)
{
    return ChattingPopup()->Open(tab);
}

void SocialOpeners::JoinClanChat(uint64_t clanId)
{
    // Without a chat handler the call does nothing.
    if (const Ref<ChattingHandler> chat = ChattingHandler::Instance())
        chat->JoinClanChannel(clanId);
}

void SocialOpeners::LeaveClanChat()
{
    if (const Ref<ChattingHandler> chat = ChattingHandler::Instance())
        chat->LeaveClanChannel();
}

WindowResult<> SocialOpeners::OpenDailyReward(bool withSkipButton)
{
    return DailyRewardPopup()->OpenPanel(withSkipButton);
}

WindowResult<> SocialOpeners::OpenEvent(int tabIndex)
{
    return EventPopup()->OpenWithTabIndex(tabIndex);
}

WindowResult<> SocialOpeners::OpenSpecialAccess(bool withSkipToggle)
{
    return SpecialAccessPopup()->Open(withSkipToggle);
}

WindowResult<> SocialOpeners::OpenMailBox()
{
    return MailBoxPopup()->Open();
}

WindowResult<> SocialOpeners::OpenQuestOnCategory(int category)
{
    // The clan's achievements have no sub tab; those after it sit one further left.
    const auto clan = static_cast<int>(Category::CLAN);
    // Were CLAN 3, categories 0 to 2 would keep their number, 3 would give -1, and 4 would give 3,
    // since the clan takes up no tab. A negative category also gives -1.
    const int subTab = category < 0 || category == clan ? -1 : category < clan ? category : category - 1;
    return QuestPanel()->Open(QuestTabType::Achievement, subTab);
}
