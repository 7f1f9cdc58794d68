/*
 * Maps the JSON fields `message` and `name`, then derives `Type` from the name once both are read.
 */
#include "net/ErrorResponse.h"

namespace NetworkMessages
{
void ErrorResponse::Describe(Members<ErrorResponse>& m)
{
    m.Json("message", &ErrorResponse::Message)
        .Json("name", &ErrorResponse::TypeString)
        .AfterRead(&ErrorResponse::OnDeserializingMethod);
}

void ErrorResponse::OnDeserializingMethod()
{
    Type = NetworkErrorExtension::Parse(TypeString);
}
} // namespace NetworkMessages
