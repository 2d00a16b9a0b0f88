#include "engine/render/GlShaders.h"

namespace Engine::GlShaders {
namespace {

const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(a_model))) * a_normal;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)";

// Shared by the lit and unlit programs: fog by distance from the eye
#define SW_FOG_FUNCTION                                                             \
    "uniform vec3 u_cameraPosition;\n"                                              \
    "uniform vec4 u_fogColor;\n"                                                    \
    "uniform vec4 u_fog;\n" /* mode, density, start, end */                         \
    "vec3 ApplyFog(vec3 rgb, vec3 world) {\n"                                       \
    "    if (u_fog.x < 0.5) return rgb;\n"                                          \
    "    float d = length(world - u_cameraPosition);\n"                             \
    "    float f;\n"                                                                \
    "    if (u_fog.x < 1.5) f = (u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4);\n"    \
    "    else if (u_fog.x < 2.5) f = exp(-u_fog.y * d);\n"                          \
    "    else f = exp(-(u_fog.y * d) * (u_fog.y * d));\n"                           \
    "    return mix(u_fogColor.rgb, rgb, clamp(f, 0.0, 1.0));\n"                    \
    "}\n"

const char* kLitFragment = "#version 330 core\n"
                           "in vec3 v_world;\nin vec3 v_normal;\nin vec4 v_color;\nin vec2 v_uv;\n"
                           "out vec4 o_color;\n" SW_FOG_FUNCTION R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D u_mainTexture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_twoSided;
void main() {
    vec4 albedo = _Color * v_color * texture(u_mainTexture, v_uv);
    vec3 n = normalize(v_normal);
    if (u_twoSided != 0 && !gl_FrontFacing) n = -n;
    // Wrapped a little, so faces turned just past the sun are not flat black shapes
    float diffuse = clamp((dot(n, -u_lightDirection) + 0.1) / 1.1, 0.0, 1.0);
    vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
    vec3 rgb = albedo.rgb * (ambient + u_lightColor * diffuse) + _EmissionColor.rgb;
    o_color = vec4(ApplyFog(rgb, v_world), albedo.a);
}
)";

const char* kUnlitFragment = "#version 330 core\n"
                             "in vec3 v_world;\nin vec3 v_normal;\nin vec4 v_color;\nin vec2 v_uv;\n"
                             "out vec4 o_color;\n" SW_FOG_FUNCTION R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D u_mainTexture;
void main() {
    vec4 albedo = _Color * v_color * texture(u_mainTexture, v_uv);
    o_color = vec4(ApplyFog(albedo.rgb + _EmissionColor.rgb, v_world), albedo.a);
}
)";

// One triangle that covers the screen; z = w puts it on the far plane
const char* kFullScreenVertex = R"(#version 330 core
out vec2 v_uv;
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    v_ndc = p * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 v_uv;
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _SunSize;
uniform vec4 _SunGlow;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPosition);
    float y = dir.y;
    vec3 rgb = y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(y, 0.55))
                        : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(min(-y * 4.0, 1.0), 0.6));
    float toSun = max(dot(dir, -u_lightDirection), 0.0);
    float size = max(_SunSize.x, 0.0005);
    float disc = smoothstep(cos(size), cos(size * 0.6), toSun);
    float glow = pow(toSun, 24.0) * 0.45 + pow(toSun, 4.0) * 0.12;
    rgb += u_lightColor * (disc * 1.5 + glow * _SunGlow.x) * step(-0.02, y);
    o_color = vec4(rgb, 1.0);
}
)";

const char* kBlitFragment = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
void main() { o_color = vec4(texture(u_source, v_uv).rgb, 1.0); }
)";

// Tints the rim of the image towards _Color by _Falloff, leaving the centre alone; the
// aspect keeps the rim about as thick at the sides as at the top
const char* kVignetteFragment = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec4 _Color;
uniform vec4 _Falloff;
uniform vec4 _Aspect;
void main() {
    vec3 source = texture(u_source, v_uv).rgb;
    vec2 d = (v_uv - 0.5) * 2.0;
    d.x *= _Aspect.x > 0.0 ? sqrt(_Aspect.x) : 1.0;
    float edge = smoothstep(0.4, 1.25, length(d));
    float k = clamp(edge * _Falloff.x, 0.0, 1.0) * _Color.a;
    o_color = vec4(mix(source, _Color.rgb * (0.35 + 0.65 * edge), k), 1.0);
}
)";

}  // namespace

const char* VertexSource(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Lit:
        case ShaderProgram::Unlit: return kSurfaceVertex;
        default: return kFullScreenVertex;
    }
}

const char* FragmentSource(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Lit: return kLitFragment;
        case ShaderProgram::Unlit: return kUnlitFragment;
        case ShaderProgram::Sky: return kSkyFragment;
        case ShaderProgram::Vignette: return kVignetteFragment;
        case ShaderProgram::Blit: return kBlitFragment;
    }
    return kBlitFragment;
}

}  // namespace Engine::GlShaders
