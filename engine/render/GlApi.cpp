/*
 * Fills the table of GL function pointers from the current context and picks the shader prefix
 * that suits it.
 */
#include "engine/render/GlApi.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace eng {

// Stops at the first failed lookup, leaving later pointers and gles as they were.
bool GlApi::load(std::string* missing)
{
#define TM_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));           \
    if (!name) {                                                                \
        if (missing) *missing = "gl" #name;                                     \
        return false;                                                           \
    }
    TM_GL_FUNCTIONS(TM_GL_LOAD)
#undef TM_GL_LOAD
    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    gles = version && std::strstr(version, "OpenGL ES") != nullptr;
    return true;
}

const char* GlApi::shaderHeader() const
{
    // Must come first in the source, since GLSL wants #version ahead of other code; ES has no
    // default fragment float precision.
    return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2DShadow;\n"
                : "#version 330 core\n";
}

} // namespace eng
