#include "net/NetworkRequest.h"

#include "engine/reflect/Json.h"

void NetworkRequestBase::Populate(const Type& type, void* target) const
{
    if (!JsonObject().IsNull())
        Json::ReadValue(JsonObject(), type, target, JsonSettings{});
}
