#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

// A text graphic: UTF-8, shaped and laid out by the text engine in its rectangle (alignment,
// wrapping, auto-size), drawn in its colour, with an optional outline (TextSettings) and drop
// shadow. An unchanged text is not laid out again; glyph atlas pages go to the GPU only when
// the atlas changed them.
class Text final : public Graphic {
public:
    static void Describe(FieldList<Text>& f);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);

    const TextSettings& Settings() const { return m_settings; }
    void SetSettings(const TextSettings& settings);
    void SetFontSize(float size);
    void SetAlignment(TextAlignH horizontal, TextAlignV vertical);

    Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Color& color);
    bool Shadow() const { return m_shadow; }
    void SetShadow(bool on);
    Color ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const Color& color);
    // Canvas units, x to the right, y up
    glm::vec2 ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(glm::vec2 offset);

    // The layout the text was last drawn with (glyph rectangles from the rectangle's top left,
    // y down): after the canvas has updated, or after LayoutNow
    const TextLayoutResult& LastLayout() const { return m_layout; }
    // Lays the text out now for the current rectangle
    const TextLayoutResult& LayoutNow();

    // Engine side: text layouts asked of the text engine so far (all texts)
    static uint64_t LayoutCount();
    // Engine side: copies atlas pages the text engine changed into their textures; true when
    // the atlas started over or reused a page, so texts laid out on it must be laid out again
    static bool SyncAtlasPages();
    static const CoverageTexture* AtlasPage(int page);

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The atlas asks before it reuses a page: the pages enabled texts draw from
    static void MarkPagesInUse(std::vector<bool>& inUse);
    void Relayout(const Rect& rect);

    std::string m_text;
    TextSettings m_settings;
    Color m_outlineColor = Color::Black;
    bool m_shadow = false;
    Color m_shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_shadowOffset{2.0f, -2.0f};

    TextLayoutResult m_layout;
    bool m_layoutDirty = true;
    glm::vec2 m_layoutSize{-1.0f};
    float m_layoutScale = -1.0f;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::TextAlignH, {"Left", Engine::TextAlignH::Left}, {"Center", Engine::TextAlignH::Center},
              {"Right", Engine::TextAlignH::Right});
SW_ENUM_NAMES(Engine::TextAlignV, {"Top", Engine::TextAlignV::Top}, {"Middle", Engine::TextAlignV::Middle},
              {"Bottom", Engine::TextAlignV::Bottom});
