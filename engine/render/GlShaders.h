#pragma once

#include "engine/render/Shader.h"

namespace Engine::GlShaders {

// GLSL 330 sources of a program. Every material property is a vec4 uniform of the same
// name ("_Color", "_Falloff"), so materials set them without knowing the program
const char* VertexSource(ShaderProgram program);
const char* FragmentSource(ShaderProgram program);

}  // namespace Engine::GlShaders
