/*
 * Writes plain or colour-tagged log lines while debug mode is on.
 */
#include "core/log/ColorDebug.h"

#include "core/log/Debug.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"

#include <algorithm>

void ColorDebug::log(std::string_view message)
{
    if (Debug::IsDebugMode())
        Log::Info(message);
}

void ColorDebug::log(TEXT_COLOR color, std::string_view message)
{
    if (Debug::IsDebugMode())
        Log::Info(Format("<color=#{0}>{1}</color>", colors[validate(static_cast<int>(color))], message));
}

// Keeps the index inside the 15 entries of colors: 20 becomes 14 and -1 becomes 0.
int ColorDebug::validate(int value)
{
    return std::clamp(value, static_cast<int>(MYENUM_MINIMUM), static_cast<int>(MYENUM_MAXIMUM));
}
