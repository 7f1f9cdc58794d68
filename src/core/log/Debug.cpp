/*
 * Routes diagnostics to the engine log, with two static switches deciding what gets through.
 * DeviceLog obeys the development-build switch; the rest depend on debug mode, directly or through
 * the channels they call.
 */
#include "core/log/Debug.h"

#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"

namespace
{
std::string WithContext(std::string_view message, const Entity* context)
{
    return context ? Format("{0} ({1})", message, context->Path()) : std::string(message);
}
} // namespace

void Debug::Log(std::string_view message, const Entity* context)
{
    // The leading :: is needed, since plain Log names the member function here.
    if (sDebugMode)
        ::Log::Info(WithContext(message, context));
}

// With debug mode on, one message yields six lines.
void Debug::LogA(std::string_view message)
{
    Log(message);
    for (const auto channel : {Log1, Log2, Log3, Log4, Log5})
        channel(message);
}

void Debug::DeviceLog(std::string_view message)
{
    if (sDevelopmentBuild)
        ::Log::Error(message);
}

void Debug::LogError(std::string_view message, const Entity* context)
{
    if (sDebugMode)
        ::Log::Error(WithContext(message, context));
}

void Debug::LogWarning(std::string_view message)
{
    if (sDebugMode)
        ::Log::Warning(Format("Date :{0}  {1}", DateTime::Now().ToString("yyyy/MM/dd hh:mm:ss.ffff"), message));
}

void Debug::LogWarning(std::string_view message, const Entity* context)
{
    if (sDebugMode)
        ::Log::Warning(WithContext(message, context));
}

void Debug::DrawLine(Vec3 start, Vec3 end, Color, float, bool)
{
    if (sDebugMode)
        ::Log::Info(Format("Line ({0}, {1}, {2}) to ({3}, {4}, {5})", start.x, start.y, start.z, end.x, end.y, end.z));
}

// Takes a direction, not an end point: start (1, 0, 0) with direction (0, 2, 0) is logged as a
// line to (1, 2, 0).
void Debug::DrawRay(Vec3 start, Vec3 direction, Color color, float duration, bool depthTest)
{
    DrawLine(start, start + direction, color, duration, depthTest);
}

void Debug::Break()
{
    if (sDebugMode)
        ::Log::Warning("Break");
}

// This is a function and not a macro, so its argument is evaluated even with debug mode off.
void Debug::Assert(bool condition)
{
    if (sDebugMode && !condition)
        throw std::logic_error("Assertion failed");
}
