#pragma once

#include <stdexcept>
#include <string>

namespace DevServer
{
// Ends a route with a game error, undoing whatever it has changed. The name is one that the client knows.
struct Refusal : std::runtime_error
{
    explicit Refusal(std::string name, const std::string& message = {})
        : std::runtime_error(message.empty() ? name : message), Name(std::move(name))
    {
    }

    std::string Name;
};

inline void Require(bool condition, const char* errorName)
{
    if (!condition)
        throw Refusal(errorName);
}
} // namespace DevServer
