#include "engine/render/Shader.h"

namespace Engine {

const std::vector<Shader>& Shader::All() {
    using P = ShaderProgram;
    static const std::vector<Shader> shaders = {
        {"Lit", P::Lit, BlendMode::Opaque, true, CullMode::Back, RenderQueue::Geometry, true},
        {"Unlit", P::Unlit, BlendMode::Opaque, true, CullMode::Back, RenderQueue::Geometry, false},
        {"Transparent", P::Lit, BlendMode::Alpha, false, CullMode::Back, RenderQueue::Transparent, true},
        {"Unlit/Transparent", P::Unlit, BlendMode::Alpha, false, CullMode::Back, RenderQueue::Transparent, false},
        {"Additive", P::Unlit, BlendMode::Additive, false, CullMode::Off, RenderQueue::Transparent, false},
        {"CutFace", P::Lit, BlendMode::Opaque, true, CullMode::Off, RenderQueue::Geometry, true},
        {"UI", P::Unlit, BlendMode::Alpha, false, CullMode::Off, RenderQueue::Overlay, false},
        {"Skybox", P::Sky, BlendMode::Opaque, false, CullMode::Off, RenderQueue::Geometry + 500, false},
        {"Vignette", P::Vignette, BlendMode::Opaque, false, CullMode::Off, RenderQueue::Overlay, false},
        {"Blit", P::Blit, BlendMode::Opaque, false, CullMode::Off, RenderQueue::Overlay, false},
        {"Antialias", P::Antialias, BlendMode::Opaque, false, CullMode::Off, RenderQueue::Overlay, false},
        {"EdgeBlend", P::EdgeBlend, BlendMode::Opaque, false, CullMode::Off, RenderQueue::Overlay, false},
    };
    return shaders;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : All())
        if (shader.Name() == name) return &shader;
    return nullptr;
}

}  // namespace Engine
