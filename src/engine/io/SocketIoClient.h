#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/runtime/Event.h"

#include <atomic>
#include <map>
#include <optional>

class WebSocket;

// A Socket.IO 2 client (Engine.IO 3) for the default namespace, over WebSocket only. Its owner calls `Poll` once a
// frame. Besides the server's events it raises "connecting", "connect", "disconnect", "error", "reconnect_attempt",
// "reconnecting" and "reconnect". Whatever is malformed is dropped.
class SocketIoClient
{
public:
    using Arguments = std::vector<JsonValue>;
    using Acknowledgement = std::function<void(const Arguments&)>;

    // `url` ends in the server's path, as in "https://host/socket.io/".
    explicit SocketIoClient(std::string url);
    ~SocketIoClient();

    // From here until `Close`, a lost connection is tried again without end.
    void Open();
    void Close();
    bool IsConnected() const { return mIsConnected; }
    // It is connecting, or waits for an acknowledgement or the answer to a probe.
    bool IsBusy() const { return mSocket && (!mIsConnected || !mAwaited.empty() || mPongs < mProbeAnsweredBy); }
    // Pings the server out of turn. A server takes a connection's frames in the order they came and answers each ping
    // in turn, so once this one's answer is in, the server has taken all that was sent before it, and all that it had
    // to send on this connection before has arrived. Dropped while not connected; the answer never comes once the
    // connection ends.
    void Probe();
    // How many frames the clients of this program have sent, probes included: a wait that probes need not probe again
    // until this changes.
    static uint64_t FramesSent() { return sFramesSent.load(std::memory_order_relaxed); }

    Event<const Arguments&>& On(const std::string& event) { return mEvents[event]; }
    // Dropped while not connected. An acknowledgement that is due when the connection ends never comes.
    void Emit(std::string_view event, const JsonValue& argument, Acknowledgement acknowledged = {});
    void Poll();

    // In real seconds; the delay doubles with each failed attempt.
    float ReconnectionDelay = 1;
    float ReconnectionDelayMax = 5;

private:
    // Stands in for the connection in tests.
    friend struct SocketIoClientProbe;

    void Send(std::string frame);
    void Connect();
    void Disconnect();
    void Lose(const std::string& reason);
    void KeepAlive();
    void TakeFrame(std::string_view frame);
    void TakeHandshake(const JsonValue& handshake);
    void TakePacket(std::string_view packet);
    void Raise(const std::string& event, const Arguments& arguments = {});

    static inline std::atomic<uint64_t> sFramesSent = 0;

    std::string mUrl;
    std::unique_ptr<WebSocket> mSocket;
    std::map<std::string, Event<const Arguments&>> mEvents;
    std::map<int, Acknowledgement> mAwaited;
    int mNextAcknowledgement = 0;
    // On this connection: the pings sent and answered, and the answer that the latest probe awaits.
    int mPings = 0;
    int mPongs = 0;
    int mProbeAnsweredBy = 0;
    bool mIsConnected = false;
    int mAttempts = 0;
    double mPingInterval = 0;
    double mPingTimeout = 0;
    std::optional<double> mReconnectAt;
    std::optional<double> mPingAt;
    // When a silent server is given up, by the wall clock.
    std::optional<double> mDeadline;
};
