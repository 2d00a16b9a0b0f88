#include "engine/render/GlApi.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace Engine::GL {

#define SW_GL_DEFINE(type, name, symbol) type name = nullptr;
SW_GL_FUNCTIONS(SW_GL_DEFINE)
#undef SW_GL_DEFINE

namespace {
bool g_loaded = false;
}

bool Load() {
    g_loaded = false;
    if (!HasCurrentContext()) return false;
    bool complete = true;
#define SW_GL_LOAD(type, name, symbol) \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol)); \
    if (!name) { \
        Log::Error("RENDER", "The OpenGL driver lacks " #symbol); \
        complete = false; \
    }
    SW_GL_FUNCTIONS(SW_GL_LOAD)
#undef SW_GL_LOAD
    g_loaded = complete;
    return complete;
}

bool IsLoaded() { return g_loaded; }

bool HasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace Engine::GL
