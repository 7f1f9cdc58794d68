#pragma once

#include "core/log/ColorDebug.h"
#include "engine/runtime/Math.h"

#include <string_view>

class Entity;

// The game's diagnostics, sorted into channels. With both switches off, as shipped, nothing is written.
class Debug
{
public:
    using TEXT_COLOR = ColorDebug::TEXT_COLOR;

    // The application root reports these two switches as its own.
    static bool IsDebugMode() { return sDebugMode; }
    static bool DevelopmentBuild() { return sDevelopmentBuild; }
    static void SetDebugMode(bool on) { sDebugMode = on; }
    static void SetDevelopmentBuild(bool on) { sDevelopmentBuild = on; }

    static void Log(std::string_view message) { ColorDebug::log(message); }
    static void Log(std::string_view message, const Entity* context);
    static void Log(TEXT_COLOR color, std::string_view message) { ColorDebug::log(color, message); }
    // On the plain channel and the five numbered ones.
    static void LogA(std::string_view message);
    // Server traffic.
    static void LogWeb(std::string_view message) { Log(TEXT_COLOR::DIRTY_GREEN, message); }
    static void Log1(std::string_view message) { Log(TEXT_COLOR::BROWN, message); }
    static void Log2(std::string_view message) { Log(TEXT_COLOR::GREEN, message); }
    static void Log3(std::string_view message) { Log(TEXT_COLOR::YELLOW, message); }
    static void Log4(std::string_view message) { Log(TEXT_COLOR::UP_RED, message); }
    static void Log5(std::string_view message) { Log(TEXT_COLOR::DULL_GREEN, message); }
    static void LogDarkPuple(std::string_view message) { Log(TEXT_COLOR::DARK_PUPLE, message); }
    static void LogRed(std::string_view message) { Log(TEXT_COLOR::RED, message); }

    // An error line, in a development build.
    static void DeviceLog(std::string_view message);
    static void LogError(std::string_view message, const Entity* context = nullptr);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const Entity* context);

    // There is no editor to draw in or to pause, so these three leave a line in the log.
    static void DrawLine(Vec3 start, Vec3 end, Color color, float duration = 0, bool depthTest = true);
    static void DrawRay(Vec3 start, Vec3 direction, Color color, float duration = 0, bool depthTest = true);
    static void Break();

    // In debug mode a false condition throws.
    static void Assert(bool condition);

private:
    static inline bool sDebugMode = false;
    static inline bool sDevelopmentBuild = false;
};
