/*
 * Speaks Socket.IO over a WebSocket, driven by `Poll`. The server's open frame sets the ping
 * times, and its connect packet starts the session, before which `Emit` and `Probe` do nothing.
 * Incoming frames pass from `TakeFrame` to `TakePacket` and reach listeners through `Raise`. A
 * lost connection goes through `Lose`, which plans the next attempt, while `Close` cancels it.
 */
#include "engine/io/SocketIoClient.h"

#include "engine/io/WebSocket.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"

#include <chrono>

namespace
{
// In seconds, as are all times here.
constexpr double kConnectTimeout = 20;
constexpr double kDefaultPingInterval = 25;
constexpr double kDefaultPingTimeout = 5;

// The first character of a frame, and of the packet inside a message frame.
enum FrameType : char
{
    kOpen = '0',
    kClose = '1',
    kPing = '2',
    kPong = '3',
    kMessage = '4'
};
enum PacketType : char
{
    kConnect = '0',
    kDisconnect = '1',
    kEvent = '2',
    kAcknowledge = '3',
    kError = '4'
};

double Now()
{
    return Time::PreciseUnscaledNow();
}

// Whether the server still answers is judged by the wall clock: frames may run faster or slower than the network.
double WallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SecondsOr(const JsonValue& milliseconds, double fallback)
{
    // Text that is no number, or not above zero, gives the fallback; "25000" gives 25.
    const int given = Strings::TryParse<int>(milliseconds.Text()).value_or(0);
    return given > 0 ? given / 1000.0 : fallback;
}
} // namespace

SocketIoClient::SocketIoClient(std::string url) : mUrl(std::move(url)) {}

SocketIoClient::~SocketIoClient() = default;

void SocketIoClient::Open()
{
    // While a reconnection is pending there is no socket, so opening then connects at once and
    // counts attempts from zero.
    if (mSocket)
        return;
    mAttempts = 0;
    Connect();
    Raise("connecting");
}

void SocketIoClient::Close()
{
    mReconnectAt.reset();
    if (mIsConnected)
        Send({kMessage, kDisconnect});
    Disconnect();
}

void SocketIoClient::Emit(std::string_view event, const JsonValue& argument, Acknowledgement acknowledged)
{
    if (!mIsConnected)
        return;
    // An event "move" with argument 5 and acknowledgement 7 goes out as 427["move",5].
    std::string frame{kMessage, kEvent};
    if (acknowledged)
    {
        frame += std::to_string(mNextAcknowledgement);
        mAwaited[mNextAcknowledgement++] = std::move(acknowledged);
    }
    Send(frame + JsonValue::Array().Append(event).Append(argument).ToJson());
}

void SocketIoClient::Probe()
{
    if (!mIsConnected)
        return;
    Send({kPing});
    // Pings and pongs are counted, so the probe is known by its number: after three earlier pings,
    // the fourth pong answers it.
    mProbeAnsweredBy = ++mPings;
}

void SocketIoClient::Send(std::string frame)
{
    sFramesSent.fetch_add(1, std::memory_order_relaxed);
    mSocket->Send(std::move(frame));
}

// Any handler may close or reopen the client, so the socket is looked at anew after each frame.
void SocketIoClient::Poll()
{
    if (mReconnectAt && Now() >= *mReconnectAt)
    {
        Connect();
        Raise("reconnect_attempt", {mAttempts});
        Raise("reconnecting", {mAttempts});
    }
    // The frame is held by value, because a handler may destroy the socket while its text is still
    // being read.
    while (const std::optional<std::string> frame = mSocket ? mSocket->Receive() : std::nullopt)
    {
        try
        {
            TakeFrame(*frame);
        }
        catch (const JsonError& error)
        {
            Log::Info(fmt::format("Dropped a malformed Socket.IO frame: {}", error.what()));
        }
    }
    // Looked at only after the waiting frames are taken, so those that came before the close still
    // count. The error is copied because `Lose` destroys the socket before passing the text on.
    if (mSocket && mSocket->IsClosed())
        Lose(std::string(mSocket->Error()));
    else if (mSocket)
        KeepAlive();
}

void SocketIoClient::Connect()
{
    mReconnectAt.reset();
    mPingAt.reset();
    // Runs until the connect packet arrives; earlier frames do not extend it.
    mDeadline = WallNow() + kConnectTimeout;
    mSocket = std::make_unique<WebSocket>(mUrl + "?EIO=3&transport=websocket");
}

void SocketIoClient::Disconnect()
{
    mSocket.reset();
    // Callbacks still waiting are dropped without being called.
    mAwaited.clear();
    mPings = mPongs = mProbeAnsweredBy = 0;
    // Raised last, with the old state cleared, so a handler may open the client again.
    if (std::exchange(mIsConnected, false))
        Raise("disconnect");
}

void SocketIoClient::Lose(const std::string& reason)
{
    // The delay doubles with each failure: a delay of 1 with a maximum of 5 gives 1, 2, 4, 5. It
    // is set before the events are raised, so a handler that calls `Close` cancels it.
    mReconnectAt = Now() + std::min<double>(ReconnectionDelay * std::exp2(mAttempts++), ReconnectionDelayMax);
    Disconnect();
    Raise("error", {reason});
}

void SocketIoClient::KeepAlive()
{
    if (mDeadline && WallNow() >= *mDeadline)
        return Lose("The server does not answer");
    // No pings go out before the handshake has set the first time.
    if (!mPingAt || Now() < *mPingAt)
        return;
    Send({kPing});
    ++mPings;
    mPingAt = Now() + mPingInterval;
    // A deadline that is already running stays, so further unanswered pings do not postpone it.
    mDeadline = mDeadline.value_or(WallNow() + mPingTimeout);
}

void SocketIoClient::TakeFrame(std::string_view frame)
{
    // Within a session any frame shows that the server is alive, not only a pong.
    if (mIsConnected)
        mDeadline.reset();
    // A ping's payload returns with the pong, "2probe" as "3probe". A message frame without a
    // packet is ignored, since `TakePacket` reads the first character.
    if (frame.starts_with(kOpen))
        TakeHandshake(JsonValue::Parse(frame.substr(1)));
    else if (frame.starts_with(kClose))
        Lose("The server closed the connection");
    else if (frame.starts_with(kPing))
        Send(static_cast<char>(kPong) + std::string(frame.substr(1)));
    else if (frame.starts_with(kPong))
        ++mPongs;
    else if (frame.starts_with(kMessage) && frame.size() > 1)
        TakePacket(frame.substr(1));
}

void SocketIoClient::TakeHandshake(const JsonValue& handshake)
{
    mPingInterval = SecondsOr(handshake["pingInterval"], kDefaultPingInterval);
    mPingTimeout = SecondsOr(handshake["pingTimeout"], kDefaultPingTimeout);
    mPingAt = Now() + mPingInterval;
}

void SocketIoClient::TakePacket(std::string_view packet)
{
    // Splits a packet into type, optional number and data: 27["move",5] has the number 7 and data
    // from the bracket on. For a lone type character the data is empty.
    const size_t dataStart = std::min(packet.find_first_not_of("0123456789", 1), packet.size());
    const std::optional<int> id = Strings::TryParse<int>(packet.substr(1, dataStart - 1));
    const std::string_view data = packet.substr(dataStart);
    // Data that begins with a slash names another namespace, and such packets are ignored.
    if (data.starts_with('/'))
        return;

    // A repeated connect packet changes nothing.
    if (packet[0] == kConnect && !std::exchange(mIsConnected, true))
    {
        mDeadline.reset();
        // Reset before the events, so that a later loss starts again from the shortest delay.
        const int attempts = std::exchange(mAttempts, 0);
        Raise("connect");
        if (attempts > 0)
            Raise("reconnect", {attempts});
    }
    else if (packet[0] == kDisconnect)
        Lose("The server ended the session");
    else if (packet[0] == kError)
        Raise("error", {JsonValue::Parse(data)});
    else if (packet[0] == kEvent && mIsConnected)
    {
        // The data must be an array that begins with the event's name; the rest become its
        // arguments.
        if (const Arguments parts = JsonValue::Parse(data).Elements(); !parts.empty() && parts[0].IsText())
            Raise(parts[0].Text(), {parts.begin() + 1, parts.end()});
    }
    else if (packet[0] == kAcknowledge && id && mAwaited.contains(*id))
    {
        const Arguments answer = JsonValue::Parse(data).Elements();
        // Taken out before the call, so it runs once at most, and the callback may emit or close,
        // which changes `mAwaited`.
        const auto awaited = mAwaited.extract(*id);
        Log::Guard("an acknowledgement", nullptr, [&] { awaited.mapped()(answer); });
    }
}

void SocketIoClient::Raise(const std::string& event, const Arguments& arguments)
{
    if (const auto listeners = mEvents.find(event); listeners != mEvents.end())
        listeners->second(arguments);
}
