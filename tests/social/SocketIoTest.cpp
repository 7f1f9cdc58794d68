#include "engine/io/SocketIoClient.h"
#include "engine/io/WebSocket.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Frame.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing::ElementsAre;

namespace
{
// peer.js, for as long as this lives.
class Peer
{
public:
    Peer()
    {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        setenv("NODE_PATH", (BuildPaths::Source() / "build/peer/node_modules").c_str(), true);
        const std::string script = BuildPaths::Source() / "tests/social/peer.js";
        if ((mProcess = fork()) == 0)
        {
            dup2(ends[1], STDIN_FILENO);
            dup2(ends[1], STDOUT_FILENO);
            execlp("node", "node", script.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(ends[1]);
        mPipe = ends[0];
        for (char digit; read(mPipe, &digit, 1) == 1 && digit != '\n';)
            Port += digit;
    }
    ~Peer()
    {
        close(mPipe);
        waitpid(mProcess, nullptr, 0);
    }

    std::string Port;

private:
    pid_t mProcess;
    int mPipe;
};

class SocketIo : public testing::Test
{
protected:
    SocketIo()
    {
        mClient.ReconnectionDelay = 0.05f;
        for (const std::string event : {"connect", "disconnect", "reconnect", "msg"})
            mClient.On(event).Subscribe([this, event] { mEvents.push_back(event); });
        mClient.Open();
        RunUntil([&] { return mClient.IsConnected(); });
    }

    void RunUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; !condition(); ++frame)
        {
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
        RunUntil([&] { return !answer.IsNull(); });
        return answer;
    }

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
    RunUntil([&] { return mEvents.size() == 4; });
    Ask("{}");
    mClient.Close();
    Frame::Run(60);
    mClient.Poll();

    EXPECT_FALSE(mClient.IsBusy());
    EXPECT_THAT(mEvents, ElementsAre("connect", "disconnect", "connect", "reconnect", "msg", "disconnect"));
}

TEST(WebSockets, PlainConnectionsReachLoopbackOnly)
{
    for (const char* url :
         {"ws://chat.example/", "http://127.0.0.1.example/", "ws://127.0.0.1@chat.example/", "ftp://127.0.0.1/", ""})
        EXPECT_TRUE(WebSocket(url).IsClosed()) << url;
}
