#pragma once

#include "engine/io/socket/Message.h"
#include "engine/runtime/Event.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP client and server that exchange message buffers as records: a body's length in two bytes, least significant
// first, then the body. Each peer does its I/O on a thread of its own, and queues what arrives; its events reach the
// owner only from `Update`, on the owner's thread.
namespace MessageSocket
{
enum class ConnectionStatus
{
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
};

enum class MessageType
{
    Connected = 0,
    Disconnected = 1,
    Data = 2,
};

class ILogReceiver
{
public:
    virtual ~ILogReceiver() = default;
    virtual void Debug(std::string_view text) = 0;
    virtual void Exception(std::string_view text) = 0;
};

template <class T>
class ThreadSafeQueue
{
public:
    void Enqueue(T item)
    {
        const std::lock_guard lock(mMutex);
        mInnerQueue.push_back(std::move(item));
    }

    bool TryDequeue(T& item)
    {
        const std::lock_guard lock(mMutex);
        if (mInnerQueue.empty())
        {
            item = T{};
            return false;
        }
        item = std::move(mInnerQueue.front());
        mInnerQueue.pop_front();
        return true;
    }

    // Appends every item, oldest first, and empties the queue.
    void DequeueAll(std::vector<T>& items)
    {
        const std::lock_guard lock(mMutex);
        std::ranges::move(mInnerQueue, std::back_inserter(items));
        mInnerQueue.clear();
    }

private:
    std::mutex mMutex;
    std::deque<T> mInnerQueue;
};

// A body holds at least one byte and fits its two-byte length.
inline constexpr size_t kMaxRecordBody = 65535;

// One connection's receive state: it reads a length, then that many bytes of body, then the next length. Each read
// asks for no more than the rest of the current length or body, so a read never spans two records.
class UserToken
{
public:
    // A length of 0, which no peer sends, ends the connection.
    class BadRecord : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit UserToken(int connectionId = 0) : ConnectionID(connectionId) { ReadyToReceiveLength(); }

    int ConnectionID;
    bool IsConnected = false;
    int Socket = -1;

    // Where the next bytes go.
    Message::BufferList& ReceiveBuffers() { return mReceiveBuffers; }
    size_t ReceiveSpace() const;
    // After `count` bytes have arrived in `ReceiveBuffers`: the record that they finish, if any.
    MessageHandle Received(size_t count);
    // Forgets a half-read record.
    void Reset();
    bool IsMidRecord() const { return mCurrentMessage || mReadTotal > 0; }

private:
    void ReadyToReceiveLength();

    size_t mReadTotal = 0;
    size_t mSizeTotal = 0;
    size_t mInitialBufferCount = 0;
    std::array<uint8_t, 2> mSizeReadBuffer{};
    Message::BufferList mReceiveBuffers;
    MessageHandle mCurrentMessage;
};

// What client and server share: the queue of what arrived, and the I/O thread.
class Peer
{
public:
    struct ReceivedMessage
    {
        int ConnectionID = 0;
        MessageType Type = MessageType::Data;
        MessageHandle MessageData;
    };

    Peer();
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    Event<int> OnConnected;
    Event<int> OnDisconnected;
    // The message goes back to the pool after the handlers; one that keeps it keeps a copy of the handle.
    Event<int, const MessageHandle&> OnDataReceived;

    // The receiver is the caller's, and must outlive the peer.
    void SetLogger(ILogReceiver* logger) { mLogger = logger; }
    // Raises the events of everything that arrived since the last call, in order.
    void Update();
    // The same, for one record.
    void UpdateThreadSafe();

protected:
    struct Outgoing
    {
        MessageHandle Body;
        Message::BufferList Buffers;
        size_t Sent = 0;
    };
    struct Connection
    {
        UserToken* Token = nullptr;
        std::deque<Outgoing> Sending;
        bool Closing = false;
    };

    // Queues the message for that connection; an empty one is dropped, and one too long for a record ends the
    // connection.
    void Send(int connectionId, MessageHandle message);
    void Close(int connectionId);
    void Log(std::string_view text) const;

    // The I/O thread's.
    void Run();
    void StopThread();
    void EnsureThread();
    void Wake() const;
    virtual void OnWake() {}
    // Before the loop polls, and when the listening socket can accept.
    virtual int ListenSocket() const { return -1; }
    virtual void Accept() {}
    // A connecting socket became writable.
    virtual void FinishConnect(Connection&) {}
    virtual bool IsConnecting(const Connection&) const { return false; }
    virtual void CloseSocket(UserToken& token);

    void AddConnection(UserToken& token, bool queueConnected);
    void Queue(int connectionId, MessageType type, MessageHandle message = {});

    std::map<int, Connection> mConnections;
    std::atomic<bool> mStopping = false;

private:
    void Deliver(const ReceivedMessage& record);
    void Receive(Connection& connection);
    void Flush(Connection& connection);
    void DoClose(Connection& connection);
    void TakeCommands();

    ThreadSafeQueue<ReceivedMessage> mReceivedMessages;
    std::vector<ReceivedMessage> mReceiveMesageCache;
    ILogReceiver* mLogger = nullptr;

    struct Command
    {
        int ConnectionID = 0;
        MessageHandle Body;
        bool Close = false;
    };
    std::mutex mCommandsMutex;
    std::vector<Command> mCommands;
    std::array<int, 2> mWakePipe{-1, -1};
    std::thread mThread;
};

class Client : public Peer
{
public:
    // The receive buffer's size is chosen by the system.
    explicit Client(int clientId = 0, size_t receiveBufferSize = 0);
    ~Client() override;

    ConnectionStatus Status() const { return mStatus; }
    int ClientID() const { return mToken.ConnectionID; }
    const std::string& RemoteEndPoint() const { return mRemoteEndPoint; }

    // Numeric IPv4 or IPv6 addresses only. A failed connection is reported as a disconnection, with no connection
    // before it.
    void Connect(const std::string& address, int port);
    // Sends only while connected.
    void Send(MessageHandle message);
    void Disconnect();

protected:
    void OnWake() override;
    void FinishConnect(Connection& connection) override;
    bool IsConnecting(const Connection&) const override { return mStatus == ConnectionStatus::Connecting; }
    void CloseSocket(UserToken& token) override;

private:
    UserToken mToken;
    std::atomic<ConnectionStatus> mStatus = ConnectionStatus::Disconnected;
    std::string mRemoteEndPoint;
    // Set by the owner, started by the I/O thread.
    std::atomic<bool> mConnectPending = false;
    std::string mPendingAddress;
    int mPendingPort = 0;
};

// Listens on the loopback interface only.
class Server : public Peer
{
public:
    explicit Server(int maxConnections);
    ~Server() override;

    void Init();
    // Port 0 picks a free one, which `Port` then tells. Throws when it cannot listen.
    void Start(int port);
    void Stop();
    bool IsRunning() const { return mIsRunning; }
    int Port() const { return mPort; }
    int ConnectionCount() const { return mCurrentConnectionCount; }

    void Send(int connectionId, MessageHandle message);
    void Send(const std::vector<int>& connectionIds, MessageHandle message);

protected:
    int ListenSocket() const override { return mListenSocket; }
    void Accept() override;
    void OnWake() override;
    void CloseSocket(UserToken& token) override;

private:
    int mMaxConnectionCount;
    std::atomic<int> mListenSocket = -1;
    std::atomic<int> mCurrentConnectionCount = 0;
    std::atomic<bool> mIsRunning = false;
    std::atomic<bool> mStopPending = false;
    int mPort = 0;
    std::deque<UserToken*> mTokenPool;
    std::mutex mTokenMutex;
    std::map<int, std::unique_ptr<UserToken>> mConnectionDic;
};
} // namespace MessageSocket
