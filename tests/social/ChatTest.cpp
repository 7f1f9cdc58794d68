/*
 * Tests the chat from end to end: the game's ChattingHandler and chat window talk to the
 * development server's chat room, while ChatPeer plays other players over sockets of its own. The
 * Chat fixture logs the game in before a test's body starts, and the tests then act by taps, by
 * direct calls on the client or by lines pushed from the server. Waiting comes in two kinds:
 * RunUntil goes through the game's driver, while AwaitPeers polls peers alone and leaves the
 * game's clock still. A few tests need no connection and check packet parsing, the sending limit
 * or the age text by themselves.
 */
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatRoom.h"
#include "engine/io/SocketIoClient.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ClanMessages.h"
#include "social/chat/ChatSendGuard.h"
#include "social/chat/ChattingExtensions.h"
#include "social/chat/ChattingHandler.h"
#include "social/chat/ChattingListCell.h"
#include "social/chat/ChattingPopup.h"
#include "social/chat/WhisperTargetDialog.h"
#include "tests/support/game/ChatWait.h"
#include "tests/support/game/ScreenFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using testing::ElementsAre;
using Channel = ChattingHandler::ChannelType;

namespace
{
// A second player on the chat server, speaking the protocol by hand.
class ChatPeer
{
public:
    // Both handlers are subscribed before the socket opens, so neither the connect event nor an
    // early line can be missed. They capture this, so the peer has to stay where it is in memory
    // while its socket is in use.
    ChatPeer(const std::string& url, std::string token, int channel)
        : mClient(url + "/socket.io/"), mToken(std::move(token))
    {
        mClient.On("msg").Subscribe(
            [this](const SocketIoClient::Arguments& arguments) { Received.push_back(arguments.at(0)); });
        // The login goes out as soon as the socket is connected. Its answer fills Joined, which
        // callers watch to learn that the peer is in its channel.
        mClient.On("connect").Subscribe([this, channel] {
            Emit(fmt::format(R"({{"type":1,"lastChannel":{},"clanId":0}})", channel),
                 [this](const JsonValue& answer) { Joined = answer; });
        });
        mClient.Open();
    }

    // Sends hand-written JSON as a "data" event. A packet of type 1, the login, gets the peer's
    // token added here, so callers never write it out. Without a callback the acknowledgement
    // handed to the socket is empty.
    void Emit(std::string_view json, std::function<void(const JsonValue&)> answered = {})
    {
        JsonValue packet = JsonValue::Parse(json);
        if (packet["type"].Text() == "1")
            packet.Set("authToken", mToken);
        SocketIoClient::Acknowledgement acknowledged;
        if (answered)
            acknowledged = [answered](const SocketIoClient::Arguments& arguments) { answered(arguments.at(0)); };
        mClient.Emit("data", packet, acknowledged);
    }

    // Gives "name: text" for each line received, with the text as it came over the wire: a phrase
    // stays "#StringTable700243" here, whereas Lines() below resolves it.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const JsonValue& message : Received)
            texts.push_back(message["name"].Text() + ": " + message["msg"].Text());
        return texts;
    }

    void Poll() { mClient.Poll(); }
    // RunUntil hands these sockets to the game's driver, while AwaitPeers calls Poll() itself.
    SocketIoClient& Socket() { return mClient; }

    std::vector<JsonValue> Received;
    // Null until the login has been answered.
    JsonValue Joined;

private:
    SocketIoClient mClient;
    std::string mToken;
};

class Chat : public ScreenFixture
{
protected:
    // Returns after the login is complete, so each test body starts with a client that has a
    // channel. A derived fixture chooses the account by its name.
    explicit Chat(std::string account = "new") : ScreenFixture(std::move(account))
    {
        Client().Connect(Game.Server().Url());
        RunUntil([&] { return IsLoggedIn(); }, "the chat login");
    }

    static ChattingHandler& Client() { return *ChattingHandler::Instance(); }
    static std::string MyName() { return DataManager::UserData()->UserName; }
    // Reads what the client remembers, so a test that reconnects either sets the channel number to
    // 0 or waits for the loss first; otherwise the earlier login could satisfy it at once.
    static bool IsLoggedIn() { return Client().ChannelNumber != 0 && Client().IsFetchedLastChat(Channel::Whisper); }
    DevServer::ChatRoom& Room() { return Game.Server().Chat(); }

    // Polls the test's own peer, and the others given, beside the game's connection.
    void RunUntil(const std::function<bool()>& condition, std::string_view what,
                  std::initializer_list<ChatPeer*> others = {})
    {
        std::vector<SocketIoClient*> peers;
        for (ChatPeer* peer : others)
            peers.push_back(&peer->Socket());
        // The fixture's own peer is added here once it exists, so a caller lists just the peers it
        // made itself.
        if (mPeer)
            peers.push_back(&mPeer->Socket());
        AwaitChat(Player, condition, what, peers);
    }

    // Waits for what passes between the server and the test's own peers alone, polling only them and running no
    // frames: frames move the clock that the server counts a sender's lines by, and a wait counted in frames runs out
    // in a fraction of a second, long before a loaded machine has let the server's threads answer.
    static void AwaitPeers(std::initializer_list<ChatPeer*> peers, const std::function<bool()>& condition,
                           std::string_view what)
    {
        using Clock = std::chrono::steady_clock;
        // Measured on the steady clock in real seconds, since no game time passes in this loop.
        const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<float>(Driver::kTimeLimit));
        for (;;)
        {
            for (ChatPeer* peer : peers)
                peer->Poll();
            // Tested after the poll and before the deadline, so a condition that the last poll
            // fulfilled still counts, even when the time has just run out.
            if (condition())
                return;
            if (Clock::now() >= deadline)
                throw DriveError(fmt::format("Waited {} s in vain for {}", Driver::kTimeLimit, what));
            // A short sleep leaves the processor to the server's threads between polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Another account's token, from a login that leaves the game's own as it is.
    std::string OtherLogin(const std::string& device)
    {
        // The token is read from the answer and never set on the NetworkManager here, so the game
        // keeps playing as its own account. A caller that wants a player of its own passes a
        // device name not used before.
        auto login = NetworkManager::Instance().SendRequest(NetworkMessages::LoginRequest{.DeviceID = device});
        RunUntil([&] { return login.IsDone(); }, "the second login");
        return login.Result().AuthToken;
    }

    // In the game's channel, once the chat window has chosen it.
    ChatPeer& Peer()
    {
        // Made on the first call and returned as it is on later ones, so a test may call this
        // whenever it needs the peer.
        if (!mPeer)
        {
            const SupportedCountry country = DataManager::ChatNation;
            // WOR and UNO share channel 900; any other country chats in the channel numbered by
            // its enum value.
            const int channel =
                country == SupportedCountry::WOR || country == SupportedCountry::UNO ? 900 : static_cast<int>(country);
            // The game has to be in the channel before the peer joins it, or the first lines could
            // miss one of the two.
            RunUntil([&] { return Client().ChannelNumber == channel; }, "the country's channel");
            mPeer = std::make_unique<ChatPeer>(Game.Server().Url(), OtherLogin("chat-peer"), channel);
            AwaitPeers({mPeer.get()}, [&] { return !mPeer->Joined.IsNull(); }, "the peer's login");
        }
        return *mPeer;
    }

    // Makes the window on the first call and reopens the same one later, on the tab given. One
    // frame runs before the caller touches it.
    ChattingPopup& OpenChat(int tab = ChattingPopup::All)
    {
        if (!mPopup)
            mPopup = Make<ChattingPopup>("ChattingPopup");
        mPopup->Open(tab);
        Player.RunFrames();
        return *mPopup;
    }

    // Goes the player's way, by input field and send button, so the window's own checks apply. The
    // row names the input in use: "Common" by default, "WhisperInput" for whispers. A refused line
    // stays in the field.
    void Say(std::string_view text, std::string_view row = "Common")
    {
        Player.Tap(fmt::format("ChattingPopup/{}/Input", row));
        Player.Type(text);
        Player.Tap(fmt::format("ChattingPopup/{}/Send", row));
    }

    // Gives "name: text" as a reader sees it, with phrase ids resolved. System lines and notices
    // are left out unless withSystem is set, so join notices do not disturb the counts of players'
    // lines.
    static std::vector<std::string> Lines(const ChattingHandler::MessageList& list, bool withSystem = false)
    {
        std::vector<std::string> lines;
        for (const Shared<ChattingHandler::ChatPacket>& message : list)
            if (withSystem || message->MessageType == ChattingHandler::MessageType::Normal)
                lines.push_back(message->Name + ": " + ChattingExtensions::ResolveMacroText(message->Message));
        return lines;
    }

    // Null until Peer() is first called; RunUntil skips it until then.
    std::unique_ptr<ChatPeer> mPeer;
    Ref<ChattingPopup> mPopup;
};
} // namespace

TEST_F(Chat, PublicWhisperAndPhraseLinesPassBetweenTwoPlayersUnderTheirOwnNames)
{
    OpenChat();
    ChatPeer& peer = Peer();
    Say("Hello from the lantern");
    // The peer's list is empty up to here, so the first entry must be the game's line.
    RunUntil([&] { return !peer.Received.empty(); }, "the public line");
    EXPECT_EQ(peer.Received[0]["sender"].Text(), std::to_string(DataManager::UserData()->ID));
    EXPECT_THAT(peer.Texts(), ElementsAre(MyName() + ": Hello from the lantern"));

    // The server names the sender, whatever the packet says.
    peer.Emit(R"({"type":4,"name":"Mallory","sender":"1","msg":"Hi back","channelType":3})");
    // The server also sends a line back to its sender, so the peer then holds two: the game's and
    // its own.
    RunUntil([&] { return Lines(Client().ChatMessages).size() == 2 && peer.Received.size() == 2; }, "the peer's line");
    // The name that the server gave the line, kept for later checks; it must not be the "Mallory"
    // that the packet claimed.
    const std::string other = Client().ChatMessages.back()->Name;
    EXPECT_TRUE(other.starts_with("Keeper")) << other;
    Shot("chat-all");

    // Tapping the peer's line makes him the whisper target.
    Player.Tap(Driver::Text("Hi back"));
    EXPECT_EQ(mPopup->CurrentTab(), ChattingPopup::Whisper);
    EXPECT_EQ(Player.Read("ChattingPopup/WhisperInput/Target/Label"), other);
    Say("Just between us", "WhisperInput");
    // The whisper is the third line the peer receives, and the game's own copy lands in list 5,
    // the whispers.
    RunUntil([&] { return peer.Received.size() == 3 && !Lines(Client().ChatMessagesByChannel[5]).empty(); },
             "the whisper");
    EXPECT_EQ(peer.Received[2]["receiver"].Text(), other);
    peer.Emit(fmt::format(R"({{"type":5,"msg":"Got it","receiver":"{}","channelType":3}})", MyName()));
    // One whisper in each direction now stands in list 5, in the order they were sent.
    RunUntil([&] { return Lines(Client().ChatMessagesByChannel[5]).size() == 2; }, "the whispered answer");
    EXPECT_THAT(Lines(Client().ChatMessagesByChannel[5]),
                ElementsAre(MyName() + ": Just between us", other + ": Got it"));
    Shot("chat-whisper");

    // A phrase goes out as its id and reads in the reader's language.
    mPopup->OnTabClicked(ChattingPopup::All);
    Player.Tap("ChattingPopup/Common/Phrases");
    Shot("chat-phrases");
    Player.Tap(Driver::Text("Thank you!"));
    // Until the phrase arrives the last entry is the peer's own "Got it", so a leading '#' marks
    // the new line.
    RunUntil([&] { return peer.Received.back()["msg"].Text().starts_with('#'); }, "the phrase");
    EXPECT_THAT(peer.Texts(),
                ElementsAre(MyName() + ": Hello from the lantern", other + ": Hi back", MyName() + ": Just between us",
                            other + ": Got it", MyName() + ": #StringTable700243"));
    // The peer may hear the phrase before the game gets its echo, so the echo is awaited on its
    // own.
    RunUntil([&] { return Lines(Client().ChatMessages).back() == MyName() + ": Thank you!"; }, "the phrase's echo");
    Shot("chat-phrase-sent");
    EXPECT_TRUE(Player.IsVisible(Driver::Text("Thank you!")));
}

TEST_F(Chat, FiveLinesPassInThirtySecondsAndASixthLocksSendingForAMinute)
{
    OpenChat();
    ChatPeer& peer = Peer();
    // All six go out without a pause and so fall within one window of thirty seconds.
    for (int line = 1; line <= 6; ++line)
        Say(fmt::format("Line {}", line));
    RunUntil([&] { return peer.Received.size() == 5; }, "five lines");
    // One more second gives a sixth line, had it been sent, the time to arrive before the count is
    // checked.
    Player.RunSeconds(1);
    EXPECT_EQ(peer.Received.size(), 5u);
    // The lock is told at once; the echo of an earlier line may arrive after it.
    EXPECT_TRUE(std::ranges::any_of(Client().ChatMessages, [](const auto& message) {
        return message->Message == "You are chatting too fast. Try again in 60 seconds.";
    }));
    // The refused line stays in the input, so the player need not type it again.
    EXPECT_EQ(Player.Read("ChattingPopup/Common/Input/Text"), "Line 6");
    Shot("chat-locked");
}

// Every packet that the chat server sends is read from its text by its own type.
TEST(ChatPackets, APacketIsReadFromItsTextByItsType)
{
    using Handler = ChattingHandler;
    // The type argument decides what is read, not the "type" in the text. The sender's id is a
    // string and stays one.
    const auto message = Handler::GetPacket<Handler::ChatPacket>(
        R"({"type": 3, "name": "Rin", "msg": "hello", "channelType": 2, "sender": "41", "timestamp": 1700000000000})");
    EXPECT_EQ(std::tuple(message.Name, message.Message, message.SenderUID), std::tuple("Rin", "hello", "41"));
    const auto history = Handler::GetPacket<Handler::FetchLastChatPacketACK>(
        R"({"channel": 2, "data": [{"name": "Rin", "msg": "one"}, {"name": "Kai", "msg": "two"}]})");
    ASSERT_EQ(history.Messages.size(), 2u);
    EXPECT_EQ(history.Messages[1]->Message, "two");
    // The text breaks off before its closing brace, which must raise an error rather than give a
    // half-filled packet.
    EXPECT_THROW(Handler::GetPacket<Handler::ChatPacket>(R"({"name": 3)"), JsonError);
}

// Feeds the guard made-up times, so that a minute's lock, and even a whole day, can be tested
// without waiting.
TEST(ChatSendGuard, FiveInAnyThirtySecondsThenAMinutesLock)
{
    ChatSendGuard guard;
    const DateTime start(2026, 1, 1, 12);
    // Tries to send at the given number of seconds after noon; true means that the line may go.
    const auto at = [&](double seconds) { return guard.AutoSendChattingMessage_5Min(start.AddSeconds(seconds)); };
    for (const double second : {0.0, 2.0, 4.0, 6.0, 8.0})
        EXPECT_TRUE(at(second)) << second;
    // The five lines at 0 to 8 seconds are all less than thirty seconds old, so the sixth is
    // refused and locks sending until second 80.
    EXPECT_FALSE(at(20));
    EXPECT_EQ(guard.LockTimer(start.AddSeconds(20)), 60);
    // At second 50 the five lines have left the window, but the lock still runs: 80 - 50 leaves 30
    // seconds.
    EXPECT_FALSE(at(50));
    EXPECT_EQ(guard.LockTimer(start.AddSeconds(50)), 30);
    // After the minute each old slot is reused once, and a sixth line within thirty seconds locks again.
    for (const double second : {80.0, 81.0, 82.0, 83.0, 84.0})
        EXPECT_TRUE(at(second)) << second;
    // The five lines from 80 to 84 fill the window again, so this one locks until second 145; at
    // 86 there are 59 seconds left.
    EXPECT_FALSE(at(85));
    EXPECT_EQ(guard.LockTimer(start.AddSeconds(86)), 59);
    // Only the hours and minutes within the day count, so a day and ten seconds later the lock still holds.
    EXPECT_FALSE(at(85 + 86400 + 10));
    // The time of day is now 145 seconds past noon, where the second lock ends, so the line may
    // go.
    EXPECT_TRUE(at(85 + 86400 + 60));
}

// As a client other than the game would send them: the server holds to the chat window's own limits.
TEST_F(Chat, TheServerRelaysNoLineLongerThanTheInputNorMoreThanTheSendingLimitAndMasksOffensiveWords)
{
    // The fixture's peer listens in the same channel that the sender is about to join, so it hears
    // whatever the server relays.
    ChatPeer& listener = Peer();
    ChatPeer sender(Game.Server().Url(), OtherLogin("flooder"), Client().ChannelNumber);
    // The clock stands still from here until the test moves it past the window: every line is counted at one moment.
    const auto await = [&](const std::function<bool()>& condition, std::string_view what) {
        AwaitPeers({&listener, &sender}, condition, what);
    };
    // The sender must have its channel before it speaks; a line sent earlier would test something
    // else.
    await([&] { return !sender.Joined.IsNull(); }, "the sender's login");
    // Built through JsonValue rather than by formatting, so that any text is quoted correctly.
    const auto say = [&](const std::string& text) {
        sender.Emit(JsonValue::Object().Set("type", 4).Set("msg", JsonValue(text)).Set("channelType", 3).ToJson());
    };
    // Counts the system lines, channelType 2, in the sender's own list that begin with the given
    // words.
    const auto refusals = [&](std::string_view start) {
        return std::ranges::count_if(sender.Received, [&](const JsonValue& message) {
            return message["channelType"].Text() == "2" && message["msg"].Text().starts_with(start);
        });
    };

    // The first is a single character over the limit of 80; the last has 32768 characters.
    for (const std::string& tooLong : {std::string(81, 'a'), std::string(1000, 'b'), std::string(1 << 15, 'c')})
        say(tooLong);
    // These three refusals use up none of the sending limit: five more lines still pass below at
    // the same moment of the clock.
    await([&] { return refusals("That message is longer") == 3; }, "the refusals of the long lines");
    EXPECT_TRUE(listener.Received.empty()) << "a long line reaches nobody";

    // Eighty characters of three bytes each are within the limit; five lines pass, and the rest wait.
    std::string longest;
    // Eighty of these make 240 bytes, so a limit counted in bytes would refuse the line.
    for (int letter = 0; letter < DevServer::ChatRoom::kLongestMessage; ++letter)
        longest += "가";
    say(longest);
    say("what the fuck");
    for (int line = 3; line <= 12; ++line)
        say(fmt::format("Line {}", line));
    await([&] { return listener.Received.size() == 5 && refusals("You are sending") == 7; },
          "five lines and seven refusals");
    EXPECT_EQ(listener.Received[0]["msg"].Text(), longest);
    EXPECT_EQ(listener.Received[1]["msg"].Text(), "what the ****") << "masked as names are checked";
    EXPECT_EQ(listener.Received[4]["msg"].Text(), "Line 5");
    EXPECT_EQ(refusals("You are sending"), 7) << "told to the sender alone";
    // The listener must hold no system line at all, so no refusal went out to the channel.
    EXPECT_EQ(std::ranges::count_if(listener.Received,
                                    [](const JsonValue& message) { return message["channelType"].Text() == "2"; }),
              0);

    // All the lines were counted at one moment, so moving the clock by one window frees the whole
    // limit at once.
    WallClock::Advance(DevServer::ChatRoom::kSendingWindow);
    say("After a while");
    await([&] { return listener.Received.size() == 6; }, "the line after the window");
    EXPECT_EQ(listener.Received[5]["msg"].Text(), "After a while");
}

TEST_F(Chat, ChannelCommandsJoinOnlyInTheirExactForm)
{
    ChattingPopup& popup = OpenChat();
    // True means that the text was taken as a command; false leaves it to be treated otherwise.
    EXPECT_TRUE(popup.HandleCommendMessage("/ch 12"));
    RunUntil([&] { return Client().ChannelNumber == 12; }, "channel 12");
    // Each differs from the accepted form in one way: no number, the number zero, capital letters,
    // a word for the number, another command.
    for (const char* text : {"/ch", "/ch 0", "/CH 12", "/ch twelve", "/who"})
        EXPECT_FALSE(popup.HandleCommendMessage(text)) << text;
    // The channel is still 12, so none of the refused texts moved the player.
    EXPECT_EQ(Player.Read("ChattingPopup/ChannelLine/Channel"), "Channel: Algeria") << "the channel of its code";

    // The channel button's number pad, which alone takes taps while it is up.
    const int locks = popup.LockCount();
    Player.Tap("ChattingPopup/ChangeChannel");
    // Compared with the count before the tap, since the window may hold locks of its own.
    EXPECT_EQ(popup.LockCount(), locks + 1);
    Player.Tap("Keypad/Number");
    Player.Type("410");
    Shot("chat-channel-pad");
    Player.Tap("Keypad/Join");
    // The pad gives its lock back within two frames, whether or not the server has answered the
    // join by then.
    Player.RunFrames(2);
    EXPECT_EQ(popup.LockCount(), locks);
    RunUntil([&] { return Client().ChannelNumber == 410; }, "channel 410");
    // The notice is a system line, which Lines() leaves out unless asked for it.
    EXPECT_THAT(Lines(Client().ChatMessages, true).back(), testing::HasSubstr("You joined channel South Korea."));
}

TEST_F(Chat, EveryJoinAnswerIsTold)
{
    // Counts the join notices among all lines, system lines included.
    const auto joinLines = [] {
        return std::ranges::count_if(Lines(Client().ChatMessages, true), [](const std::string& line) {
            return line.find("You joined channel") != std::string::npos;
        });
    };
    int answers = 0;
    // The subscription refers to a local counter, so it is ended at the bottom of the test.
    const auto counting = Client().OnJoinChannel.Subscribe([&answers] { ++answers; });
    const auto joinAndWait = [&](int channel) {
        // Noted before sending, so that an answer to an earlier join cannot end the wait.
        const int before = answers;
        Client().SendNationChannelJoin(channel);
        RunUntil([&] { return answers > before; }, "the join answer");
    };

    const int login = Client().ChannelNumber;
    // The count after the login, from which the later ones are reckoned: two joins of the same
    // channel make +2, going to 12 and back +4, and the login after the loss +5.
    const auto told = joinLines();
    EXPECT_EQ(told, 1) << "the login's join";
    joinAndWait(login);
    joinAndWait(login);
    EXPECT_EQ(joinLines(), told + 2) << "the same channel again";
    joinAndWait(12);
    joinAndWait(login);
    EXPECT_EQ(joinLines(), told + 4);

    Room().DropAll();
    // The loss is awaited first, as the old login could otherwise pass for the new one.
    RunUntil([&] { return !Client().IsConnected(); }, "the loss");
    RunUntil([&] { return IsLoggedIn(); }, "the next login");
    EXPECT_EQ(joinLines(), told + 5) << "a new connection joins anew";
    OpenChat();
    Shot("chat-joins");
    Client().OnJoinChannel.Unsubscribe(counting);
}

// A channel has one name in the channel line, the country list and the join notice, and its join is told once: the
// window joins no channel that the player is in already, neither as it opens nor when its country is chosen again.
TEST_F(Chat, AChannelShowsOneNameAndItsJoinIsToldOnce)
{
    // Gives the notices themselves, so that both their number and the name in the last one can be
    // checked.
    const auto joinLines = [] {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(Client().ChatMessages, true))
            if (line.find("You joined channel") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    // Compares the three places where a channel's name shows with the one name that
    // ChannelDisplayName gives for the current channel.
    const auto expectOneName = [&](std::string_view when) {
        SCOPED_TRACE(when);
        const std::string name = ChattingHandler::ChannelDisplayName(Client().ChannelNumber);
        EXPECT_EQ(Player.Read("ChattingPopup/ChannelLine/Channel"), "Channel: " + name);
        EXPECT_EQ(Player.Read("ChattingPopup/Country/Caption"), name);
        // Guards the back() below; on failure it leaves just this lambda, not the whole test.
        ASSERT_FALSE(joinLines().empty());
        EXPECT_THAT(joinLines().back(), testing::HasSubstr("You joined channel " + name + "."));
    };
    // A join that the window sent would keep the client busy until its answer came.
    const auto settle = [&] {
        // The window gets two frames to send a join before the client is asked whether it is busy;
        // asked at once, it might answer no too early.
        Player.RunFrames(2);
        RunUntil([] { return !Client().IsBusy(); }, "the window's joins");
    };

    const std::string global = StringTable::GetString(StringConstants::CHAT_GLOBAL_CHANNEL);
    // Channels 1 and 900 both go by the global name, while a number without a name shows as its
    // digits.
    EXPECT_EQ(std::tuple(ChattingHandler::ChannelDisplayName(1), ChattingHandler::ChannelDisplayName(900),
                         ChattingHandler::ChannelDisplayName(1234)),
              std::tuple(global, global, "1234"));

    ChattingPopup& popup = OpenChat();
    settle();
    expectOneName("as the window opens");
    EXPECT_EQ(joinLines().size(), 1u) << "the login's join alone";
    EXPECT_THAT(
        popup.ListNationData(),
        testing::Not(testing::Contains(testing::Field(&ChattingPopup::NationData::NationCode, SupportedCountry::UNO))))
        << "an unknown country chats in the world's channel, from its entry";
    Shots("chat-channel-name");

    // Another country of the list, then the same again.
    const auto& entries = popup.ListNationData();
    // The first entry named differently from the channel the player is in, so that choosing it
    // really changes the channel.
    const auto other = std::ranges::find_if(entries, [](const ChattingPopup::NationData& entry) {
        return ChattingHandler::ChannelDisplayName(Client().ChannelNumber) != entry.NationOptionData;
    });
    // The place in the list names the option to tap, and one of the first four is required. In a
    // list of four entries or more this also catches a search that found nothing.
    ASSERT_LT(other - entries.begin(), 4);
    const std::string chosen = fmt::format("Options/Option{}", other - entries.begin());
    Player.Tap("ChattingPopup/Country");
    Player.Tap(chosen);
    RunUntil([&] { return joinLines().size() == 2; }, "the country's join");
    // The notice may come before the client has finished, so the window's joins are waited out
    // before the names are compared.
    settle();
    expectOneName("in the country's channel");
    EXPECT_EQ(Player.Read("ChattingPopup/Country/Caption"), other->NationOptionData);
    Player.Tap("ChattingPopup/Country");
    Player.Tap(chosen);
    settle();
    // Still the login's join and the country's; choosing the same country again added none.
    EXPECT_EQ(joinLines().size(), 2u) << "the channel that the player is in";
}

// Outside the lobby a clan command that refreshes the clan screen has none to refresh: it shows as it came.
TEST_F(Chat, SystemCommandsBecomeTextsAndClanScreenCommandsFailOutsideTheLobby)
{
    // Taken from the loaded tables, so that the id is one the client can turn into a name.
    const auto& soul = *DataManager::Souls().Values().front();
    Room().Push(2, fmt::format("/GET_NEW_SOUL,0,{},Ada", soul.ID));
    Room().Push(2, "/CLAN_JOIN_REJECTED,0,Lanterns");
    Room().Push(2, "/STAGE_NEW_RECORD,1,2");
    Room().Push(2, "/NO_SUCH_COMMAND,1");
    Room().Push(2, "/GET_NEW_ITEM,0,999999999,Ada");
    Room().Push(2, "/CLAN_JOIN_ACCEPTED,0,Lanterns");
    const auto& item = *DataManager::Items().Values().front();
    // Two forms of one command: with the last field it becomes a text, without it the line stays
    // as it was sent.
    Room().Push(2, fmt::format("/GET_RUNE,6,{},Ada,1", item.ID));
    Room().Push(2, fmt::format("/GET_RUNE,7,{},Ada", item.ID));
    // Sent last, so that its arrival shows that the system lines before it have been handled.
    Room().Push(1, "Maintenance at noon");
    RunUntil([&] { return Client().ChatMessagesByChannel[1].size() == 1; }, "the notice");
    EXPECT_EQ(The<Label>("Toast/Label").Text(), "GM Maintenance at noon");

    std::vector<std::string> system;
    for (const auto& message : Client().ChatMessagesByChannel[2])
        system.push_back(message->Message);
    // Commands that are unknown, incomplete, or name an item the tables lack keep their raw text
    // and their place in the list.
    EXPECT_THAT(system,
                ElementsAre("Ada summoned " + StringTable::GetString(soul.iName) + "!",
                            "Your request to join the clan was declined.", "/STAGE_NEW_RECORD,1,2",
                            "/NO_SUCH_COMMAND,1", "/GET_NEW_ITEM,0,999999999,Ada", "/CLAN_JOIN_ACCEPTED,0,Lanterns",
                            "Ada combined a level 6 rune!", fmt::format("/GET_RUNE,7,{},Ada", item.ID)));
    // Of all these commands the refusal alone is copied to list 4, the clan's. The acceptance is
    // not, and it does not join the clan's channel either.
    EXPECT_THAT(Lines(Client().ChatMessagesByChannel[4], true), ElementsAre(testing::HasSubstr("declined")));
    EXPECT_FALSE(Client().IsFetchedLastChat(Channel::Clan));
    EXPECT_EQ(Client().ChatMessagesByChannel[1][0]->MessageType, ChattingHandler::MessageType::Notice);
    OpenChat();
    Shot("chat-system-commands");
}

TEST_F(Chat, MalformedFramesAndMessagesAreDroppedAndAForeignPhraseShowsAsReceived)
{
    // Nine frames that must leave no line among the players' messages, then three well-formed
    // ones. The good ones come last, so once they have arrived the bad ones have been passed over,
    // and the connection has outlived them.
    for (const char* frame :
         {"42[", "42[\"msg\",5]", "42[\"msg\",{\"channelType\":\"x\"}]",
          "42[\"msg\",{\"channelType\":42,\"msg\":\"far\"}]", "42[\"msg\",{\"timestamp\":[1]}]", "4", "3", "9999",
          "43[]", "42[\"msg\",{\"msg\":\"ok\",\"channelType\":3,\"name\":\"Eve\"}]",
          "42[\"msg\",{\"msg\":\"#StringTable7002x\",\"channelType\":3,\"name\":\"Eve\"}]",
          "42[\"msg\",{\"msg\":\"#StringTable99999999\",\"channelType\":3,\"name\":\"Eve\"}]"})
        Room().SendFrame(frame);
    RunUntil([&] { return Lines(Client().ChatMessages).size() == 3; }, "the well-formed lines");
    OpenChat();
    // One phrase id is no number and the other has no entry here, so each shows as it came instead
    // of as an empty line.
    EXPECT_THAT(Lines(Client().ChatMessages),
                ElementsAre("Eve: ok", "Eve: #StringTable7002x", "Eve: #StringTable99999999"));
    EXPECT_TRUE(Player.IsVisible(Driver::Text("#StringTable7002x")));
    EXPECT_TRUE(Client().IsConnected());
}

TEST_F(Chat, AConnectionLostInMidLoginLogsInAgainByItself)
{
    // Undoes the fixture's login. The channel number is set to 0 as well, so that IsLoggedIn()
    // cannot be true through the first login.
    Client().Disconnect();
    Client().ChannelNumber = 0;
    Client().Connect(Game.Server().Url());
    RunUntil([&] { return Client().IsConnected(); }, "the connection");
    // The login routine now waits before it sends its login.
    Room().DropAll();
    RunUntil([&] { return !Client().IsConnected(); }, "the loss");
    RunUntil([&] { return IsLoggedIn(); }, "the second login");
    // One login in all: the connection that was dropped has left none behind on the server.
    EXPECT_EQ(Room().LoggedIn(), 1);
}

TEST_F(Chat, ARestartInMidLoginEndsTheConnectionAndSendsNothingMore)
{
    Client().Disconnect();
    Client().ChannelNumber = 0;
    Client().Connect(Game.Server().Url());
    RunUntil([&] { return Client().IsConnected(); }, "the connection");
    // The login routine now waits before it sends its login, and then asks for the player's clan.
    const auto serverInfo = NetworkManager::ServerInfo;
    NetworkManager::Instance().Restart();
    EXPECT_FALSE(Client().IsConnected());
    // Five seconds give a login routine that was still waiting the time to send; the server must
    // then count no login.
    Player.RunSeconds(5);
    EXPECT_EQ(Room().LoggedIn(), 0);
    NetworkManager::SetServerInformation(serverInfo);
}

// A connection, once made, goes on through every later connect; a new nickname's token makes a new one.
TEST_F(Chat, ConnectLeavesAConnectionAsItIsAndANewTokenConnectsAnew)
{
    const std::string oldName = MyName();
    // Sends a line and returns the name the server put on it, which tells which account the
    // connection is logged in as. The list is cleared first, so that the answer cannot be an older
    // line.
    const auto echo = [&](std::string_view text) {
        Client().ChatMessages.clear();
        Client().SendChatMessage(3, std::string(text));
        RunUntil([&] { return !Lines(Client().ChatMessages).empty(); }, "the echo");
        return Client().ChatMessages.back()->Name;
    };
    // The game now holds another account's token, but the open connection still belongs to the old
    // one.
    NetworkManager::SetAuthToken(OtherLogin("second-device"));
    Client().Connect(Game.Server().Url());
    // Neither connect may have an effect. The second names an address with no chat server, so
    // following it would lose the connection within the seconds below.
    Client().Connect("http://127.0.0.1:1");
    Player.RunSeconds(3);
    EXPECT_TRUE(Client().IsConnected());
    EXPECT_EQ(Room().LoggedIn(), 1);
    EXPECT_EQ(echo("Who am I?"), oldName);

    // Raised directly, as if a new nickname had just brought a new token.
    NetworkEvents::Instance().TokenRenewed();
    RunUntil([&] { return IsLoggedIn(); }, "the new login");
    EXPECT_NE(echo("Who am I now?"), oldName);
    // For a moment the server may count the old and the new connection together, so the fall to
    // one is awaited, not checked at once.
    RunUntil([&] { return Room().LoggedIn() == 1; }, "the old login to end");
}

TEST_F(Chat, WithoutAGameTokenTheFallbackTokenLogsIn)
{
    const std::string oldName = MyName();
    // The token of another account, so that the name on the echo shows which of the two logged in.
    Settings::Set("chat.fallback_token", OtherLogin("fallback-device"));
    NetworkManager::SetAuthToken("");
    Client().Disconnect();
    Client().Connect(Game.Server().Url());
    RunUntil([&] { return IsLoggedIn(); }, "the fallback login");
    // Emptied so that the one line awaited is the echo from the new connection.
    Client().ChatMessages.clear();
    Client().SendChatMessage(3, "Who am I now?");
    RunUntil([&] { return !Lines(Client().ChatMessages).empty(); }, "the echo");
    // A name other than the old one proves that the fallback account is speaking.
    EXPECT_NE(Client().ChatMessages.back()->Name, oldName);
}

TEST_F(Chat, TheWhisperListHoldsFriendsNewestFirstAndClearsAFacelessRow)
{
    OpenChat(ChattingPopup::Whisper);
    Shot("chat-whisper-empty");
    Player.Tap("ChattingPopup/WhisperInput/Target");
    const auto& dialog = *mPopup->Owner().FindDeep("Targets")->Get<WhisperTargetDialog>();
    // Both are needed: the request has to be answered and its rows have to be on the screen before
    // one can be tapped.
    RunUntil([&] { return dialog.Loading().IsDone() && Player.IsVisible(Driver::Text("Sable")); }, "the friends");
    Shot("chat-whisper-targets");
    std::vector<std::string> names;
    for (const WhisperTarget& target : dialog.TargetList())
        names.push_back(target.Name);
    EXPECT_THAT(names, ElementsAre("Mira", "Tobin", "Sable"));
    Player.Tap(Driver::Text("Tobin"));
    EXPECT_EQ(Player.Read("ChattingPopup/WhisperInput/Target/Label"), "Tobin");
    // The hint gives way to the name once a target is chosen.
    EXPECT_FALSE(Player.IsVisible("ChattingPopup/WhisperInput/Target/Hint"));

    // A reused cell: a faceless record after one with a face.
    const Ref<WhisperTargetListCell> cell = Make<WhisperTargetListCell>("WhisperTargetListCell");
    cell->Owner().SetActive(true);
    cell->UpdateContent(dialog.TargetList()[0]);
    const Image& face = *cell->Owner().FindDeep("Leader")->Get<Image>();
    // The face appears some time after the content is set. Unless it is seen first, its absence at
    // the end would prove nothing.
    RunUntil([&] { return face.Alpha() > 0; }, "the face");
    // Changes a copy, so the dialog's own list keeps its data.
    WhisperTarget faceless = dialog.TargetList()[2];
    faceless.SoulData.clear();
    cell->UpdateContent(faceless);
    // A second in which a face still on its way could turn up in the row by mistake.
    Player.RunSeconds(1);
    EXPECT_EQ(face.Alpha(), 0);
}

TEST_F(Chat, TheClanTabIsCoveredWithoutAClan)
{
    OpenChat();
    // The tap must change nothing: the window stays on the tab for all, and the cover with its
    // lock remains in view.
    Player.Tap("ChattingPopup/Tabs/Clan");
    EXPECT_EQ(mPopup->CurrentTab(), ChattingPopup::All);
    Shot("chat-clan-covered");
    EXPECT_TRUE(Player.IsVisible("ChattingPopup/Tabs/Clan/Cover/Locked"));
}

TEST_F(Chat, FetchedMessagesShowTheirAge)
{
    const DateTime now(2026, 3, 1, 12);
    // Turns an age in seconds into the form the cell takes, milliseconds since the Unix epoch, and
    // passes a fixed present, so the results do not depend on the day the test runs.
    const auto ago = [&](double seconds) {
        return ChattingListCell::AgeSuffix(
            static_cast<int64_t>((now - TimeSpan::FromSeconds(seconds) - DateTime::UnixEpoch()).TotalMilliseconds()),
            now);
    };
    EXPECT_EQ(ago(20), " (Just now)");
    EXPECT_EQ(ago(90), " (1m ago)");
    // Ages are cut down to whole units: 90 seconds give one minute, and three hours and five
    // seconds give three hours.
    EXPECT_EQ(ago(3 * 3600 + 5), " (3h ago)");
    EXPECT_EQ(ago(2 * 86400), " (2d ago)");
    // Older ones in the device's short form of a date: here the plain locale's, month, day and year.
    const std::string locale = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "C", 1);
    // Forty days before 1 March 2026: 28 lead back to 1 February and 12 more to 20 January.
    EXPECT_EQ(ago(40 * 86400), " (01/20/26)");
    if (locale.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", locale.c_str(), 1);
}

// Players of the level at which clans open.
class ClanChat : public Chat
{
protected:
    ClanChat() : Chat("veteran") {}
};

// Clan lines reach the members of the sender's clan, the player's by taps and a peer's by hand, and nobody else.
TEST_F(ClanChat, ClanLinesReachTheClansMembersOnly)
{
    using namespace NetworkMessages;
    constexpr uint64_t kOpenClan = 1;
    // Kept so that the join below can put the player's token back after acting for somebody else.
    const std::string own = NetworkManager::AuthToken.value_or("");
    // Sequence numbers only rise, whichever session they go to.
    const auto join = [&](const std::string& token) {
        // Sends the join under the given account's token, waits for the answer and restores the
        // player's own token, so later requests go out as the player again. True means admitted at
        // once as a member, not merely that the request was accepted.
        NetworkManager::SetAuthToken(token, false);
        auto request = NetworkManager::Instance().SendRequest(ClanJoinRequest{.ClanId = kOpenClan});
        RunUntil([&] { return request.IsDone(); }, "the join");
        NetworkManager::SetAuthToken(own, false);
        return request.IsSucceeded() && request.Result().JoinResult == Enumerations::ClanJoinState::Member;
    };
    ASSERT_TRUE(join(own));
    auto info = NetworkManager::Instance().SendRequest(ClanInfoRequest{});
    RunUntil([&] { return info.IsDone(); }, "the clan");
    // Takes the answer into the game's own state before the clan channel is joined and the clan
    // tab opened.
    info.Result().Apply();
    // As the clan window does once the player has joined.
    Client().JoinClanChannel(kOpenClan);
    RunUntil([&] { return Client().IsFetchedLastChat(Channel::Clan); }, "the clan channel");

    const SupportedCountry country = DataManager::ChatNation;
    const int channel =
        country == SupportedCountry::WOR || country == SupportedCountry::UNO ? 900 : static_cast<int>(country);
    const std::string memberToken = OtherLogin("clan-mate");
    // Joins the clan before its chat login. The login packet of ChatPeer names clan 0 all the
    // same, yet the lines must reach this player.
    ASSERT_TRUE(join(memberToken));
    ChatPeer member(Game.Server().Url(), memberToken, channel);
    // Same channel but no clan, so this peer must hear the public line and nothing else.
    ChatPeer outsider(Game.Server().Url(), OtherLogin("outsider"), channel);
    AwaitPeers(
        {&member, &outsider}, [&] { return !member.Joined.IsNull() && !outsider.Joined.IsNull(); },
        "the peers' logins");

    OpenChat(ChattingPopup::Clan);
    Say("Raid at eight");
    const std::string me = MyName();
    // The member answers once the line has reached them, so that the two lines arrive in that order.
    RunUntil([&] { return std::ranges::count(member.Texts(), me + ": Raid at eight") > 0; },
             "the member hearing the line", {&member, &outsider});
    member.Emit(R"({"type":4,"msg":"I'll be there","channelType":4})");
    // A public line after the clan's, so that the outsider has had the time to hear the clan's.
    member.Emit(R"({"type":4,"msg":"Hello all","channelType":3})");
    // The member ends with three lines, since its own two come back to it; the outsider with at
    // least one; and the game's clan list with two.
    RunUntil(
        [&] {
            return member.Received.size() >= 3 && !outsider.Received.empty() &&
                   Lines(Client().ChatMessagesByChannel[static_cast<int>(Channel::Clan)]).size() == 2;
        },
        "the lines", {&member, &outsider});
    EXPECT_THAT(Lines(Client().ChatMessagesByChannel[static_cast<int>(Channel::Clan)]),
                ElementsAre(me + ": Raid at eight", testing::EndsWith(": I'll be there")));
    EXPECT_THAT(member.Texts(), testing::Contains(me + ": Raid at eight"));
    EXPECT_THAT(member.Texts(), testing::Contains(testing::EndsWith(": I'll be there")));
    // An exact match: the single line heard is the public one, so neither clan line got through.
    EXPECT_THAT(outsider.Texts(), ElementsAre(testing::EndsWith(": Hello all")));
    Shot("chat-clan");
}

// Every country of the list shows its flag beside its name.
TEST_F(Chat, TheCountryListShowsEachCountryWithItsFlag)
{
    ChattingPopup& popup = OpenChat();
    Player.Tap("ChattingPopup/Country");
    Player.RunFrames(2);
    Shot("chat-countries");
    const Object& list = *popup.Owner().FindDeep("Country");
    const auto& entries = popup.ListNationData();
    // Also keeps the index of the last entry below from being taken of an empty list.
    ASSERT_FALSE(entries.empty());
    // The first two and the last stand for the whole list.
    for (const size_t index : {size_t{0}, size_t{1}, entries.size() - 1})
    {
        const Ref<Object> icon = list.FindDeep(fmt::format("Option{}/Icon", index));
        // Stops the test if the option has no icon, before the pointer is used.
        ASSERT_TRUE(icon) << index;
        EXPECT_TRUE(icon->IsActive()) << index;
        // Compares with the icon that the resource manager gives for the entry's own country code,
        // so a flag on the wrong row fails too.
        EXPECT_EQ(icon->Get<Image>()->GetSprite(), StaticResourceManager::GetNationIcon(entries[index].NationCode))
            << index;
    }
}
