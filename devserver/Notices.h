#pragma once

#include "devserver/Json.h"

namespace DevServer::Notices
{
// The notice board of the version answer, in that language or else in English.
JsonArray For(std::string_view language);
} // namespace DevServer::Notices
