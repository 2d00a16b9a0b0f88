#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off };

// The GPU programs behind the shaders; engine side
enum class ShaderProgram { Lit, Unlit, Sky, Vignette, Blit, Antialias, EdgeBlend };

// Where a material draws in a camera's frame: opaque geometry first, then the sky, then
// transparent geometry back to front, then overlays
namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

// A built-in shader: which program and which fixed state. Looked up by name:
//   "Lit"                lit by the sun and the ambient light, fogged
//   "Unlit"              the material colour and texture as they are, fogged
//   "Transparent"        lit, blended by alpha, drawn back to front
//   "Unlit/Transparent"  unlit, blended by alpha
//   "Additive"           unlit, added onto what is behind: glows, trails, sparks
//   "CutFace"            lit and two-sided: the cross-section of a sliced mesh
//   "UI"                 unlit, blended, no depth: screen-space quads
//   "Skybox"             the sky gradient with the sun (properties _SkyColor, _HorizonColor,
//                        _GroundColor, _SunSize, _SunGlow)
//   "Vignette"           image effect: tints the edges (_Color, _Falloff, _Aspect)
//   "Blit"               image effect: copies the image
//   "Antialias"          image effect: smooths jagged edges (a light FXAA)
//   "EdgeBlend"          image effect: smooths jagged edges from five unfiltered reads, at
//                        about a third of the cost of "Antialias" in a software renderer;
//                        also scales the image up when the destination is larger
class Shader {
public:
    // Null for an unknown name
    static const Shader* Find(std::string_view name);
    static const std::vector<Shader>& All();

    const std::string& Name() const { return m_name; }
    ShaderProgram Program() const { return m_program; }
    BlendMode Blend() const { return m_blend; }
    bool DepthWrite() const { return m_depthWrite; }
    CullMode Cull() const { return m_cull; }
    int Queue() const { return m_queue; }
    bool IsLit() const { return m_lit; }

    Shader(std::string name, ShaderProgram program, BlendMode blend, bool depthWrite, CullMode cull, int queue,
           bool lit)
        : m_name(std::move(name)),
          m_program(program),
          m_blend(blend),
          m_depthWrite(depthWrite),
          m_cull(cull),
          m_queue(queue),
          m_lit(lit) {}

private:
    std::string m_name;
    ShaderProgram m_program;
    BlendMode m_blend;
    bool m_depthWrite;
    CullMode m_cull;
    int m_queue;
    bool m_lit;
};

}  // namespace Engine
