#pragma once

#include "engine/reflect/Json.h"

class HttpRequest;

namespace WebRequestExtension
{
bool TryDeserializeValue(const HttpRequest& request, const Type& type, void* result);

// Reads the body of a finished request. False, with `result` empty, when the request failed or the body is no T.
template <class T>
bool TryDeserialize(const HttpRequest& request, std::optional<T>& result)
{
    if (!TryDeserializeValue(request, TypeOf<T>(), &result.emplace()))
        result.reset();
    return result.has_value();
}
} // namespace WebRequestExtension
