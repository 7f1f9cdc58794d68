#pragma once

#include "devserver/Json.h"
#include "devserver/chat/ChatNote.h"
#include "devserver/http/SocketLink.h"
#include "engine/runtime/DateTime.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace DevServer
{
// Who a chat login's token belongs to, as the game server knows him.
struct ChatUser
{
    uint64_t Id = 0;
    std::string Name;
    // 0 without a clan.
    uint64_t ClanId = 0;
};

// The stand-in for the chat server: Socket.IO 2 over WebSocket. A login must carry a game login's current token, and
// the sender of every message is that login's account, whatever the packet says. A connection logs in once, and an
// account on one connection at a time: a newer one closes the one before and keeps its place. Senders get their own
// messages back. What is kept for an account (its whispers, when it sent its latest messages) goes with it, and a
// clan's lines with the clan. A message is no longer than the chat window lets a player type, an account sends no more
// in a while than the chat window lets a player send, and what is refused is told to its sender alone; offensive words
// are masked as in names.
class ChatRoom
{
public:
    using Identify = std::function<std::optional<ChatUser>(const std::string& token)>;
    // The account that holds a name now, if anyone does.
    using FindName = std::function<std::optional<uint64_t>(const std::string& name)>;
    using Clock = std::function<DateTime()>;

    // The client shows the newest 50 or so.
    static constexpr size_t kHistoryLength = 100;
    // In characters, as the chat window's input counts them.
    static constexpr int kLongestMessage = 80;
    // An account sends at most this many in any `kSendingWindow`, on all its connections together.
    static constexpr size_t kMessagesPerWindow = 5;
    static constexpr TimeSpan kSendingWindow = TimeSpan(0, 0, 30);

    ChatRoom(Identify identify, FindName findName, Clock clock);
    ~ChatRoom();

    // Serves a new connection.
    void Accept(const std::shared_ptr<SocketLink>& link);
    // A notice (channel 1) or a system message (channel 2), such as "/GET_NEW_SOUL,0,1001,Ada", to everyone logged in.
    void Push(int channel, const std::string& text);
    // Passes on what a request changed for an account: a system command to its connections, and the clan it hears; an
    // account that is gone has its connections closed.
    void Tell(const ChatNote& note);
    // Sends a frame as it stands to every connection, to stage a malformed one.
    void SendFrame(const std::string& frame);
    // Ends every connection, as a server that goes down would.
    void DropAll();
    // How many connections are logged in.
    int LoggedIn() const;

private:
    struct Connection;

    void Take(Connection& connection, const std::string& frame);
    void TakeEvent(Connection& connection, std::optional<int> ack, const JsonNode& packet);
    JsonObject Login(Connection& connection, const JsonNode& packet);
    void Chat(Connection& connection, const JsonNode& packet, bool isWhisper);
    JsonObject History(const Connection& connection, int channel) const;
    // Whether the connection may send a message now; tells it why not.
    bool MaySend(Connection& connection, const std::string& text);
    // A message is made once and shared by the histories that keep it.
    using Shared = std::shared_ptr<const JsonObject>;
    Shared Message(const ChatUser& sender, int channel, std::string text, std::string receiver) const;
    static std::string Frame(const JsonObject& message);
    static void Remember(std::deque<Shared>& history, const Shared& message);

    mutable std::mutex mMutex;
    Identify mIdentify;
    FindName mFindName;
    Clock mClock;
    int mNextId = 0;
    std::map<int, std::shared_ptr<Connection>> mConnections;
    // Newest first.
    std::map<uint64_t, std::deque<Shared>> mClanHistory;
    // By account, so that whoever takes a name later reads nothing of its earlier holder's.
    std::map<uint64_t, std::deque<Shared>> mWhisperHistory;
    // When each account sent its latest messages, oldest first.
    std::map<uint64_t, std::deque<DateTime>> mSent;
};
} // namespace DevServer
