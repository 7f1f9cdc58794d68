/*
 * Drives real TCP peers over the loopback address and checks what they report: connections,
 * disconnections and whole records, each sent as a two-byte length and a body. Peers work in the
 * background but raise their events only when updated, so the tests pump them until a condition
 * holds and then compare what a listener collected. A raw socket stands in for a peer wherever the
 * bytes must be split or broken on purpose. The last test feeds the record reader directly,
 * without a network.
 */
#include "engine/io/socket/TcpPeers.h"

#include <arpa/inet.h>
#include <chrono>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace MessageSocket;
using namespace std::chrono_literals;

namespace
{
// What one peer heard, in order.
struct Heard
{
    std::vector<int> Connected;
    std::vector<int> Disconnected;
    std::vector<std::string> Records;

    // The handlers keep this object's address, so it must stay where it is after the call, and the
    // peer must not be pumped once it is gone.
    void Listen(Peer& peer)
    {
        peer.OnConnected.Subscribe([this](int id) { Connected.push_back(id); });
        peer.OnDisconnected.Subscribe([this](int id) { Disconnected.push_back(id); });
        peer.OnDataReceived.Subscribe(
            [this](int, const MessageHandle& message) { Records.push_back(TextOf(*message)); });
    }

    static std::string TextOf(Message& message)
    {
        std::string bytes(message.Length(), '\0');
        message.ReadBytes({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()}, 0, bytes.size());
        // Reading moves the message's position; putting it back leaves the message readable from
        // its start for whoever handles it next.
        message.ResetPosition();
        return bytes;
    }
};

MessageHandle MessageOf(std::string_view bytes)
{
    MessageHandle message = Message::Pop();
    message->WriteBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, 0, bytes.size());
    return message;
}

// A body that tells its number and its size apart from any other's.
std::string RecordBody(int number)
{
    // Sizes run from 1 to 3000: number 0 gives 1 byte and number 1 gives 1 + 7919 % 3000 = 1920.
    // As 7919 and 3000 share no factor, a size comes back only after 3000 numbers, and by then the
    // first byte has shifted by 3000 * 31 % 251 = 130. So no two of the first 10,000 bodies are
    // equal.
    const size_t size = 1 + (static_cast<size_t>(number) * 7919) % 3000;
    std::string body(size, '\0');
    for (size_t index = 0; index < size; ++index)
        body[index] = static_cast<char>((number * 31 + index) % 251);
    return body;
}

// Pumps the peers until `done`; false if they never get there.
template <class Done>
[[nodiscard]] bool PumpUntil(std::initializer_list<Peer*> peers, Done done, std::chrono::seconds patience = 30s)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The condition is asked before each round, so one that already holds pumps nothing. It may
    // also do work of its own, as the sending loop below does.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        for (Peer* peer : peers)
            peer->Update();
        // Leaves the peers' background work time to run between rounds.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A plain socket on the server's port, to send what no peer would.
class RawSocket
{
public:
    explicit RawSocket(int port) : mSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        // The port goes into the address in network byte order, hence htons.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            throw std::runtime_error("No connection");
    }
    ~RawSocket() { Close(); }

    void Write(std::string_view bytes) const
    {
        // The other side may have closed already; without MSG_NOSIGNAL such a send could raise
        // SIGPIPE and end the whole test program. A failed assertion here leaves just this
        // function, not the calling test.
        ASSERT_EQ(send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Piece by piece, with a pause between, so that each arrives in a read of its own.
    void Trickle(std::string_view bytes, size_t piece) const
    {
        for (size_t start = 0; start < bytes.size(); start += piece)
        {
            // substr shortens the last piece by itself: 702 bytes in pieces of 97 are seven full
            // ones and one of 23.
            Write(bytes.substr(start, piece));
            std::this_thread::sleep_for(2ms);
        }
    }
    void Close()
    {
        if (mSocket >= 0)
            close(std::exchange(mSocket, -1));
    }
    // Whether the other side closed, within a few seconds.
    bool WasClosed() const
    {
        timeval wait{.tv_sec = 5};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        char byte = 0;
        // Zero means an orderly close. A byte that arrives gives 1 and the timeout gives -1, so
        // both count as not closed.
        return recv(mSocket, &byte, 1, 0) == 0;
    }

private:
    int mSocket;
};

// Puts the body's length in front, low byte first: "ab" becomes 02 00 and the text, and 700 bytes
// start with BC 02. Two bytes hold no more than 65535, so longer bodies must not be passed in.
std::string Framed(std::string_view body)
{
    return std::string{static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)} + std::string(body);
}

struct Loopback
{
    explicit Loopback(int connections = 4) : Server(connections)
    {
        Server.Init();
        // Port 0 lets the system choose a free port, which tests then read from Port().
        // Subscribing after the start misses nothing, since events wait for an update.
        Server.Start(0);
        ServerHeard.Listen(Server);
    }

    MessageSocket::Server Server;
    Heard ServerHeard;
};
} // namespace

TEST(TcpPeers, ExchangeTenThousandRecordsEachWayInOrderAndWhole)
{
    constexpr int kRecords = 10'000;
    Loopback loopback;
    Client client(7);
    Heard clientHeard;
    clientHeard.Listen(client);
    client.Connect("127.0.0.1", loopback.Server.Port());
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client}, [&] { return !loopback.ServerHeard.Connected.empty(); }));
    // The client's own event needs its own wait: the server may hear of the connection first.
    ASSERT_TRUE(PumpUntil({&client}, [&] { return !clientHeard.Connected.empty(); }));
    EXPECT_EQ(clientHeard.Connected, std::vector{7});
    // The server numbers its connections itself, so its id is taken from the event and not assumed
    // to be the client's 7.
    const int serverSide = loopback.ServerHeard.Connected.at(0);

    int sent = 0;
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client},
                          [&] {
                              // Both write while both read, so that neither side's buffers merely fill.
                              for (int batch = 0; batch < 200 && sent < kRecords; ++batch, ++sent)
                              {
                                  client.Send(MessageOf(RecordBody(sent)));
                                  // The server counts down while the client counts up, so the two
                                  // directions carry different bodies at any moment and a mix-up
                                  // would show.
                                  loopback.Server.Send(serverSide, MessageOf(RecordBody(kRecords - 1 - sent)));
                              }
                              return std::ssize(loopback.ServerHeard.Records) == kRecords &&
                                     std::ssize(clientHeard.Records) == kRecords;
                          }))
        << loopback.ServerHeard.Records.size() << " and " << clientHeard.Records.size() << " arrived";
    for (int number = 0; number < kRecords; ++number)
    {
        ASSERT_EQ(loopback.ServerHeard.Records[number], RecordBody(number)) << number;
        ASSERT_EQ(clientHeard.Records[number], RecordBody(kRecords - 1 - number)) << number;
    }

    client.Disconnect();
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client}, [&] {
        return !loopback.ServerHeard.Disconnected.empty() && !clientHeard.Disconnected.empty();
    }));
    EXPECT_EQ(client.Status(), ConnectionStatus::Disconnected);
    EXPECT_EQ(loopback.Server.ConnectionCount(), 0);
}

TEST(TcpPeers, RecordsSplitAcrossReadsArriveWholeAndOnce)
{
    Loopback loopback;
    // Connecting needs no pumping, as the system completes it for a listening socket.
    RawSocket raw(loopback.Server.Port());
    const std::string longBody(700, 'L');
    // A length in two single bytes, a body across chunks in small pieces, then two records back to back.
    raw.Trickle(Framed("ab"), 1);
    raw.Trickle(Framed(longBody), 97);
    raw.Write(Framed("one") + Framed("two"));
    ASSERT_TRUE(PumpUntil({&loopback.Server}, [&] { return loopback.ServerHeard.Records.size() == 4; }));
    EXPECT_THAT(loopback.ServerHeard.Records, testing::ElementsAre("ab", longBody, "one", "two"));
}

TEST(TcpPeers, ABrokenRecordEndsOnlyItsConnection)
{
    Loopback loopback;
    Client bystander;
    Heard bystanderHeard;
    bystanderHeard.Listen(bystander);
    bystander.Connect("127.0.0.1", loopback.Server.Port());
    ASSERT_TRUE(PumpUntil({&loopback.Server, &bystander}, [&] { return !bystanderHeard.Connected.empty(); }));

    const std::pair<std::string, std::string> cases[] = {
        {"closes in the middle of a body", Framed("whole record").substr(0, 6)},
        {"closes in the middle of a length", std::string(1, '\x05')},
        {"sends a record of no bytes", std::string(2, '\0') + Framed("after")},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        // The list grows from case to case, so each case waits for one more than it found.
        const size_t disconnects = loopback.ServerHeard.Disconnected.size();
        RawSocket raw(loopback.Server.Port());
        raw.Write(bytes);
        // The wording of the description picks the branch: "closes" hangs up from this side, and
        // anything else expects the server to hang up. Rewording a case can change what it tests.
        if (what.starts_with("closes"))
            raw.Close();
        else
            EXPECT_TRUE(raw.WasClosed());
        ASSERT_TRUE(
            PumpUntil({&loopback.Server}, [&] { return loopback.ServerHeard.Disconnected.size() == disconnects + 1; }));
    }
    EXPECT_THAT(loopback.ServerHeard.Records, testing::IsEmpty());

    // The other connection goes on.
    bystander.Send(MessageOf("still here"));
    ASSERT_TRUE(PumpUntil({&loopback.Server}, [&] { return !loopback.ServerHeard.Records.empty(); }));
    EXPECT_EQ(loopback.ServerHeard.Records.back(), "still here");
    EXPECT_EQ(loopback.Server.ConnectionCount(), 1);
}

TEST(TcpPeers, ABodyTooLongForItsLengthEndsTheConnectionAndAnEmptyOneIsNotSent)
{
    Loopback loopback;
    Client client;
    Heard clientHeard;
    clientHeard.Listen(client);
    client.Connect("127.0.0.1", loopback.Server.Port());
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client}, [&] { return !clientHeard.Connected.empty(); }));

    // A message fresh from Pop has no bytes. Sending it neither reaches the server nor ends the
    // connection, as "last" still arrives after it.
    client.Send(Message::Pop());
    client.Send(MessageOf("last"));
    // What was queued before the oversized body still goes out; what is sent after it is dropped
    // with the connection.
    client.Send(MessageOf(std::string(kMaxRecordBody + 1, 'x')));
    client.Send(MessageOf("never"));
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client}, [&] {
        return !clientHeard.Disconnected.empty() && !loopback.ServerHeard.Disconnected.empty();
    }));
    EXPECT_THAT(loopback.ServerHeard.Records, testing::ElementsAre("last"));
    EXPECT_EQ(client.Status(), ConnectionStatus::Disconnected);

    // The largest body that fits still goes.
    client.Connect("127.0.0.1", loopback.Server.Port());
    // Asks the status, because the listener's Connected list still holds the first connection and
    // would end the wait at once.
    ASSERT_TRUE(PumpUntil({&client}, [&] { return client.Status() == ConnectionStatus::Connected; }));
    client.Send(MessageOf(std::string(kMaxRecordBody, 'y')));
    // Two, because "last" from the first connection is still in the list.
    ASSERT_TRUE(PumpUntil({&loopback.Server, &client}, [&] { return loopback.ServerHeard.Records.size() == 2; }));
    EXPECT_EQ(loopback.ServerHeard.Records.back(), std::string(kMaxRecordBody, 'y'));
}

TEST(TcpPeers, AFullServerClosesNewcomersAndAFailedConnectIsOneDisconnection)
{
    Loopback loopback(1);
    Client first(1);
    Client second(2);
    Heard firstHeard;
    Heard secondHeard;
    firstHeard.Listen(first);
    secondHeard.Listen(second);
    first.Connect("127.0.0.1", loopback.Server.Port());
    // The server must have counted the first client before the second tries, or the second could
    // take the only place.
    ASSERT_TRUE(PumpUntil({&loopback.Server, &first}, [&] { return !loopback.ServerHeard.Connected.empty(); }));
    second.Connect("127.0.0.1", loopback.Server.Port());
    ASSERT_TRUE(PumpUntil({&loopback.Server, &second}, [&] { return !secondHeard.Disconnected.empty(); }));
    // The newcomer sees itself disconnected, while the server reports neither a connection nor a
    // disconnection for it.
    EXPECT_EQ(loopback.ServerHeard.Connected.size(), 1U);
    EXPECT_EQ(loopback.Server.ConnectionCount(), 1);

    // Once the first leaves, its place is free again.
    first.Disconnect();
    // Waits for the server's side of the goodbye, since the place is the server's to free.
    ASSERT_TRUE(PumpUntil({&loopback.Server, &first}, [&] { return !loopback.ServerHeard.Disconnected.empty(); }));
    second.Connect("127.0.0.1", loopback.Server.Port());
    ASSERT_TRUE(PumpUntil({&loopback.Server, &second}, [&] { return loopback.ServerHeard.Connected.size() == 2; }));

    // Read before stopping, to have a port on which nobody listens any more.
    const int closedPort = loopback.Server.Port();
    loopback.Server.Stop();
    EXPECT_FALSE(loopback.Server.IsRunning());
    Client refused(3);
    Heard refusedHeard;
    refusedHeard.Listen(refused);
    refused.Connect("127.0.0.1", closedPort);
    ASSERT_TRUE(PumpUntil({&refused}, [&] { return !refusedHeard.Disconnected.empty(); }));
    // One more pause and update give a second disconnection the chance to show up, so that the
    // exact match below proves there is just one.
    std::this_thread::sleep_for(20ms);
    refused.Update();
    EXPECT_THAT(refusedHeard.Connected, testing::IsEmpty());
    EXPECT_THAT(refusedHeard.Disconnected, testing::ElementsAre(3));
}

TEST(TcpPeers, NothingArrivesWithoutPumping)
{
    Loopback loopback;
    Client client;
    client.Connect("127.0.0.1", loopback.Server.Port());
    // Long enough for the connection to be made in the background, and still the server has
    // reported nothing.
    std::this_thread::sleep_for(50ms);
    EXPECT_THAT(loopback.ServerHeard.Connected, testing::IsEmpty());
    ASSERT_TRUE(PumpUntil({&loopback.Server}, [&] { return !loopback.ServerHeard.Connected.empty(); }));
}

TEST(UserToken, ReadsLengthThenBodyOneRecordAtATime)
{
    UserToken token;
    const std::string stream = Framed("hello") + Framed(std::string(600, 'z'));
    std::vector<std::string> records;
    // One byte at a time: the reader never offers room beyond the current record.
    for (const char byte : stream)
    {
        ASSERT_FALSE(token.ReceiveBuffers().empty());
        // The contract is to fill the offered room and then say how many bytes came. Received
        // answers with a record when that completes one, and with nothing otherwise.
        token.ReceiveBuffers().front()[0] = static_cast<uint8_t>(byte);
        if (MessageHandle record = token.Received(1))
        {
            records.push_back(Heard::TextOf(*record));
        }
    }
    // The 600-byte body needs both length bytes (58 02), so the high one is tested as well.
    EXPECT_THAT(records, testing::ElementsAre("hello", std::string(600, 'z')));
    EXPECT_FALSE(token.IsMidRecord());

    // A first zero byte is still fine, as it could be the low half of 256. Only the second makes
    // the length zero, which is refused.
    token.ReceiveBuffers().front()[0] = 0;
    token.Received(1);
    token.ReceiveBuffers().front()[0] = 0;
    EXPECT_THROW(token.Received(1), UserToken::BadRecord);
}
