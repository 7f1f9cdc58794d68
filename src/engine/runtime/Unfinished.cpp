/*
 * Logs the use of an unbuilt feature and, in the louder form, also raises an event that listeners
 * can show.
 */
#include "engine/runtime/Unfinished.h"

#include "engine/runtime/Log.h"

void UnfinishedQuietly(std::string_view what)
{
    Log::Warning(fmt::format("Not built yet: {}", what));
}

void Unfinished(std::string_view what)
{
    UnfinishedQuietly(what);
    UnfinishedReached()(what);
}

Event<std::string_view>& UnfinishedReached()
{
    // Created on first use, so listeners may subscribe during static initialisation.
    static Event<std::string_view> event;
    return event;
}
