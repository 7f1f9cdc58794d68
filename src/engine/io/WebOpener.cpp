/*
 * Opens an address through SDL, or appends it to a list once recording has begun, which nothing
 * here ends; what `IsWebAddress` refuses reaches neither.
 */
#include "engine/io/WebOpener.h"

#include "engine/runtime/Strings.h"

#include <SDL.h>
#include <algorithm>

namespace
{
bool sRecording = false;
std::vector<std::string> sRecorded;

bool IsWebAddress(const std::string& url)
{
    return (Strings::StartsWithIgnoreCase(url, "http://") || Strings::StartsWithIgnoreCase(url, "https://")) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}
} // namespace

bool WebOpener::Open(const std::string& url)
{
    if (!IsWebAddress(url))
        return false;
    // Only what goes to the browser has its spaces escaped: "b c" is opened as "b%20c" but
    // recorded as it was given.
    if (!sRecording)
        return SDL_OpenURL(Strings::Replace(url, " ", "%20").c_str()) == 0;
    sRecorded.push_back(url);
    return true;
}

void WebOpener::StartRecording()
{
    sRecording = true;
    sRecorded.clear();
}

const std::vector<std::string>& WebOpener::Recorded()
{
    return sRecorded;
}
