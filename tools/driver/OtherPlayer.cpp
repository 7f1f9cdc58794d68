/*
 * Speaks to the embedded server over HTTP as a second guest, beside the game's own client. `LogIn`
 * posts the login, keeps the token it gets in a `Session` and then loads the account through
 * `Send`, which signs each body with that token and a running number.
 */
#include "tools/driver/OtherPlayer.h"

#include "devserver/Server.h"
#include "engine/io/Http.h"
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

OtherPlayer::Session OtherPlayer::LogIn(Launch& game, const std::string& device)
{
    const JsonValue login = Post(game, "/user/login",
                                 JsonValue::Parse(R"({"platform": "guest", "nationId": 410})").Set("deviceId", device));
    Session session{.Token = login["authToken"].Text()};
    const JsonValue load = Send(game, session, "/user/load");
    session.Id = std::stoull(load["id"].Text());
    session.Name = load["name"].Text();
    return session;
}

uint64_t OtherPlayer::SignUp(Launch& game, const std::string& device)
{
    return LogIn(game, device).Id;
}

JsonValue OtherPlayer::Send(Launch& game, Session& session, const std::string& path, JsonValue body)
{
    // The number goes up before the answer is known, so a refused request uses one up too. The
    // load in `LogIn` takes 1, and the caller's first request takes 2.
    JsonValue answer = Post(game, path, body.Set("authToken", session.Token).Set("sequenceId", session.Sequence++));
    if (answer.Has("error"))
        throw std::runtime_error(path + " was refused for the other player: " + answer.ToJson());
    return answer;
}
