/*
 * Opens the player information popup from a friend's row, a chat line, a colosseum ranking and a
 * raid, and checks what it shows for each. The friend and chat tests walk through the screens by
 * taps, while the last test calls the popup's Open directly with answers staged on the development
 * server. A staged answer must be in place before the popup opens, because opening is what sends
 * the request. The popup is one shared object, so several checks look for texts left over from the
 * player shown before.
 */
#include "arena/ArenaOpeners.h"
#include "arena/PopupUserInfo.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatRoom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/SoulMessages.h"
#include "social/chat/ChattingHandler.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "tests/support/game/ChatWait.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
using DevServer::Fault;

class PlayerInfo : public LobbyFixture
{
protected:
    PlayerInfo() : LobbyFixture("veteran") {}

    PopupUserInfo& Popup() { return *ArenaOpeners::UserInfoPopup(); }
    // The popup's name is put in front of the part, so that a part such as Name is not looked up
    // in the screen beneath.
    std::string Read(std::string_view part) { return Player.Read(fmt::format("PopupUserInfo/{}", part)); }
    void Close()
    {
        Player.Tap("PopupUserInfo/Close");
        // Waits until the button has gone, so that a later wait on the popup cannot be met by the
        // one still closing.
        Player.WaitUntilGone("PopupUserInfo/Close");
    }
};

TEST_F(PlayerInfo, AFriendsRowOpensTheirInformationAndTeamWhichCanBeFoughtInPractice)
{
    EnterLobby();
    Player.Tap("Friends");
    Player.Wait("MainFriendPanel/Kinds/Friends");
    Player.RunSeconds(1);
    Player.Tap("List/FriendListCell[0]/Profile");
    Player.Wait("PopupUserInfo/Practice");
    Player.RunSeconds(1);
    ShotSizes("player_info_friend");
    EXPECT_FALSE(Read("Name").empty());
    EXPECT_EQ(Read("Rank"), "-");
    // The practice fights with the arena team.
    std::vector<int> team;
    // Takes the first five souls that the player owns, in the container's order. With fewer than
    // five the team is simply shorter, and the rest of the party's slots keep their default.
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    // This request goes straight to the network manager rather than through a team screen, so the
    // test afterwards writes the same team into the local user data. The server and the client
    // then agree on the arena team before the practice starts.
    const auto saved = NetworkManager::Instance().SendRequest(
        NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}});
    Player.WaitUntil([&] { return saved.IsDone(); }, "the team");
    const auto party = MakeShared<PartyData>();
    std::ranges::copy(team, party->SoulIDs.begin());
    DataManager::UserData()->ArenaParties["1"] = party;
    Player.Tap("PopupUserInfo/Practice");
    Player.Wait("BattleRootPanel", 60);
}

// A line in the chat names its sender, whose information opens from the whisper row.
TEST_F(PlayerInfo, AChatLinesSenderOpensTheirInformation)
{
    EnterLobby();
    auto friends = NetworkManager::Instance().SendRequest(NetworkMessages::MyFriendListRequest{});
    Player.WaitUntil([&] { return friends.IsDone(); }, "the friends");
    ASSERT_FALSE(friends.Result().List_Friend.empty());
    // This refers into the request's result, so the request object has to stay alive for as long
    // as the sender is used. The check above keeps front() from being called on an empty list.
    const FriendData& sender = *friends.Result().List_Friend.front();

    ChattingHandler& chat = *ChattingHandler::Instance();
    chat.Connect(Game.Server().Url());
    // A channel number other than zero marks the finished login; the line is sent after that, so
    // that the client is there to receive it.
    AwaitChat(Player, [&] { return chat.ChannelNumber != 0; }, "the chat login");
    // Doubled braces are the formatter's escape for literal ones, so only the name and the sender
    // are filled in. The sender is an existing friend's ID, which lets the popup ask the server
    // about a player it knows.
    Game.Server().Chat().SendFrame(
        fmt::format(R"(42["msg",{{"msg":"Anyone for the arena?","channelType":3,"name":"{}","sender":"{}"}}])",
                    sender.Name, sender.FriendID));
    // Looks at the newest message by its sender's name, since the list may already hold other
    // lines.
    AwaitChat(
        Player, [&] { return !chat.ChatMessages.empty() && chat.ChatMessages.back()->Name == sender.Name; },
        "the line");

    Player.Tap("Chat");
    Player.Wait("ChattingPopup/Messages");
    Player.RunSeconds(0.5f);
    Player.Tap(Driver::Text("Anyone for the arena?"));
    // Tapping the line has put its sender into the whisper row, and this button opens the
    // information of whoever stands there.
    Player.Tap("ChattingPopup/WhisperInput/SenderInfo");
    Player.Wait("PopupUserInfo/Practice");
    Player.RunSeconds(1);
    ShotSizes("player_info_chat");
    EXPECT_EQ(Read("Name"), sender.Name);
    EXPECT_FALSE(Player.IsVisible("PopupUserInfo/UserLevel")) << "a chat line does not say the level";
    const SoulSlot& leader = The<SoulSlot>("Who/Leader");
    EXPECT_TRUE(leader.IsSoulData() && leader.IsSet()) << "the leader of the team that the server sent";
    Close();
    EXPECT_TRUE(Player.IsVisible("ChattingPopup/Messages")) << "back in the chat";
}

// The colosseum's and the raid's answers come from routes of their own screens; canned ones stand in for them.
TEST_F(PlayerInfo, TheColosseumFaceNeedsThreeTeamsAndALateRaidAnswerNeverFillsAnotherMember)
{
    EnterLobby();
    // The answer carries two teams, both empty, so the practice button is shown but cannot be
    // pressed.
    Game.Server().Stage("/colosseum/party_info",
                        {.What = Fault::Answer,
                         .Text = R"({"lastPlayDate": "2026-12-28 10:00:00", "team1": [], "team2": [], "items": {}})"});
    auto row = MakeShared<ArenaRankData>(ArenaRankData{.WinCount = 4,
                                                       .LoseCount = 2,
                                                       .Grade = 13,
                                                       .Exp = 12345,
                                                       .Rank = 7,
                                                       .Id = 99,
                                                       .UserName = "Odile",
                                                       .Nation = SupportedCountry::FRA});
    Popup().Open(Enumerations::ArenaTabType::Ranking, row, true);
    Player.Wait("PopupUserInfo/Practice");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Read("Name"), "Odile");
    EXPECT_EQ(Read("ArenaInfo/Points"), "12345 pts") << "arena points have no separators";
    EXPECT_EQ(Popup().Owner().FindDeep("TierLevel")->Get<Label>()->Text(), "") << "the top tier has no level";
    EXPECT_FALSE(Popup().Owner().FindDeep("Practice")->Get<Button>()->Interactable);
    EXPECT_FALSE(Read("LastPlay").empty());
    ShotSizes("player_info_colosseum");
    Close();

    // The player's own row offers no practice, and the last player's texts are gone.
    row->Id = DataManager::UserData()->ID;
    // The popup stays open after the refusal. An empty last-play text therefore proves that
    // opening cleared what the first answer had written, as this request brought nothing to
    // replace it.
    Game.Server().Stage("/colosseum/party_info", {.What = Fault::Refuse, .Text = "InvalidFriendId"});
    Popup().Open(Enumerations::ArenaTabType::Ranking, row, true);
    Player.Wait("GeneralPopup/Contents");
    // The notice may offer either of two confirming buttons, so the one in sight is pressed.
    Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    EXPECT_FALSE(Player.IsVisible("PopupUserInfo/Practice"));
    EXPECT_EQ(Read("LastPlay"), "");
    Close();

    // Two members asked for at once: only the second one's answer fills the popup.
    const auto member = [](const char* name) {
        return fmt::format(R"({{"name": "{}", "level": 33, "nationId": 410, "friendRaidTotalPoint": 1234567,
                                "percent": 12.5, "maxDamage": 98765, "characters": {{}}, "items": {{}}}})",
                           name);
    };
    // The staged answers are used up in order: the first request gets Pell, the second gets Quill.
    // No frame runs between the two openings, so the first answer arrives when the popup already
    // belongs to the second member and must be ignored.
    Game.Server().Stage("/raid/memberInfo", {.What = Fault::Answer, .Text = member("Pell")});
    Game.Server().Stage("/raid/memberInfo", {.What = Fault::Answer, .Text = member("Quill")});
    const RaidData raid{.RaidID = 5, .ProtoID = 10001, .FindUserID = 77, .FindUserNation = SupportedCountry::KOR};
    Popup().Open(1, raid);
    Popup().Open(2, raid);
    Player.Wait("PopupUserInfo/RaidInfo/Season");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Read("Name"), "Quill");
    // Raid points do take separators, unlike the arena's: 1234567 reads as 1,234,567. The
    // percentage is shown as sent, so 12.5 stays 12.5 and is not multiplied by a hundred.
    EXPECT_EQ(Read("RaidInfo/Season"), "1,234,567 pts");
    EXPECT_EQ(Read("RaidInfo/Damage"), "12.5%");
    EXPECT_EQ(Read("RaidInfo/MaxDamage"), "98,765");
    EXPECT_FALSE(Player.IsVisible("PopupUserInfo/Practice"));
    ShotSizes("player_info_raid");
}
} // namespace
