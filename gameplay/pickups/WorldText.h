#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Game::Pickups {

// A short line of text floating in the world, such as the hit points over an enemy: drawn with
// the engine's built-in pixel font, centred on its object and turned to face the camera, with a
// dark outline so it reads on any background. Its object's scale scales it, so a scale tween
// punches it. Drawn with its material, or unlit and alpha-blended without one
class WorldText : public Engine::Renderer {
public:
    static void Describe(Engine::FieldList<WorldText>& f);

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text) { m_text = text; }
    void SetNumber(int value);

    Engine::Color GetColor() const { return m_color; }
    void SetColor(const Engine::Color& color) { m_color = color; }
    Engine::Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Engine::Color& color) { m_outlineColor = color; }
    // World height of a line of text at scale 1
    float Height() const { return m_height; }
    void SetHeight(float height) { m_height = height; }

    // Width and height of the text in world units, before the object's scale
    glm::vec2 Size() const;

    static std::shared_ptr<Engine::Material> DefaultMaterial();

    Engine::Bounds WorldBounds() const override;
    void Submit(const Engine::CameraView& view, Engine::DrawList& list) override;

private:
    // The font's rectangles for the current text, in font pixels (y down), rebuilt when it changes
    const std::vector<glm::vec4>& Layout() const;

    std::string m_text;
    Engine::Color m_color = Engine::Color::White;
    Engine::Color m_outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float m_height = 0.4f;
    // Outline thickness in font pixels; 0 draws none
    float m_outline = 0.6f;

    mutable std::string m_layoutText;
    mutable bool m_layoutValid = false;
    mutable std::vector<glm::vec4> m_rects;  // min x, min y, max x, max y
    mutable glm::vec4 m_extent{0.0f};
};

}  // namespace Game::Pickups
