#pragma once

#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"

// Logging that falls silent once a player is loaded, unless the server has switched it on for that account.
namespace InterfaceUtility
{
bool IsLogOpen();

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

template <class... Arguments>
void LogFormat(std::string_view pattern, const Arguments&... arguments)
{
    if (IsLogOpen())
        ::Log::Info(Format(pattern, arguments...));
}

template <class... Arguments>
void LogWarningFormat(std::string_view pattern, const Arguments&... arguments)
{
    if (IsLogOpen())
        ::Log::Warning(Format(pattern, arguments...));
}

template <class... Arguments>
void LogErrorFormat(std::string_view pattern, const Arguments&... arguments)
{
    if (IsLogOpen())
        ::Log::Error(Format(pattern, arguments...));
}
} // namespace InterfaceUtility
