// First-use guides of the friend raids, the clans and the friends. The friend raid window asks for its guide as it
// opens, but none of the three is ever due, so nothing in the game plays them.

#include "clans/ClanOpeners.h"
#include "clans/MainClanPanel.h"
#include "social/SocialOpeners.h"
#include "social/friends/MainFriendPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr std::string_view kMainScene = "MainScene";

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
    co_await TextsThenTouch<90900>(tutorial);
}

Routine FirstAddFriend_Step_2(Ref<TutorialManager> tutorial)
{
    SocialOpeners::FriendPanel()->Open();
    co_await TextsThenTouch<91102>(tutorial);
}

template <FriendTab Tab, int Text>
Routine FirstAddFriend_OnTab(Ref<TutorialManager> tutorial)
{
    SocialOpeners::FriendPanel()->DirectChangeTab(Tab);
    co_await TextsThenTouch<Text>(tutorial);
}

const TutorialManager::Steps kSteps = {{"FirstRaidArena_Step_0", TextThenLobby<91400>},
                                       {"FirstRaidArena_Step_1", TextsThenTouch<91400, 91401, 91402>},
                                       {"FirstRaidArena_Step_2", FirstRaidArena_Step_2},
                                       {"FirstUseClan_Step_0", TextThenLobby<90900>},
                                       {"FirstUseClan_Step_1", FirstUseClan_Step_1},
                                       {"FirstUseClan_Step_2", TextsThenTouch<90901>},
                                       {"FirstUseClan_Step_3", TextsThenTouch<90902>},
                                       {"FirstUseClan_Step_4", TextsThenTouch<90903>},
                                       {"FirstUseClan_Step_5", TextsThenTouch<90904>},
                                       {"FirstAddFriend_Step_0", TextThenLobby<91100>},
                                       {"FirstAddFriend_Step_1", TextsThenTouch<91101>},
                                       {"FirstAddFriend_Step_2", FirstAddFriend_Step_2},
                                       {"FirstAddFriend_Step_3", FirstAddFriend_OnTab<Received, 91103>},
                                       {"FirstAddFriend_Step_4", FirstAddFriend_OnTab<Sent, 91104>},
                                       {"FirstAddFriend_Step_5", FirstAddFriend_OnTab<Recommended, 91105>},
                                       {"FirstAddFriend_Step_6", TextsThenTouch<91106, 91107, 91108>}};
} // namespace
