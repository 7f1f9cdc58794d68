/*
 * Passes messages to Debug while no user data is loaded or its ShowDebug is set, and drops them
 * otherwise; the state is checked on each call.
 */
#include "ui/format/GatedLog.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

bool InterfaceUtility::IsLogOpen()
{
    return !DataManager::UserData() || DataManager::UserData()->ShowDebug;
}

void InterfaceUtility::Log(std::string_view message)
{
    if (IsLogOpen())
        Debug::Log(message);
}

void InterfaceUtility::LogWarning(std::string_view message)
{
    if (IsLogOpen())
        Debug::LogWarning(message);
}

void InterfaceUtility::LogError(std::string_view message)
{
    if (IsLogOpen())
        Debug::LogError(message);
}
