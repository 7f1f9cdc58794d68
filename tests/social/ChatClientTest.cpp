/*
 * Drives the game's chat client through real scenes: against a bare Socket.IO peer, inside a
 * running battle, and in the lobby with and without a chat server. All of them work on the one
 * ChattingHandler instance, whose lists, queue and channel number the tests read and in places
 * write directly. Answers arrive while the game runs, so a test first waits for a condition and
 * then checks the lists.
 */
#include "battle/view/screen/BattleRootPanel.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatRoom.h"
#include "engine/ui/Label.h"
#include "social/SocialOpeners.h"
#include "social/chat/ChattingHandler.h"
#include "social/chat/ChattingPopup.h"
#include "tests/social/Peer.h"
#include "tests/support/game/BattleSceneFixture.h"
#include "tests/support/game/ChatWait.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
using Channel = ChattingHandler::ChannelType;

ChattingHandler& Client()
{
    return *ChattingHandler::Instance();
}

// Keeps the list's order and the raw text, so back() of the result is the last line of the list.
std::vector<std::string> Texts(const ChattingHandler::MessageList& list)
{
    std::vector<std::string> texts;
    for (const auto& message : list)
        texts.push_back(message->Message);
    return texts;
}

class ChatClient : public BattleSceneFixture
{
protected:
    void RunUntil(const std::function<bool()>& condition, std::string_view what) { AwaitChat(Player, condition, what); }
};

// A veteran, so that no lesson covers the lobby.
class ChatInLobby : public LobbyFixture
{
protected:
    ChatInLobby() : LobbyFixture("veteran") {}

    void RunUntil(const std::function<bool()>& condition, std::string_view what) { AwaitChat(Player, condition, what); }
};
} // namespace

// The peer acknowledges the login with no answer of the chat server's form, so the client names the channel it failed.
TEST_F(ChatClient, LogsInSendsAndIsAcknowledgedByARealSocketIoServer)
{
    Peer peer;
    Client().Connect("http://127.0.0.1:" + peer.Port);
    RunUntil([] { return Client().IsConnected(); }, "the connection");
    // The peer echoes each packet before it acknowledges it, and the two may arrive in separate reads.
    RunUntil(
        [] {
            const std::vector<std::string> texts = Texts(Client().ChatMessages);
            return std::ranges::find(texts, "Could not join channel 0.") != texts.end();
        },
        "the login's acknowledgement");
    // The refused login leaves the number at 0, so the next line is sent while the client is in no
    // channel.
    EXPECT_EQ(Client().ChannelNumber, 0);
    Client().SendChatMessage(3, "Not yet in a channel");

    // Set by hand, since this peer never grants a channel.
    Client().ChannelNumber = 1;
    // Counted before the join is sent, so that any line added afterwards ends the wait, whatever
    // its text.
    const size_t before = Client().ChatMessages.size();
    Client().SendNationChannelJoin(410);
    RunUntil([&] { return Client().ChatMessages.size() > before; }, "the join's acknowledgement");
    Client().SendChatMessage(3, "In a channel");
    Player.RunSeconds(1);
    EXPECT_TRUE(Client().IsConnected());
}

TEST_F(ChatClient, ABattleShowsQueuedLinesOnItsTicker)
{
    StartStage(10102011);
    WaitForWave(0);
    // The line carries a phrase id, and the ticker must show the phrase itself behind the sender's
    // name in brackets.
    auto line = ChattingHandler::MakeChatPacket("", "#StringTable700244");
    line->Name = "Mira";
    line->SenderUID = "9000001";
    Client().ChatMessageQueue.push_back(line);
    Player.Wait(Driver::Text("[Mira] Congratulations!"));
    Shot("battle-ticker");
    // Showing a line takes it out of the queue.
    EXPECT_TRUE(Client().ChatMessageQueue.empty());
    Player.RunSeconds(2.5f);
    EXPECT_FALSE(Player.IsVisible(Driver::Text("Congratulations!")));
}

TEST_F(ChatClient, TheBattlesChatButtonOpensTheWindow)
{
    StartStage(10102011);
    WaitForWave(0);
    Player.Tap("BottomLeft/Chat");
    Player.Wait("ChattingPopup/Messages");
    Player.Tap("ChattingPopup/Close");
    Player.WaitUntilGone("ChattingPopup/Messages");
}

// Without a chat server the window still opens, and says that it is connecting.
TEST_F(ChatInLobby, TheLobbysChatButtonOpensTheWindowOnAll)
{
    EnterLobby();
    Player.Tap("Chat");
    Player.Wait("ChattingPopup/Messages");
    EXPECT_EQ(SocialOpeners::ChattingPopup()->CurrentTab(), ChattingPopup::All);
    EXPECT_EQ(Player.Read("ChattingPopup/ChannelLine/Channel"), "Connecting...");
    Shot("lobby-chat-offline");
}

// In the lobby a clan's acceptance refreshes the clan screen and joins the clan's channel.
TEST_F(ChatInLobby, AClanAcceptanceBecomesItsTextAndJoinsTheClansChannel)
{
    EnterLobby();
    Client().Connect(Game.Server().Url());
    // A channel number alone does not end the login here; the whisper history must have been
    // fetched too.
    RunUntil([] { return Client().ChannelNumber != 0 && Client().IsFetchedLastChat(Channel::Whisper); }, "the login");
    Game.Server().Chat().Push(2, "/CLAN_JOIN_ACCEPTED,0,Lanterns");
    RunUntil([] { return Client().IsFetchedLastChat(Channel::Clan); }, "the clan channel");
    EXPECT_EQ(Texts(Client().ChatMessagesByChannel[2]).back(), "Lanterns accepted your request to join.");
    // Other lines may stand in this list as well, so the two are looked for in any order and among
    // others.
    EXPECT_THAT(Texts(Client().ChatMessagesByChannel[4]),
                testing::IsSupersetOf({"Lanterns accepted your request to join.", "You joined the clan channel."}));
}
