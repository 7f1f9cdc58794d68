#pragma once

#include "engine/reflect/JsonValue.h"

#include <cstdint>
#include <string>

class Launch;

namespace OtherPlayer
{
// A second guest of the embedded server, who acts through its routes alone.
struct Session
{
    uint64_t Id = 0;
    std::string Name;
    std::string Token;
    int Sequence = 1;
};

// Signs the guest up, or logs them in again. They start as the player did, so they own the same souls and can lend
// them.
Session LogIn(Launch& game, const std::string& device = "lender");
uint64_t SignUp(Launch& game, const std::string& device = "lender");
// Throws when the server refuses it.
JsonValue Send(Launch& game, Session& session, const std::string& path, JsonValue body = JsonValue::Parse("{}"));
} // namespace OtherPlayer
