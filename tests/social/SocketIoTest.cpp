/*
 * Runs a SocketIoClient against a real server in a child process, and checks that a WebSocket
 * closes at once on some URLs. The fixture connects in its constructor and notes the name of each
 * event it listens for in mEvents, so a test can compare the whole history. RunUntil drives
 * everything by turning frames and polling the client, and Ask uses it to wait for an
 * acknowledgement.
 */
#include "engine/io/SocketIoClient.h"
#include "engine/io/WebSocket.h"
#include "engine/runtime/Frame.h"
#include "tests/social/Peer.h"

#include <gmock/gmock.h>
#include <thread>

using testing::ElementsAre;

namespace
{
class SocketIo : public testing::Test
{
protected:
    SocketIo()
    {
        mClient.ReconnectionDelay = 0.05f;
        // Subscribed before Open, so the first "connect" is in the history too.
        for (const std::string event : {"connect", "disconnect", "reconnect", "msg"})
            mClient.On(event).Subscribe([this, event] { mEvents.push_back(event); });
        mClient.Open();
        RunUntil([&] { return mClient.IsConnected(); });
    }

    void RunUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; !condition(); ++frame)
        {
            // 10000 frames of 2 ms sleep give at least 20 s before this fails. It leaves RunUntil
            // alone; the caller goes on.
            ASSERT_LT(frame, 10000);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame::Run(0.002f);
            mClient.Poll();
        }
    }

    JsonValue Ask(std::string_view json)
    {
        JsonValue answer;
        mClient.Emit("data", JsonValue::Parse(json), [&](const auto& arguments) { answer = arguments.at(0); });
        // Null stands for "no answer yet".
        RunUntil([&] { return !answer.IsNull(); });
        return answer;
    }

    // Declared before mClient, whose URL needs the port; the client is also destroyed first.
    Peer mPeer;
    SocketIoClient mClient{"http://127.0.0.1:" + mPeer.Port + "/socket.io/"};
    std::vector<std::string> mEvents;
};
} // namespace

TEST_F(SocketIo, EventsAcknowledgementsAndPingsReachARealServer)
{
    int pings = 0;
    mClient.On("pinged").Subscribe([&] { ++pings; });

    EXPECT_EQ(Ask(R"({"text":"안녕"})").ToJson(), R"({"got":{"text":"안녕"}})");
    RunUntil([&] { return pings >= 3; });
    EXPECT_THAT(mEvents, ElementsAre("connect", "msg"));
}

TEST_F(SocketIo, MalformedPacketsAreDropped)
{
    Ask(R"({"raw":["2[", "2{}", "2[]", "2[7]", "399[]", "3[]", "9", "2/other,[\"msg\"]", "399999999999999[]", "4"]})");
    EXPECT_THAT(mEvents, ElementsAre("connect", "msg"));
}

TEST_F(SocketIo, ALostConnectionComesBackButAClosedOneDoesNot)
{
    mClient.Emit("data", JsonValue::Parse(R"({"drop":true})"), [](const auto&) { ADD_FAILURE(); });
    // Four entries: connect, disconnect, connect, reconnect.
    RunUntil([&] { return mEvents.size() == 4; });
    Ask("{}");
    mClient.Close();
    // A minute of frame time dwarfs the 0.05 delay, so a reconnection would show in the history.
    Frame::Run(60);
    mClient.Poll();

    EXPECT_FALSE(mClient.IsBusy());
    EXPECT_THAT(mEvents, ElementsAre("connect", "disconnect", "connect", "reconnect", "msg", "disconnect"));
}

// A probe is answered after whatever the server sent before it took the probe, keep-alive pings among them, and a
// connection that ends owes no answer.
TEST_F(SocketIo, AProbeIsAnsweredAfterWhatTheServerSentBeforeIt)
{
    int pings = 0;
    mClient.On("pinged").Subscribe([&] { ++pings; });
    RunUntil([&] { return pings >= 2; });
    mEvents.clear();
    for (const char* packet : {R"({"line":1})", R"({"line":2})"})
        mClient.Emit("data", JsonValue::Parse(packet));
    mClient.Probe();
    EXPECT_TRUE(mClient.IsBusy());
    RunUntil([&] { return !mClient.IsBusy(); });
    EXPECT_THAT(mEvents, ElementsAre("msg", "msg"));

    mClient.Emit("data", JsonValue::Parse(R"({"drop":true})"));
    mClient.Probe();
    RunUntil([&] { return std::ranges::count(mEvents, "reconnect") == 1; });
    EXPECT_FALSE(mClient.IsBusy());
}

TEST(WebSockets, PlainConnectionsReachLoopbackOnly)
{
    // The second and third only resemble loopback: the address begins a longer host name, or
    // stands before the @.
    for (const char* url :
         {"ws://chat.example/", "http://127.0.0.1.example/", "ws://127.0.0.1@chat.example/", "ftp://127.0.0.1/", ""})
        EXPECT_TRUE(WebSocket(url).IsClosed()) << url;
}
