#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/OrderedMap.h"

// Where a request type goes. Each declares one as `kUri`, beside `using Response = ...`.
struct ServerUri
{
    std::string_view Uri;
    // The request carries the auth token and a sequence number.
    bool InGame = true;
};

template <class T>
concept ServerRequest = requires {
    ServerUri(T::kUri);
    typename T::Response;
};

namespace NetworkMessages
{
// The answer of the many requests that only succeed or fail.
struct SimpleResponse
{
    bool Result = false;

    static void Describe(Members<SimpleResponse>& m) { m.Json("result", &SimpleResponse::Result); }
};
} // namespace NetworkMessages
