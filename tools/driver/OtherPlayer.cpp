#include "tools/driver/OtherPlayer.h"

#include "devserver/Server.h"
#include "engine/io/Http.h"
#include "engine/reflect/JsonValue.h"
#include "net/WireFormat.h"
#include "tools/driver/Launch.h"

namespace
{
JsonValue Post(Launch& game, const std::string& path, const JsonValue& body)
{
    const HttpRequest request = HttpRequest::Post(game.Server().Url() + path, body.ToJson());
    game.Player().WaitUntil([&] { return request.IsDone(); }, path);
    if (!request.IsSuccess())
        throw std::runtime_error(path + " failed for the other player");
    return JsonValue::Parse(WireFormat::GetDecodedString(request.Body()));
}
} // namespace

uint64_t OtherPlayer::SignUp(Launch& game, const std::string& device)
{
    const JsonValue login = Post(game, "/user/login",
                                 JsonValue::Parse(R"({"platform": "guest", "nationId": 410})").Set("deviceId", device));
    const JsonValue load = Post(
        game, "/user/load", JsonValue::Parse("{}").Set("authToken", login["authToken"].Text()).Set("sequenceId", 1));
    return std::stoull(load["id"].Text());
}
