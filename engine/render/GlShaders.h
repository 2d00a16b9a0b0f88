#pragma once

#include <GL/glcorearb.h>

#include <string>

#include "engine/render/Shader.h"

namespace Engine::GlShaders {

// GLSL sources of a program, without the version line, which goes first. Every material
// property is a vec4 uniform of the same name ("_Color", "_Falloff"), so materials set them
// without knowing the program
inline constexpr const char* kVersionLine = "#version 330 core\n";
const char* VertexSource(ShaderProgram program);
const char* FragmentSource(ShaderProgram program);

// The lit and unlit surface programs come in versions: lighting at all, a main texture
// (sampling costs the software rasteriser dearly, so untextured materials skip it) and two
// sides (the back lit as a surface of its own)
struct SurfaceVariant {
    bool lit = false;
    bool textured = false;
    bool twoSided = false;
};
// Lines to put after the version line
std::string Defines(const SurfaceVariant& variant);

// Compiles the two sources (each after the version line and `defines`) and links them into a
// program, made current; what fails to compile or link is logged as an error naming `what`.
// Needs a current GL context
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines, const char* what);

}  // namespace Engine::GlShaders
