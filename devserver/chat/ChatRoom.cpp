/*
 * Speaks the chat protocol with each connected client and passes lines between them. A link's text
 * goes through Take, which peels off the framing, and TakeEvent, which hands the packet to Login,
 * Chat or History and returns their answer under the client's acknowledgement id. Calls from
 * outside and from the links hold mMutex throughout; the private methods rely on that and must not
 * call the public ones, as the mutex is not recursive. The functions given to the constructor run
 * under it too, so they must not call back into the room.
 */
#include "devserver/chat/ChatRoom.h"

#include "core/data/WordFilter.h"
#include "devserver/Field.h"
#include "devserver/Refusal.h"
#include "devserver/routes/OffensiveWords.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace DevServer
{
namespace
{
// The packet types and channels that clients speak.
enum Packet
{
    kLogin = 1,
    kJoin = 2,
    kLeave = 3,
    kChat = 4,
    kWhisper = 5,
    kFetch = 7,
};
enum Channel
{
    kNotice = 1,
    kSystem = 2,
    kPublic = 3,
    kClan = 4,
    kWhisperChannel = 5,
};
// Where a login lands that names no positive last channel.
constexpr int kWorldChannel = 900;
constexpr const char* kHandshake = R"(0{"sid":"chat","upgrades":[],"pingInterval":25000,"pingTimeout":20000})";
constexpr const char* kConnected = "40";
// The 80 repeats kLongestMessage in words, so the two change together.
constexpr const char* kTooLong = "That message is longer than 80 characters, so it was not sent.";
constexpr const char* kTooFast = "You are sending messages too quickly. Wait a moment, then send it again.";
// A client can send malformed packets without number.
Log::Repeated gDroppedPackets(Log::Level::Info);
} // namespace

struct ChatRoom::Connection
{
    std::shared_ptr<SocketLink> Link;
    // Empty until a login succeeds, then set for as long as the connection lasts. The code past
    // the login check dereferences it freely.
    std::optional<ChatUser> User;
    int Channel = 0;
    // Whether clan lines reach this connection. It is true only while the user's ClanId is not 0,
    // and a client that left the channel has it false though it still has its clan.
    bool InClan = false;
};

ChatRoom::ChatRoom(Identify identify, FindName findName, Clock clock)
    : mIdentify(std::move(identify)), mFindName(std::move(findName)), mClock(std::move(clock))
{
}

ChatRoom::~ChatRoom()
{
    // Runs while the mutex and the connections still exist, before the members are destroyed.
    DropAll();
}

void ChatRoom::Accept(const std::shared_ptr<SocketLink>& link)
{
    const std::lock_guard lock(mMutex);
    const int id = mNextId++;
    auto connection = std::make_shared<Connection>();
    connection->Link = link;
    mConnections[id] = connection;
    // The callbacks hold the id and look the connection up each time, so one that comes late finds
    // nothing. Holding the connection itself would make a cycle, since the connection owns the
    // link.
    link->OnText = [this, id](const std::string& frame) {
        const std::lock_guard lock(mMutex);
        if (const auto found = mConnections.find(id); found != mConnections.end())
            Take(*found->second, frame);
    };
    link->OnClosed = [this, id] {
        const std::lock_guard lock(mMutex);
        mConnections.erase(id);
    };
    // The handshake has to come first: a client takes "40", the connect packet, only once the
    // transport is open.
    link->Send(kHandshake);
    link->Send(kConnected);
}

void ChatRoom::SendFrame(const std::string& frame)
{
    const std::lock_guard lock(mMutex);
    for (const auto& [id, connection] : mConnections)
        connection->Link->Send(frame);
}

void ChatRoom::DropAll()
{
    const std::lock_guard lock(mMutex);
    // Their callbacks find nothing from here on.
    for (const auto& [id, connection] : mConnections)
        connection->Link->Close();
    mConnections.clear();
}

int ChatRoom::LoggedIn() const
{
    const std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::ranges::count_if(mConnections, [](const auto& entry) { return entry.second->User.has_value(); }));
}

void ChatRoom::Push(int channel, const std::string& text)
{
    const std::lock_guard lock(mMutex);
    // With an empty sender, the name and the sender's id go out as empty text. The message is made
    // and serialized once, then the same frame goes to each connection that is logged in.
    const std::string frame = Frame(*Message({}, channel, text, ""));
    for (const auto& [id, connection] : mConnections)
        if (connection->User)
            connection->Link->Send(frame);
}

void ChatRoom::Tell(const ChatNote& note)
{
    const std::lock_guard lock(mMutex);
    if (note.DisbandedClan != 0)
        mClanHistory.erase(note.DisbandedClan);
    if (note.Gone)
    {
        // Their callbacks find nothing from here on.
        std::erase_if(mConnections, [&](const auto& entry) {
            const bool gone = entry.second->User && entry.second->User->Id == note.To;
            if (gone)
                entry.second->Link->Close();
            return gone;
        });
        mSent.erase(note.To);
        // Those it whispered to keep their copies.
        mWhisperHistory.erase(note.To);
        return;
    }
    // The account's connection may be absent, in which case the note changes nothing here: the
    // next login asks mIdentify for the clan afresh.
    for (const auto& [id, connection] : mConnections)
    {
        if (!connection->User || connection->User->Id != note.To)
            continue;
        // An unset Clan leaves the connection as it is, while 0 takes it out of the clan channel.
        // This comes before the command, so the client already hears the new clan when it is told.
        if (note.Clan)
        {
            connection->User->ClanId = *note.Clan;
            connection->InClan = *note.Clan != 0;
        }
        if (!note.Command.empty())
            connection->Link->Send(Frame(*Message({}, kSystem, note.Command, "")));
    }
}

// Engine.IO frames: ping, close, and messages whose Socket.IO packet is an event, perhaps with an acknowledgement id.
void ChatRoom::Take(Connection& connection, const std::string& frame)
{
    // A pong returns whatever the ping carried: "2probe" is answered with "3probe".
    if (frame.starts_with('2'))
        return connection.Link->Send("3" + frame.substr(1));
    if (frame == "1" || frame == "41")
        return connection.Link->Close();
    if (!frame.starts_with("42"))
        return;
    // The digits between "42" and the JSON are the acknowledgement id: in 4217["data",{}] the data
    // starts at 4 and the id is 17, while in 42["data",{}] it starts at 2 and there is none.
    const size_t data = frame.find_first_not_of("0123456789", 2);
    if (data == std::string::npos)
        return;
    std::optional<int> ack;
    // Nine digits at most are read, as a longer number could overflow an int and make stoi throw
    // outside the try block below.
    if (data > 2)
        ack = std::stoi(frame.substr(2, std::min<size_t>(data - 2, 9)));
    boost::json::error_code error;
    const JsonNode event = boost::json::parse(std::string_view(frame).substr(data), error);
    if (error || !event.is_array() || event.as_array().size() < 2 || event.as_array()[0] != "data" ||
        !event.as_array()[1].is_object())
        return;
    // A packet that makes its handler throw costs the client that packet alone; the connection
    // stays open.
    try
    {
        TakeEvent(connection, ack, event.as_array()[1]);
    }
    catch (const std::exception& failure)
    {
        gDroppedPackets(std::string("The chat stand-in dropped a packet: ") + failure.what());
    }
}

void ChatRoom::TakeEvent(Connection& connection, std::optional<int> ack, const JsonNode& packet)
{
    const Field fields(&packet, "packet");
    const int type = fields["type"].Int();
    // Stays null for packets that have no answer, and then nothing is acknowledged even if the
    // client gave an id.
    JsonNode answer;
    if (type == kLogin)
        answer = Login(connection, packet);
    else if (!connection.User)
        return;
    else if (type == kJoin)
    {
        // A channel of 0 or less is refused and the connection stays where it was: from channel
        // 900, a join of 0 is answered with result false and channelNum 900.
        const int channel = fields["channelNum"].Int();
        if (channel > 0)
            connection.Channel = channel;
        answer = JsonObject{{"result", channel > 0}, {"channelNum", connection.Channel}, {"msg", ""}};
    }
    else if (type == kLeave && fields["channel"].Int() == kClan)
        connection.InClan = false;
    else if (type == kChat || type == kWhisper)
        Chat(connection, packet, type == kWhisper);
    else if (type == kFetch)
    {
        // Fetching the clan's history is how a client comes back to its channel after leaving it.
        if (fields["channel"].Int() == kClan)
            connection.InClan = connection.User->ClanId != 0;
        answer = History(connection, fields["channel"].Int());
    }

    if (ack && !answer.is_null())
        connection.Link->Send("43" + std::to_string(*ack) + boost::json::serialize(JsonArray{answer}));
}

JsonObject ChatRoom::Login(Connection& connection, const JsonNode& packet)
{
    const Field fields(&packet, "packet");
    // A connection stays with the account that logged it in, and with its place among the connections.
    if (connection.User)
        return {{"result", false}, {"channelNum", connection.Channel}, {"msg", "Logged in already"}};
    // A token that identifies nobody leaves User empty, so the client may try again on the same
    // connection.
    connection.User = mIdentify(fields["authToken"] ? fields["authToken"].Text() : "");
    if (!connection.User)
        return {{"result", false}, {"channelNum", 0}, {"msg", "Not logged in to the game"}};
    // An account hears the chat on its newest connection alone, which takes the place of the one before. Their
    // callbacks find nothing from here on.
    std::erase_if(mConnections, [&](const auto& entry) {
        const Connection& other = *entry.second;
        const bool replaced = &other != &connection && other.User && other.User->Id == connection.User->Id;
        if (replaced)
            other.Link->Close();
        return replaced;
    });
    connection.Link->Trust(connection.User->Id);
    connection.InClan = connection.User->ClanId != 0;
    const int country = fields["lastChannel"] ? fields["lastChannel"].Int() : 0;
    connection.Channel = country > 0 ? country : kWorldChannel;
    return {{"result", true}, {"channelNum", connection.Channel}, {"msg", ""}};
}

// Counts the message as sent when it returns true, so it is to be called once for each message. A
// refused one is not counted.
bool ChatRoom::MaySend(Connection& connection, const std::string& text)
{
    const auto refuse = [&](const char* why) {
        connection.Link->Send(Frame(*Message({}, kSystem, why, "")));
        return false;
    };
    if (Strings::Length(text) > kLongestMessage)
        return refuse(kTooLong);
    const DateTime now = mClock();
    // With a window of 30 seconds and messages at 0, 1, 2, 3 and 4, a sixth at 29 is refused; at
    // 30 the first has left the window and the sixth passes.
    const auto isOld = [&](DateTime sentAt) { return sentAt + kSendingWindow <= now; };
    std::deque<DateTime>& sent = mSent[connection.User->Id];
    while (!sent.empty() && isOld(sent.front()))
        sent.pop_front();
    if (sent.size() >= kMessagesPerWindow)
        return refuse(kTooFast);
    // Comes before the sweep below, which would otherwise take this account's empty entry. With 3
    // connections the sweep starts at the 12th entry.
    sent.push_back(now);
    // The accounts that have sent nothing lately are forgotten now and then, so that what is kept stays bounded.
    if (mSent.size() > 2 * mConnections.size() + kMessagesPerWindow)
        std::erase_if(mSent, [&](const auto& entry) { return entry.second.empty() || isOld(entry.second.back()); });
    return true;
}

void ChatRoom::Chat(Connection& connection, const JsonNode& packet, bool isWhisper)
{
    const Field fields(&packet, "packet");
    std::string text = fields["msg"].Text();
    if (text.empty() || !MaySend(connection, text))
        return;
    // Masked after the length check, so the limit applies to what the player typed, and before the
    // text is kept or sent, so histories hold the masked form too.
    text = OffensiveWords().MaskWords(text);
    const ChatUser& sender = *connection.User;
    if (isWhisper)
    {
        // A whisper to a name that nobody holds is dropped: it would otherwise wait for the name's next owner.
        const std::string receiver = fields["receiver"].Text();
        const std::optional<uint64_t> receiverId = receiver.empty() ? std::nullopt : mFindName(receiver);
        if (!receiverId)
            return;
        // Both histories share this one message. A whisper to oneself is kept once, and the single
        // loop below sends it once to each connection.
        const Shared message = Message(sender, kWhisperChannel, std::move(text), receiver);
        Remember(mWhisperHistory[sender.Id], message);
        if (*receiverId != sender.Id)
            Remember(mWhisperHistory[*receiverId], message);
        const std::string frame = Frame(*message);
        for (const auto& [id, other] : mConnections)
            if (other->User && (other->User->Id == *receiverId || other->User->Id == sender.Id))
                other->Link->Send(frame);
        return;
    }

    // Clients can post to the clan and public channels only. Any other type is dropped, so notices
    // and system messages come from the server alone.
    const int channel = fields["channelType"].Int();
    if (channel == kClan)
    {
        // InClan also vouches that ClanId is not 0, so no history is ever kept under clan 0.
        if (!connection.InClan)
            return;
        const Shared message = Message(sender, kClan, std::move(text), "");
        Remember(mClanHistory[sender.ClanId], message);
        const std::string frame = Frame(*message);
        for (const auto& [id, other] : mConnections)
            if (other->User && other->InClan && other->User->ClanId == sender.ClanId)
                other->Link->Send(frame);
    }
    else if (channel == kPublic)
    {
        // Public lines are not kept: they reach those who are in the sender's channel now, and a
        // fetch of that channel finds none.
        const std::string frame = Frame(*Message(sender, kPublic, std::move(text), ""));
        for (const auto& [id, other] : mConnections)
            if (other->User && other->Channel == connection.Channel)
                other->Link->Send(frame);
    }
}

// Looks up with find, so that asking creates no empty history. A channel without one, or a clan
// channel the connection has left, gives an empty list.
JsonObject ChatRoom::History(const Connection& connection, int channel) const
{
    JsonArray messages;
    const std::deque<Shared>* history = nullptr;
    if (channel == kClan && connection.InClan)
        if (const auto found = mClanHistory.find(connection.User->ClanId); found != mClanHistory.end())
            history = &found->second;
    if (channel == kWhisperChannel)
        if (const auto found = mWhisperHistory.find(connection.User->Id); found != mWhisperHistory.end())
            history = &found->second;
    if (history)
        for (const Shared& message : *history)
            messages.push_back(*message);
    return {{"channel", channel}, {"data", std::move(messages)}};
}

// The type follows from the channel: whispers carry 5, everything else 4, system messages
// included. The timestamp is in milliseconds since the Unix epoch.
ChatRoom::Shared ChatRoom::Message(const ChatUser& sender, int channel, std::string text, std::string receiver) const
{
    const int64_t milliseconds = static_cast<int64_t>((mClock() - DateTime::UnixEpoch()).TotalMilliseconds());
    return std::make_shared<const JsonObject>(JsonObject{{"type", channel == kWhisperChannel ? kWhisper : kChat},
                                                         {"name", sender.Name},
                                                         {"msg", std::move(text)},
                                                         {"channelType", channel},
                                                         {"sender", sender.Id ? std::to_string(sender.Id) : ""},
                                                         {"receiver", std::move(receiver)},
                                                         {"tier", 0},
                                                         {"grade", 0},
                                                         {"rank", 0},
                                                         {"timestamp", milliseconds}});
}

std::string ChatRoom::Frame(const JsonObject& message)
{
    return "42" + boost::json::serialize(JsonArray{"msg", message});
}

// Newest at the front, so the 101st message pushes the oldest off the back.
void ChatRoom::Remember(std::deque<Shared>& history, const Shared& message)
{
    history.push_front(message);
    if (history.size() > kHistoryLength)
        history.pop_back();
}
} // namespace DevServer
