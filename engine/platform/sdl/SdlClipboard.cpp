#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace eng {

std::string SdlClipboard::text() const
{
    char* held = SDL_GetClipboardText();  // "" on failure, never null unless out of memory
    std::string text = held ? held : "";
    SDL_free(held);
    return text;
}

void SdlClipboard::setText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

} // namespace eng
