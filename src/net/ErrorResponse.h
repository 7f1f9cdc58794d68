#pragma once

#include "engine/reflect/Members.h"
#include "net/NetworkError.h"

namespace NetworkMessages
{
// The "error" member of a refused request's answer.
struct ErrorResponse
{
    // Follows from `TypeString`.
    NetworkError Type{};
    std::string Message;
    std::string TypeString;

    void OnDeserializingMethod();

    static void Describe(Members<ErrorResponse>& m);
};
} // namespace NetworkMessages
