#include "engine/render/GlShaders.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"

namespace Engine::GlShaders {
namespace {

// Lighting is worked out per vertex: the meshes are flat-shaded, so every corner of a face
// has the face's normal and the result is the same as per pixel, while the software
// rasteriser interpolates five values per pixel instead of twelve
const char* kSurfaceVertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 _RimColor;
out vec4 v_color;
out float v_depth;
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef LIT
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
#ifdef TWO_SIDED
out vec3 v_backColor;
#endif
vec3 Light(vec3 n) {
    // Wrapped a little, so faces turned just past the sun are not flat black shapes
    float diffuse = clamp((dot(n, -u_lightDirection) + 0.1) / 1.1, 0.0, 1.0);
    vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
    return ambient + u_lightColor * diffuse;
}
#endif
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec4 albedo = _Color * a_color;
#ifdef TEXTURED
    vec3 emission = vec3(0.0);
    v_uv = a_uv;
#else
    vec3 emission = _EmissionColor.rgb;
#endif
#ifdef LIT
    // The inverse transpose of a rotation and scale, without inverting: columns over their squared lengths
    mat3 m = mat3(a_model);
    vec3 n = normalize(m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    // A rim light: faces seen edge-on glow, so a thin blade keeps its outline on any ground
    float facing = 1.0 - abs(dot(n, normalize(u_cameraPosition - world.xyz)));
    emission += _RimColor.rgb * (facing * facing * facing);
    v_color = vec4(albedo.rgb * Light(n) + emission, albedo.a);
#ifdef TWO_SIDED
    v_backColor = albedo.rgb * Light(-n) + emission;
#endif
#else
    v_color = vec4(albedo.rgb + emission, albedo.a);
#endif
    // Depth along the view is linear across a face, so it interpolates exactly
    v_depth = dot(world.xyz - u_cameraPosition, u_cameraForward);
    gl_Position = u_viewProjection * world;
}
)";

const char* kSurfaceFragment = R"(in vec4 v_color;
in float v_depth;
out vec4 o_color;
uniform vec4 u_fogColor;
uniform vec4 u_fog;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_mainTexture;
uniform vec4 _EmissionColor;
#endif
#ifdef TWO_SIDED
in vec3 v_backColor;
#endif
void main() {
    vec4 c = v_color;
#ifdef TWO_SIDED
    if (!gl_FrontFacing) c.rgb = v_backColor;
#endif
#ifdef TEXTURED
    c *= texture(u_mainTexture, v_uv);
    c.rgb += _EmissionColor.rgb;
#endif
    // u_fog: mode (0 none, 1 linear, 2 exponential, 3 squared), density, start, end
    if (u_fog.x > 0.5) {
        float d = max(v_depth, 0.0);
        float f;
        if (u_fog.x < 1.5) f = (u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4);
        else if (u_fog.x < 2.5) f = exp(-u_fog.y * d);
        else f = exp(-(u_fog.y * d) * (u_fog.y * d));
        c.rgb = mix(u_fogColor.rgb, c.rgb, clamp(f, 0.0, 1.0));
    }
    o_color = c;
}
)";

// One triangle that covers the screen; z = w puts it on the far plane
const char* kFullScreenVertex = R"(out vec2 v_uv;
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    v_ndc = p * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// The sky's view ray, worked out at the corners: the far plane's points are an affine
// function of the screen position, so the ray interpolates exactly and the software
// rasteriser does no matrix work per pixel
const char* kSkyVertex = R"(out vec3 v_ray;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
    v_ray = far.xyz / far.w - u_cameraPosition;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(in vec3 v_ray;
out vec4 o_color;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _SunSize;
uniform vec4 _SunGlow;
void main() {
    vec3 dir = normalize(v_ray);
    float y = dir.y;
    vec3 rgb = y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(y, 0.55))
                        : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(min(-y * 4.0, 1.0), 0.6));
    float toSun = max(dot(dir, -u_lightDirection), 0.0);
    float size = max(_SunSize.x, 0.0005);
    float disc = smoothstep(cos(size), cos(size * 0.6), toSun);
    // Powers 4 and 24 by squaring: cheaper than pow for every pixel of the sky
    float t2 = toSun * toSun, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8;
    float glow = t16 * t8 * 0.45 + t4 * 0.12;
    rgb += u_lightColor * (disc * 1.5 + glow * _SunGlow.x) * step(-0.02, y);
    o_color = vec4(rgb, 1.0);
}
)";

const char* kBlitFragment = R"(in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
void main() { o_color = vec4(texture(u_source, v_uv).rgb, 1.0); }
)";

// Tints the rim of the image towards _Color by _Falloff, leaving the centre alone; the
// aspect keeps the rim about as thick at the sides as at the top
const char* kVignetteFragment = R"(in vec2 v_uv;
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

// FXAA after Lottes, the short form: one blend along the edge found from four diagonal
// neighbours, kept only when it stays within the local contrast
const char* kAntialiasFragment = R"(in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec4 u_texel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = u_texel.xy;
    vec3 nw = texture(u_source, v_uv + vec2(-t.x, -t.y)).rgb;
    vec3 ne = texture(u_source, v_uv + vec2(t.x, -t.y)).rgb;
    vec3 sw = texture(u_source, v_uv + vec2(-t.x, t.y)).rgb;
    vec3 se = texture(u_source, v_uv + vec2(t.x, t.y)).rgb;
    vec3 m = texture(u_source, v_uv).rgb;
    float lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se), lm = Luma(m);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        o_color = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * t;
    vec3 a = 0.5 * (texture(u_source, v_uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(u_source, v_uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_source, v_uv - dir * 0.5).rgb + texture(u_source, v_uv + dir * 0.5).rgb);
    float lb = Luma(b);
    o_color = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// The cheap smoothing: the centre and its four edge neighbours read without filtering (a
// software renderer pays for every filtered read four times over). Where the contrast is
// high, the centre blends towards the neighbour across the stronger edge, more the more the
// centre stands out from its neighbours' average, which takes the stair steps off
// near-horizontal and near-vertical edges; flat areas come through untouched. When the
// destination is larger (a scaled-down scene), the centre is read filtered at the output
// pixel and the edges are judged round its nearest texel, so the same pass scales the
// picture up smoothly
const char* kEdgeBlendFragment = R"(in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec4 u_texel;
uniform vec4 u_destination;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 size = ivec2(u_texel.zw);
    ivec2 p = ivec2(v_uv * u_texel.zw);
    ivec2 hi = size - 1;
    vec3 m = u_destination.y > u_texel.w + 0.5 ? texture(u_source, v_uv).rgb : texelFetch(u_source, p, 0).rgb;
    vec3 n = texelFetch(u_source, ivec2(p.x, min(p.y + 1, hi.y)), 0).rgb;
    vec3 s = texelFetch(u_source, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(u_source, ivec2(min(p.x + 1, hi.x), p.y), 0).rgb;
    vec3 w = texelFetch(u_source, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float top = max(lm, max(max(ln, ls), max(le, lw)));
    float range = top - lo;
    // Across a horizontal edge the column changes, across a vertical one the row
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 a = horizontal ? n : e;
    vec3 b = horizontal ? s : w;
    float ga = abs((horizontal ? ln : le) - lm), gb = abs((horizontal ? ls : lw) - lm);
    vec3 across = ga >= gb ? a : b;
    float average = (ln + ls + le + lw) * 0.25;
    float k = clamp(abs(average - lm) / max(range, 1e-4), 0.0, 1.0);
    k = k * k * (3.0 - 2.0 * k) * 0.5;
    if (range < max(0.05, top * 0.125)) k = 0.0;
    o_color = vec4(mix(m, across, k), 1.0);
}
)";

}  // namespace

std::string Defines(const SurfaceVariant& v) {
    std::string defines;
    if (v.lit) defines += "#define LIT 1\n";
    if (v.textured) defines += "#define TEXTURED 1\n";
    if (v.twoSided) defines += "#define TWO_SIDED 1\n";
    return defines;
}

const char* VertexSource(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Lit:
        case ShaderProgram::Unlit: return kSurfaceVertex;
        case ShaderProgram::Sky: return kSkyVertex;
        default: return kFullScreenVertex;
    }
}

const char* FragmentSource(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Lit:
        case ShaderProgram::Unlit: return kSurfaceFragment;
        case ShaderProgram::Sky: return kSkyFragment;
        case ShaderProgram::Vignette: return kVignetteFragment;
        case ShaderProgram::Blit: return kBlitFragment;
        case ShaderProgram::Antialias: return kAntialiasFragment;
        case ShaderProgram::EdgeBlend: return kEdgeBlendFragment;
    }
    return kBlitFragment;
}

namespace {

GLuint Compile(GLenum type, const char* source, const std::string& defines, const char* what) {
    GLuint shader = GL::CreateShader(type);
    const char* parts[] = {kVersionLine, defines.c_str(), source};
    GL::ShaderSource(shader, 3, parts, nullptr);
    GL::CompileShader(shader);
    GLint ok = 0;
    GL::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GL::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("RENDER", std::string("Shader ") + what + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                    const char* what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, what);
    GLuint program = GL::CreateProgram();
    GL::AttachShader(program, vs);
    GL::AttachShader(program, fs);
    GL::LinkProgram(program);
    GLint ok = 0;
    GL::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GL::GetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("RENDER", std::string("Shader ") + what + " does not link: " + log);
    }
    GL::DeleteShader(vs);
    GL::DeleteShader(fs);
    GL::UseProgram(program);
    return program;
}

}  // namespace Engine::GlShaders
