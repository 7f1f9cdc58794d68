#include "engine/io/SocketIoClient.h"
#include "engine/io/WebSocket.h"
#include "engine/runtime/Strings.h"
#include "tests/fuzz/FuzzTarget.h"

// Feeds the client frames as its socket would, one per line, with a socket that never sends.
struct SocketIoClientProbe
{
    static void Receive(SocketIoClient& client, std::string_view frames)
    {
        client.mSocket = std::make_unique<WebSocket>("closed");
        for (const std::string_view frame : Strings::Split(frames, '\n'))
        {
            if (!client.mSocket)
                return;
            try
            {
                client.TakeFrame(frame);
            }
            catch (const JsonError&)
            {
            }
            if (client.IsConnected())
                client.Emit("ping", JsonValue::Object(), [](const SocketIoClient::Arguments& answer) {
                    for (const JsonValue& part : answer)
                        part.ToJson();
                });
        }
    }
};

// What the chat server sends, and what the handlers make of it: a handler may also close the client.
FUZZ_TARGET(ChatFrames)
{
    SocketIoClient client("http://127.0.0.1:9/socket.io/");
    for (const char* event : {"connect", "disconnect", "error", "reconnect", "message"})
    {
        client.On(event).Subscribe([](const SocketIoClient::Arguments& arguments) {
            for (const JsonValue& part : arguments)
                part.ToJson();
        });
    }
    client.On("close").Subscribe([&](const SocketIoClient::Arguments&) { client.Close(); });
    SocketIoClientProbe::Receive(client, input);
}
