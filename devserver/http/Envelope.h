#pragma once

#include <string>
#include <string_view>

namespace DevServer
{
// An answer as it travels: six prefix characters, then the Base64 of the JSON text, compressed when it is large.
std::string WrapInEnvelope(std::string_view json);
} // namespace DevServer
