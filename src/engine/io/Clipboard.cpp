/*
 * Goes through SDL once its video subsystem is up and to a string in memory before that; the two
 * are never synchronised.
 */
#include "engine/io/Clipboard.h"

#include "engine/runtime/Strings.h"

#include <SDL.h>
#include <memory>

namespace
{
std::string sPrivateText;
}

std::string Clipboard::Text()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return sPrivateText;
    // SDL's copy has to be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? Strings::Repair(text.get()) : std::string();
}

void Clipboard::SetText(const std::string& text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(text.c_str());
    else
        sPrivateText = text;
}
