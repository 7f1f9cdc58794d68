/*
 * Carries length-prefixed records over TCP, with one background thread for each client or server.
 * Callers queue sends and closes under a mutex and wake the thread through a pipe; the thread
 * polls the sockets, moves the bytes and queues what happened. Update, called by the owner, takes
 * that queue and raises the events, so handlers run on the owner's thread. The connection table
 * belongs to the background thread while it runs. Server and Client differ in how a connection
 * begins and in what closing a socket means to them.
 */
#include "engine/io/socket/TcpPeers.h"

#include "engine/runtime/ScopeGuard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace MessageSocket
{
namespace
{
// Passed to listen as the limit for connections waiting to be accepted.
constexpr int kBacklog = 100;
// Reads and writes take at most this many ranges at once.
constexpr size_t kMostRanges = 64;

std::string ErrorName(int error)
{
    return std::strerror(error);
}

// Turns off Nagle's algorithm, so a small record is not held back to be joined with later data. A
// failure is ignored, since the socket works without it.
void SetNoDelay(int socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// The storage is large enough for IPv4 and IPv6; Length says how much of it the chosen family
// uses.
struct Address
{
    sockaddr_storage Storage{};
    socklen_t Length = 0;
};

// Accepts numeric addresses only and looks up no names. IPv4 is tried first, and the result is
// empty for other text or a port outside 0 to 65535.
std::optional<Address> ParseAddress(const std::string& text, int port)
{
    Address address;
    if (port < 0 || port > UINT16_MAX)
        return std::nullopt;
    auto& v4 = reinterpret_cast<sockaddr_in&>(address.Storage);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address.Storage);
    if (inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1)
    {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
        address.Length = sizeof(v4);
    }
    else if (inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1)
    {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        address.Length = sizeof(v6);
    }
    else
        return std::nullopt;
    return address;
}

// The ranges as the system takes them, without the ones already done.
std::vector<iovec> Vectors(const Message::BufferList& buffers, size_t skip = 0)
{
    std::vector<iovec> vectors;
    for (const std::span<uint8_t> buffer : buffers)
    {
        // Ranges past the limit are left for the next call, which starts from the progress made by
        // then.
        if (vectors.size() == kMostRanges)
            break;
        // With ranges of 2 and 10 bytes and a skip of 5, the first is dropped, leaving 3 to skip,
        // and the second starts at its byte 3 with 7 left.
        if (skip >= buffer.size())
        {
            skip -= buffer.size();
            continue;
        }
        vectors.push_back({buffer.data() + skip, buffer.size() - skip});
        skip = 0;
    }
    return vectors;
}

size_t TotalSize(const Message::BufferList& buffers)
{
    size_t total = 0;
    for (const std::span<uint8_t> buffer : buffers)
        total += buffer.size();
    return total;
}
} // namespace

size_t UserToken::ReceiveSpace() const
{
    return TotalSize(mReceiveBuffers);
}

// Returns to the state between records: no message in hand, and the next read may fill only the
// length prefix.
void UserToken::ReadyToReceiveLength()
{
    mReadTotal = 0;
    mCurrentMessage = {};
    mReceiveBuffers = {mSizeReadBuffer};
}

void UserToken::Reset()
{
    ReadyToReceiveLength();
}

// Advances the record by count bytes just read into the receive buffers. Those buffers cover only
// the rest of the prefix or of the body, so one read cannot run into the next record. Returns an
// empty handle until the body is complete, including when only the prefix has been finished.
MessageHandle UserToken::Received(size_t count)
{
    if (count == 0 || count > ReceiveSpace())
        throw std::logic_error("A read must fill part of the receive buffers");
    mReadTotal += count;
    if (!mCurrentMessage)
    {
        if (mReadTotal < mSizeReadBuffer.size())
        {
            // A prefix may arrive in pieces; the next read continues behind the bytes already
            // there.
            mReceiveBuffers = {std::span(mSizeReadBuffer).subspan(mReadTotal)};
            return {};
        }
        // Low byte first: 05 01 means 5 + 256 = 261 bytes of body.
        mSizeTotal = mSizeReadBuffer[0] | mSizeReadBuffer[1] << 8;
        if (mSizeTotal == 0)
            throw BadRecord("A record of no bytes");
        mCurrentMessage = Message::Pop();
        // From here reads go straight into the message's own storage, and mReadTotal counts body
        // bytes from zero.
        mCurrentMessage->BindToArgsReceive(mReceiveBuffers, mSizeTotal);
        mReadTotal = 0;
        mInitialBufferCount = mReceiveBuffers.size();
        return {};
    }
    if (mReadTotal < mSizeTotal)
    {
        Message::AdvanceRecevedOffset(mReceiveBuffers, mInitialBufferCount, mReadTotal);
        return {};
    }
    // Taken out first, because ReadyToReceiveLength clears the current message.
    MessageHandle finished = std::move(mCurrentMessage);
    finished->Position = mSizeTotal;
    finished->FinishWriting();
    ReadyToReceiveLength();
    return finished;
}

Peer::Peer()
{
    // Both ends are non-blocking: Wake must not stall on a full pipe, and the thread's draining
    // loop must end on an empty one.
    if (pipe2(mWakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("No pipe for a peer: " + ErrorName(errno));
}

Peer::~Peer()
{
    // The thread polls the pipe, so it has to be gone before the ends are closed.
    StopThread();
    for (const int end : mWakePipe)
        close(end);
}

void Peer::Log(std::string_view text) const
{
    if (mLogger)
        mLogger->Debug(text);
}

// Hands a record from the network side to Update. Records leave in the order they were queued, so
// a connection's data stays between its Connected and Disconnected.
void Peer::Queue(int connectionId, MessageType type, MessageHandle message)
{
    mReceivedMessages.Enqueue({.ConnectionID = connectionId, .Type = type, .MessageData = std::move(message)});
}

void Peer::Deliver(const ReceivedMessage& record)
{
    switch (record.Type)
    {
    case MessageType::Data: OnDataReceived(record.ConnectionID, record.MessageData); break;
    case MessageType::Disconnected: OnDisconnected(record.ConnectionID); break;
    case MessageType::Connected: OnConnected(record.ConnectionID); break;
    }
}

// Takes everything queued so far in one go; records that arrive while handlers run wait for the
// next call.
void Peer::Update()
{
    mReceivedMessages.DequeueAll(mReceiveMesageCache);
    // The messages go back to the pool even when a handler throws.
    const ScopeGuard release([this] { mReceiveMesageCache.clear(); });
    for (const ReceivedMessage& record : mReceiveMesageCache)
        Deliver(record);
}

// Delivers at most one record, and from a local variable, so it does not touch the batch that
// Update shares between calls.
void Peer::UpdateThreadSafe()
{
    if (ReceivedMessage record; mReceivedMessages.TryDequeue(record))
        Deliver(record);
}

void Peer::Send(int connectionId, MessageHandle message)
{
    // A body of no bytes is not sent, because the receiving side treats a length of 0 as a bad
    // record and closes.
    if (!message || message->Position == 0)
        return;
    {
        const std::lock_guard lock(mCommandsMutex);
        // Whether the id is connected is checked later, in TakeCommands, on the thread that owns
        // the connection table.
        mCommands.push_back({.ConnectionID = connectionId, .Body = std::move(message)});
    }
    Wake();
}

// The request waits its turn behind sends queued earlier, so those are still written before the
// socket closes.
void Peer::Close(int connectionId)
{
    {
        const std::lock_guard lock(mCommandsMutex);
        mCommands.push_back({.ConnectionID = connectionId, .Close = true});
    }
    Wake();
}

// Makes poll return. Call it after the work is queued, or the thread may look too early and go
// back to sleep.
void Peer::Wake() const
{
    const uint8_t byte = 1;
    // A full pipe already wakes the thread.
    [[maybe_unused]] const ssize_t written = write(mWakePipe[1], &byte, 1);
}

void Peer::EnsureThread()
{
    if (!mThread.joinable())
        mThread = std::thread([this] { Run(); });
}

// The flag is set before the wake-up so that the loop sees it, and cleared after the join so that
// a later EnsureThread can run again. Must not be called on the peer's own thread, which cannot
// join itself.
void Peer::StopThread()
{
    if (!mThread.joinable())
        return;
    mStopping = true;
    Wake();
    mThread.join();
    mStopping = false;
}

// Enters the token under its id with a clean receive state. The table only borrows the token. A
// client passes false, as its connection is not yet established, and reports it from
// FinishConnect.
void Peer::AddConnection(UserToken& token, bool queueConnected)
{
    token.Reset();
    mConnections[token.ConnectionID] = Connection{.Token = &token};
    if (queueConnected)
    {
        token.IsConnected = true;
        Queue(token.ConnectionID, MessageType::Connected);
    }
}

// Drops a half-received record and queues Disconnected, even if no socket was ever opened; a
// failed connection attempt is therefore reported this way too.
void Peer::CloseSocket(UserToken& token)
{
    token.Reset();
    if (token.Socket >= 0)
    {
        shutdown(token.Socket, SHUT_WR);
        close(token.Socket);
    }
    token.Socket = -1;
    token.IsConnected = false;
    Queue(token.ConnectionID, MessageType::Disconnected);
}

// Destroys the connection, so the caller must not use its reference afterwards.
void Peer::DoClose(Connection& connection)
{
    // Fetched before the erase, which destroys the entry that points to it.
    UserToken& token = *connection.Token;
    mConnections.erase(token.ConnectionID);
    CloseSocket(token);
}

void Peer::TakeCommands()
{
    std::vector<Command> commands;
    {
        const std::lock_guard lock(mCommandsMutex);
        // Swapping keeps the lock short: senders do not wait while the commands are carried out.
        commands.swap(mCommands);
    }
    for (Command& command : commands)
    {
        const auto found = mConnections.find(command.ConnectionID);
        // Commands for a connection that is gone, not yet established or already closing are
        // dropped.
        if (found == mConnections.end() || !found->second.Token->IsConnected || found->second.Closing)
            continue;
        Connection& connection = found->second;
        if (command.Close)
        {
            connection.Closing = true;
            // With records still waiting, Flush closes the connection once the last has been
            // written.
            if (connection.Sending.empty())
                DoClose(connection);
            continue;
        }
        // The length must fit the record's prefix, so a longer body cannot be framed.
        if (command.Body->Position > kMaxRecordBody)
        {
            Log(fmt::format("A record of {} bytes is too long to send; connection {} is closed", command.Body->Position,
                            command.ConnectionID));
            // What was sent before it still goes.
            connection.Closing = true;
            if (connection.Sending.empty())
                DoClose(connection);
            continue;
        }
        Outgoing& outgoing = connection.Sending.emplace_back(Outgoing{.Body = std::move(command.Body)});
        // Binding comes after the move, on the message now held by the queue entry, which keeps it
        // alive until its last byte is sent.
        outgoing.Body->BindToArgsSend(outgoing.Buffers);
    }
}

// Writes queued records in order until the queue is empty or the socket takes no more. May destroy
// the connection, on an error or when a requested close has become due, so callers have to look it
// up again.
void Peer::Flush(Connection& connection)
{
    while (!connection.Sending.empty())
    {
        Outgoing& outgoing = connection.Sending.front();
        const std::vector<iovec> vectors = Vectors(outgoing.Buffers, outgoing.Sent);
        msghdr header{};
        header.msg_iov = const_cast<iovec*>(vectors.data());
        header.msg_iovlen = vectors.size();
        // MSG_NOSIGNAL makes writing to a closed connection an error here instead of a SIGPIPE
        // that would end the process.
        const ssize_t sent = sendmsg(connection.Token->Socket, &header, MSG_NOSIGNAL);
        if (sent < 0)
        {
            // The record stays at the front with its progress, and Run watches for writability
            // while the queue is not empty.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            Log("A send failed: " + ErrorName(errno));
            DoClose(connection);
            return;
        }
        outgoing.Sent += static_cast<size_t>(sent);
        // After 200 of 300 bytes, the next round skips 200 and offers the other 100.
        if (outgoing.Sent < TotalSize(outgoing.Buffers))
            continue;
        connection.Sending.pop_front();
    }
    if (connection.Closing)
        DoClose(connection);
}

// Reads until the socket has nothing more to give. May destroy the connection, as a bad record, an
// error or the end of the stream closes it.
void Peer::Receive(Connection& connection)
{
    UserToken& token = *connection.Token;
    while (true)
    {
        const std::vector<iovec> vectors = Vectors(token.ReceiveBuffers());
        const ssize_t count = readv(token.Socket, vectors.data(), static_cast<int>(vectors.size()));
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        // Zero means that the other side has finished sending, which closes the connection without
        // an error being logged.
        if (count <= 0)
        {
            if (count < 0)
                Log("A receive failed: " + ErrorName(errno));
            DoClose(connection);
            return;
        }
        try
        {
            if (MessageHandle record = token.Received(static_cast<size_t>(count)))
                Queue(token.ConnectionID, MessageType::Data, std::move(record));
        }
        catch (const UserToken::BadRecord& error)
        {
            Log(fmt::format("{} from connection {}, which is closed", error.what(), token.ConnectionID));
            DoClose(connection);
            return;
        }
    }
}

// The thread's loop: build the poll list, sleep, serve the wake pipe, then new connections, then
// the established ones. There is no timeout, so work queued from outside is noticed only through
// Wake.
void Peer::Run()
{
    std::vector<pollfd> watched;
    std::vector<int> ids;
    while (!mStopping)
    {
        watched.assign(1, {.fd = mWakePipe[0], .events = POLLIN});
        if (ListenSocket() >= 0)
            watched.push_back({.fd = ListenSocket(), .events = POLLIN});
        // Connections follow the pipe and, if there is one, the listening socket. With a listener
        // this is 2, so ids[0] belongs to watched[2].
        const size_t firstConnection = watched.size();
        ids.clear();
        for (const auto& [id, connection] : mConnections)
        {
            // Writability is asked for only when something waits to be written, since an idle
            // socket is nearly always writable and poll would return at once. A pending connect
            // signals its outcome as writability, so that alone is watched.
            const bool writes = !connection.Sending.empty() || IsConnecting(connection);
            watched.push_back(
                {.fd = connection.Token->Socket,
                 .events = static_cast<short>(IsConnecting(connection) ? POLLOUT : POLLIN | (writes ? POLLOUT : 0))});
            ids.push_back(id);
        }
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
        {
            Log("Polling failed: " + ErrorName(errno));
            return;
        }
        if (watched[0].revents)
        {
            // The pipe is emptied before the commands are taken. A command queued after that
            // leaves a new byte and causes another round, so none is overlooked.
            std::array<uint8_t, 256> drained{};
            while (read(mWakePipe[0], drained.data(), drained.size()) > 0)
            {
            }
            OnWake();
            TakeCommands();
        }
        // A first index above 1 means the second entry is the listener and not a connection.
        if (firstConnection > 1 && watched[1].revents && ListenSocket() >= 0)
            Accept();
        for (size_t index = 0; index < ids.size(); ++index)
        {
            const short events = watched[firstConnection + index].revents;
            const auto found = mConnections.find(ids[index]);
            // Closed or replaced since the poll began.
            if (!events || found == mConnections.end() ||
                found->second.Token->Socket != watched[firstConnection + index].fd)
                continue;
            if (IsConnecting(found->second))
            {
                FinishConnect(found->second);
                continue;
            }
            // Hang-ups and errors go to Receive as well, where the read picks up remaining data
            // and then finds the reason to close.
            if (events & (POLLIN | POLLHUP | POLLERR))
                Receive(found->second);
            // Looked up again, because Receive may have closed the connection.
            const auto still = mConnections.find(ids[index]);
            if (still != mConnections.end() && (events & POLLOUT))
                Flush(still->second);
        }
        // Sends queued while the thread was busy go out before it sleeps.
        for (auto it = mConnections.begin(); it != mConnections.end();)
        {
            // The iterator moves on first, because Flush may erase this entry.
            Connection& connection = (it++)->second;
            if (!connection.Sending.empty() && !IsConnecting(connection))
                Flush(connection);
        }
    }
}

Client::Client(int clientId, size_t) : mToken(clientId) {}

Client::~Client()
{
    // Stopped here and not left to the base destructor, because the thread calls this class's
    // overrides and uses its members. The socket is then closed directly, with no Disconnected
    // record.
    StopThread();
    if (mToken.Socket >= 0)
        close(mToken.Socket);
}

// Returns at once; the outcome comes as a Connected or Disconnected record. A call during an
// attempt or a connection is logged and ignored.
void Client::Connect(const std::string& address, int port)
{
    if (mStatus != ConnectionStatus::Disconnected)
    {
        Log("Invalid connect function call");
        return;
    }
    mStatus = ConnectionStatus::Connecting;
    mRemoteEndPoint = fmt::format("{}:{}", address, port);
    mPendingAddress = address;
    mPendingPort = port;
    // Set after the address and port, which the thread reads only once it has seen this flag.
    mConnectPending = true;
    EnsureThread();
    Wake();
}

void Client::OnWake()
{
    // Other wake-ups, such as those of sends, end here; the exchange makes sure that one request
    // is served once.
    if (!mConnectPending.exchange(false))
        return;
    const std::optional<Address> address = ParseAddress(mPendingAddress, mPendingPort);
    if (!address)
    {
        Log("Not a numeric address: " + mRemoteEndPoint);
        // Sets the status back to Disconnected, so that Connect can be called again.
        CloseSocket(mToken);
        return;
    }
    mToken.Socket = socket(address->Storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (mToken.Socket < 0)
    {
        Log(ErrorName(errno));
        CloseSocket(mToken);
        return;
    }
    SetNoDelay(mToken.Socket);
    // Registered before connecting, so that an immediate success finds its entry and a pending one
    // is polled.
    AddConnection(mToken, false);
    if (connect(mToken.Socket, reinterpret_cast<const sockaddr*>(&address->Storage), address->Length) == 0)
        FinishConnect(mConnections.at(mToken.ConnectionID));
    else if (errno != EINPROGRESS)
    {
        Log(ErrorName(errno));
        CloseSocket(mToken);
        mConnections.erase(mToken.ConnectionID);
    }
}

// Runs when the connect has an outcome; SO_ERROR holds it, with 0 for success.
void Client::FinishConnect(Connection& connection)
{
    int error = 0;
    socklen_t length = sizeof(error);
    getsockopt(mToken.Socket, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0)
    {
        Log(ErrorName(error));
        // This destroys the entry that connection refers to, so only the token is used from here
        // on.
        mConnections.erase(mToken.ConnectionID);
        CloseSocket(mToken);
        return;
    }
    mStatus = ConnectionStatus::Connected;
    mToken.IsConnected = true;
    connection.Token = &mToken;
    Queue(mToken.ConnectionID, MessageType::Connected);
}

void Client::Send(MessageHandle message)
{
    // Messages sent before the connection is established, or after it is gone, are dropped
    // silently.
    if (mStatus == ConnectionStatus::Connected)
        Peer::Send(mToken.ConnectionID, std::move(message));
}

void Client::Disconnect()
{
    // Only asks for the close; the status changes later, when the thread closes the socket. An
    // attempt still in progress is left alone.
    if (mStatus == ConnectionStatus::Connected)
        Close(mToken.ConnectionID);
}

void Client::CloseSocket(UserToken& token)
{
    // Set before Disconnected is queued, so a handler of that event can call Connect at once.
    mStatus = ConnectionStatus::Disconnected;
    Peer::CloseSocket(token);
}

Server::Server(int maxConnections) : mMaxConnectionCount(maxConnections) {}

Server::~Server()
{
    Stop();
}

// Creates all tokens up front, with ids from 0 to the maximum less one. The dictionary owns them
// and the pool lists the free ones. Call it once, before Start: with an empty pool, Accept closes
// each new socket.
void Server::Init()
{
    const std::lock_guard lock(mTokenMutex);
    for (int id = 0; id < mMaxConnectionCount; ++id)
    {
        auto& token = mConnectionDic[id] = std::make_unique<UserToken>(id);
        mTokenPool.push_back(token.get());
    }
}

void Server::Start(int port)
{
    if (mIsRunning)
        return;
    const std::optional<Address> address = ParseAddress("127.0.0.1", port);
    if (!address)
        throw std::invalid_argument(fmt::format("No port {}", port));
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        throw std::runtime_error("No socket to listen on: " + ErrorName(errno));
    const int on = 1;
    // Lets the port be bound again while old connections on it are still in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    SetNoDelay(listener);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address->Storage), address->Length) != 0 ||
        listen(listener, kBacklog) != 0)
    {
        // Kept because close may change errno.
        const int error = errno;
        close(listener);
        throw std::runtime_error(fmt::format("Cannot listen on port {}: {}", port, ErrorName(error)));
    }
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    // Port 0 lets the system choose, so the real number is read back.
    getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
    mPort = ntohs(bound.sin_port);
    mListenSocket = listener;
    mIsRunning = true;
    // The listener is stored before the thread starts, so its first poll already includes it.
    EnsureThread();
    Wake();
}

void Server::Stop()
{
    if (!mIsRunning)
        return;
    mIsRunning = false;
    // With the thread gone, its sockets are this thread's to close.
    StopThread();
    close(mListenSocket.exchange(-1));
    while (!mConnections.empty())
    {
        // Taken before the erase. CloseSocket puts each token back in the pool and queues its
        // Disconnected, which a later Update still delivers.
        UserToken& token = *mConnections.begin()->second.Token;
        mConnections.erase(mConnections.begin());
        CloseSocket(token);
    }
}

// Needs no work of its own on waking; sends and closes are handled by TakeCommands.
void Server::OnWake() {}

// Accepts until no connection is waiting. Each needs a free token, which sets the limit on
// connections.
void Server::Accept()
{
    while (true)
    {
        const int socket = accept4(mListenSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0)
        {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                Log("Accepting failed: " + ErrorName(errno));
            return;
        }
        UserToken* token = nullptr;
        {
            const std::lock_guard lock(mTokenMutex);
            if (!mTokenPool.empty())
            {
                // Freed tokens join at the back, so an id is reused as late as possible: of 0, 1
                // and 2, a returned 0 comes after the other two.
                token = mTokenPool.front();
                mTokenPool.pop_front();
            }
        }
        if (!token)
        {
            // With no token free the newcomer is closed, and the loop goes on to clear the others
            // waiting.
            close(socket);
            continue;
        }
        const int count = ++mCurrentConnectionCount;
        Log(fmt::format("Client {} connected, Current Count : {}", token->ConnectionID, count));
        SetNoDelay(socket);
        token->Socket = socket;
        AddConnection(*token, true);
    }
}

// The token returns to the pool last, after its socket is reset and Disconnected is queued, so the
// id's next Connected follows that record.
void Server::CloseSocket(UserToken& token)
{
    Peer::CloseSocket(token);
    const int count = --mCurrentConnectionCount;
    Log(fmt::format("client {} has been disconnected from the server. There are {} clients connected to the server",
                    token.ConnectionID, count));
    const std::lock_guard lock(mTokenMutex);
    mTokenPool.push_back(&token);
}

void Server::Send(int connectionId, MessageHandle message)
{
    Peer::Send(connectionId, std::move(message));
}

// Queues the same message for each id; every connection keeps its own progress through it. Ids no
// longer connected are dropped when the thread takes the commands.
void Server::Send(const std::vector<int>& connectionIds, MessageHandle message)
{
    for (const int id : connectionIds)
        Peer::Send(id, message);
}
} // namespace MessageSocket
