#pragma once

#include <cstdint>
#include <string>

class Launch;

namespace OtherPlayer
{
// Signs a second guest up on the embedded server, or logs them in again, and answers their account's id. They start
// as the player did, so they own the same souls and can lend them.
uint64_t SignUp(Launch& game, const std::string& device = "lender");
} // namespace OtherPlayer
