// First-use guides of the friend raids, the clans and the friends. The friend raid window asks for its guide as it
// opens, but none of the three is ever due, so nothing in the game plays them.

#include "clans/ClanOpeners.h"
#include "clans/MainClanPanel.h"
#include "engine/runtime/Time.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "social/SocialOpeners.h"
#include "social/friends/MainFriendPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/overlays/ScreenTransitionManager.h"

namespace
{
constexpr std::string_view kMainScene = "MainScene";
// How long a window that a guide opens may take to show before its frame stays where the step was authored.
constexpr float kOpeningSeconds = 5;

// The tabs of the friends window: the requests received, those sent, and the players recommended.
enum FriendTab
{
    Received = 1,
    Sent,
    Recommended,
};

template <int... Texts>
Routine TextsThenTouch(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({Texts...}, true);
    co_await tutorial->WaitForNextStep();
}

Ref<Component> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<Component> Clan()
{
    return ClanOpeners::ClanPanel();
}

Ref<Component> Friends()
{
    return SocialOpeners::FriendPanel();
}

// The step's texts over its frame on a control of a screen, where the screen shows it; the balloon leaves the
// window's heading and tabs in sight.
template <int Step, Ref<Component> (*Screen)(), const std::string_view* Control, int... Texts>
Routine FramedTexts(Ref<TutorialManager> tutorial)
{
    // The window lays itself out as it shows, after the change of screens that opens it.
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([until] {
        const Ref<Component> screen = Screen();
        const Ref<Object> control = screen ? screen->Owner().FindDeep(*Control) : nullptr;
        return (control && control->IsActiveInScene() && !ScreenTransitionManager::IsRunning()) ||
               Time::UnscaledNow() > until;
    });
    co_await NextFrame();
    // The friends' rows stand for the list, and the words leave them in sight.
    const std::vector<Ref<UiRect>> rows = TutorialManager::CellsShownBy(Screen(), *Control);
    // The heading of the friends window, the side tabs of the clan window and the page of a clan's founding.
    const std::initializer_list<std::string_view> titles = {
        "Body/Head", "OtherTabs",         "MemberTabs",          "ClanCreatePage/Emblems/List",
        "Form/Name", "Form/Introduction", "Form/ConditionNames", "Form/Conditions",
        "Form/Cost"};
    if (rows.empty())
        tutorial->SetCurrentStepOn(Step, Screen(), *Control, titles);
    else
        tutorial->SetCurrentStepOn(Step, rows.front().Get(), Screen(), titles);
    tutorial->KeepBalloonClearOf(rows);
    co_await TextsThenTouch<Texts...>(tutorial);
}

// The lobby's tile of the growth menu, under which the raids are; the lobby's friends; the tabs of a player without a
// clan, where clans are found, searched and founded; and the friends window's list and tabs.
constexpr std::string_view kGrowth = "Contents/Growth";
constexpr std::string_view kFriendsButton = "Social/Friends";
constexpr std::string_view kClanTabs = "OtherTabs";
constexpr std::string_view kClanSearch = "OtherTabs/Search";
constexpr std::string_view kClanFound = "OtherTabs/Found";
constexpr std::string_view kFriendList = "ListArea/List";
constexpr std::string_view kFriendsTab = "Kinds/Friends";
constexpr std::string_view kReceivedTab = "Kinds/Receive";
constexpr std::string_view kSentTab = "Kinds/Send";
constexpr std::string_view kRecommendedTab = "Kinds/Recommend";

template <int Text>
Routine TextThenLobby(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({Text}, true);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine FirstRaidArena_Step_2(Ref<TutorialManager>)
{
    co_return;
}

Routine FirstUseClan_Step_1(Ref<TutorialManager> tutorial)
{
    ClanOpeners::ClanPanel()->Open(Enumerations::MainPanelType::Clan);
    co_await FramedTexts<1, Clan, &kClanTabs, 90900>(tutorial);
}

Routine FirstAddFriend_Step_2(Ref<TutorialManager> tutorial)
{
    SocialOpeners::FriendPanel()->Open();
    co_await FramedTexts<2, Friends, &kFriendList, 91102>(tutorial);
}

template <int Step, FriendTab Tab, const std::string_view* Control, int Text>
Routine FirstAddFriend_OnTab(Ref<TutorialManager> tutorial)
{
    SocialOpeners::FriendPanel()->DirectChangeTab(Tab);
    co_await FramedTexts<Step, Friends, Control, Text>(tutorial);
}

const TutorialManager::Steps kSteps = {
    {"FirstRaidArena_Step_0", TextThenLobby<91400>},
    {"FirstRaidArena_Step_1", FramedTexts<1, Lobby, &kGrowth, 91400, 91401, 91402>},
    {"FirstRaidArena_Step_2", FirstRaidArena_Step_2},
    {"FirstUseClan_Step_0", TextThenLobby<90900>},
    {"FirstUseClan_Step_1", FirstUseClan_Step_1},
    {"FirstUseClan_Step_2", FramedTexts<2, Clan, &kClanSearch, 90901>},
    {"FirstUseClan_Step_3", FramedTexts<3, Clan, &kClanSearch, 90902>},
    {"FirstUseClan_Step_4", FramedTexts<4, Clan, &kClanFound, 90903>},
    {"FirstUseClan_Step_5", FramedTexts<5, Clan, &kClanTabs, 90904>},
    {"FirstAddFriend_Step_0", TextThenLobby<91100>},
    {"FirstAddFriend_Step_1", FramedTexts<1, Lobby, &kFriendsButton, 91101>},
    {"FirstAddFriend_Step_2", FirstAddFriend_Step_2},
    {"FirstAddFriend_Step_3", FirstAddFriend_OnTab<3, Received, &kReceivedTab, 91103>},
    {"FirstAddFriend_Step_4", FirstAddFriend_OnTab<4, Sent, &kSentTab, 91104>},
    {"FirstAddFriend_Step_5", FirstAddFriend_OnTab<5, Recommended, &kRecommendedTab, 91105>},
    {"FirstAddFriend_Step_6", FramedTexts<6, Friends, &kFriendsTab, 91106, 91107, 91108>}};
} // namespace
