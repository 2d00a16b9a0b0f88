/*
 * Lays text out when it is needed and turns the glyphs into quads that sample textures copied from
 * the glyph atlas. Setters just mark the layout or the vertices dirty; PopulateMesh then calls
 * Relayout, which reuses the old layout if nothing it depends on changed. The page textures, the
 * list of enabled texts and the last seen atlas counters are shared by all texts. SyncAtlasPages
 * compares those counters with the atlas, marks texts with outdated layouts and uploads changed
 * pages.
 */
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

#include "engine/render/ScreenGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Counts layouts really made, not the calls Relayout answers with the layout it has.
uint64_t g_layouts = 0;

// The texture copy of one atlas page; revision is the atlas revision it was last brought up to.
struct Page {
    std::unique_ptr<CoverageTexture> texture;
    uint64_t revision = 0;
};

// Indexed by atlas page number, and it does not shrink. Growing it leaves the textures where they
// are, since each sits behind a unique_ptr.
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

// The atlas state at the last sync; generation 0 stands for no sync yet.
uint64_t g_atlasGeneration = 0;
uint64_t g_atlasEvictions = 0;

// Enabled texts, laid out again when the atlas starts over or reuses a page they draw from
std::vector<Text*>& EnabledTexts() {
    // Raw pointers: a text must leave the list in OnDisable before it is destroyed.
    static std::vector<Text*> texts;
    return texts;
}

// Lets shadow and outline fade with the text: a shadow alpha of 0.5 on a text at 0.5 comes out at
// 0.25.
Color32 WithAlpha(const Color& c, float alpha) { return Color32(Color(c.r, c.g, c.b, c.a * alpha)); }

}  // namespace

void Text::Describe(FieldList<Text>& f) {
    f.Inherit<Graphic>();
    f.Field("text", &Text::m_text);
    // Reads a TextSettings member as if it were a field of Text, so data lists these keys beside
    // "text" instead of in a nested object. The member pointer is captured by value, so the reader
    // does not depend on this local.
    auto setting = [&f](std::string_view key, auto TextSettings::*member) {
        f.Custom(key, [member](const Json& j, Text& t, ReadContext& ctx) {
            using T = std::remove_reference_t<decltype(t.m_settings.*member)>;
            return FieldCodec<T>::Read(j, t.m_settings.*member, ctx);
        });
    };
    setting("font", &TextSettings::font);
    setting("fontSize", &TextSettings::fontSize);
    setting("autoSize", &TextSettings::autoSize);
    setting("minSize", &TextSettings::minSize);
    setting("maxSize", &TextSettings::maxSize);
    setting("alignH", &TextSettings::alignH);
    setting("alignV", &TextSettings::alignV);
    setting("wrap", &TextSettings::wrap);
    setting("lineSpacing", &TextSettings::lineSpacing);
    setting("outlineWidth", &TextSettings::outlineWidth);
    f.Field("outlineColor", &Text::m_outlineColor);
    f.Field("shadow", &Text::m_shadow);
    f.Field("shadowColor", &Text::m_shadowColor);
    f.Field("shadowOffset", &Text::m_shadowOffset);
}

uint64_t Text::LayoutCount() { return g_layouts; }

// Works from the quads of the last layout, even one marked dirty, because those are what is on
// screen until it is rebuilt. Page numbers outside inUse are skipped.
void Text::MarkPagesInUse(std::vector<bool>& inUse) {
    for (const Text* text : EnabledTexts())
        for (const GlyphQuad& quad : text->m_layout.quads)
            if (quad.page >= 0 && size_t(quad.page) < inUse.size()) inUse[size_t(quad.page)] = true;
}

void Text::OnEnable() {
    Graphic::OnEnable();
    EnabledTexts().push_back(this);
    // A full atlas reuses a page no shown text draws from first
    TextEngine::Instance().Atlas().SetPagesInUseQuery(&Text::MarkPagesInUse);
}

// Once off the list, its pages no longer count as in use and SyncAtlasPages does not mark it.
// Relayout checks the layout against the atlas itself, so the text recovers when it is shown
// again.
void Text::OnDisable() {
    std::erase(EnabledTexts(), this);
    Graphic::OnDisable();
}

bool Text::SyncAtlasPages() {
    TextEngine& engine = TextEngine::Instance();
    GlyphAtlas& atlas = engine.Atlas();
    atlas.SetPagesInUseQuery(&Text::MarkPagesInUse);
    bool restarted = false;
    if (atlas.Generation() != g_atlasGeneration || atlas.Evictions() != g_atlasEvictions) {
        // Read before the counters are overwritten. On the first sync texts are still marked
        // dirty, but that is not reported as a restart.
        bool first = g_atlasGeneration == 0;
        g_atlasGeneration = atlas.Generation();
        g_atlasEvictions = atlas.Evictions();
        for (Text* text : EnabledTexts())
            if (!engine.IsCurrent(text->m_layout)) {
                restarted = restarted || !first;
                text->m_layoutDirty = true;
                text->SetVerticesDirty();
            }
    }
    auto& pages = Pages();
    int count = atlas.PageCount();
    if (int(pages.size()) < count) pages.resize(size_t(count));
    int size = atlas.PageSize();
    for (int i = 0; i < count; ++i) {
        Page& page = pages[size_t(i)];
        uint64_t revision = atlas.PageRevision(i);
        // A changed page size drops the texture. A texture made here is filled whatever the
        // revision says; an existing one is skipped when its revision matches.
        if (page.texture && page.texture->Width() != size) page.texture.reset();
        if (!page.texture)
            page.texture = std::make_unique<CoverageTexture>(size, size, "GlyphPage" + std::to_string(i));
        else if (page.revision == revision) continue;
        if (const uint8_t* pixels = atlas.PagePixels(i)) page.texture->SetPixels(pixels);
        page.revision = revision;
    }
    return restarted;
}

// Syncs just when the page has no texture yet; newer pixels for an existing one wait for
// SyncAtlasPages. Null for a negative page or one the atlas does not have.
const CoverageTexture* Text::AtlasPage(int page) {
    auto& pages = Pages();
    if (page < 0) return nullptr;
    if (size_t(page) >= pages.size() || !pages[size_t(page)].texture) SyncAtlasPages();
    return size_t(page) < pages.size() ? pages[size_t(page)].texture.get() : nullptr;
}

void Text::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text = std::string(text);
    m_layoutDirty = true;
    SetVerticesDirty();
}

// Unlike the single setters it does not compare, so passing equal settings still costs a new
// layout.
void Text::SetSettings(const TextSettings& settings) {
    m_settings = settings;
    m_layoutDirty = true;
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    if (size == m_settings.fontSize) return;
    m_settings.fontSize = size;
    m_layoutDirty = true;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAlignH horizontal, TextAlignV vertical) {
    if (horizontal == m_settings.alignH && vertical == m_settings.alignV) return;
    m_settings.alignH = horizontal;
    m_settings.alignV = vertical;
    m_layoutDirty = true;
    SetVerticesDirty();
}

// Colours and shadow are applied in PopulateMesh, so changing them rebuilds the vertices but keeps
// the layout.
void Text::SetOutlineColor(const Color& color) {
    if (color == m_outlineColor) return;
    m_outlineColor = color;
    SetVerticesDirty();
}

void Text::SetShadow(bool on) {
    if (on == m_shadow) return;
    m_shadow = on;
    SetVerticesDirty();
}

void Text::SetShadowColor(const Color& color) {
    if (color == m_shadowColor) return;
    m_shadowColor = color;
    SetVerticesDirty();
}

void Text::SetShadowOffset(glm::vec2 offset) {
    if (offset == m_shadowOffset) return;
    m_shadowOffset = offset;
    SetVerticesDirty();
}

// Compares the size of the rectangle and not its position, as glyphs are placed relative to its
// corner: moving a text costs no layout. A new canvas scale does.
void Text::Relayout(const Rect& rect) {
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Glyph quads point into atlas pages, so a layout can go out of date although the text itself
    // did not change.
    bool stale = !TextEngine::Instance().IsCurrent(m_layout);
    if (!m_layoutDirty && !stale && rect.Size() == m_layoutSize && scale == m_layoutScale) return;
    m_layout = TextEngine::Instance().Layout(m_text, m_settings, rect.Size(), scale);
    ++g_layouts;
    m_layoutSize = rect.Size();
    m_layoutScale = scale;
    m_layoutDirty = false;
}

// The reference is to the text's own layout, which the next Relayout may overwrite.
const TextLayoutResult& Text::LayoutNow() {
    Relayout(GetRectTransform()->GetRect());
    return m_layout;
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    Relayout(rect);
    float top = rect.y + rect.height;
    Color color = GetColor();
    auto add = [&](const GlyphQuad& g, glm::vec2 offset, Color32 c) {
        const CoverageTexture* page = AtlasPage(g.page);
        // Glyph rectangles run from the top left, y down; uvMin goes with min
        UiQuad q;
        float x0 = rect.x + g.min.x + offset.x, x1 = rect.x + g.max.x + offset.x;
        // Flips y from down to up. With rect.y 10 and height 50, top is 60; a glyph from y 5 to 15
        // spans 55 down to 45.
        float yTop = top - g.min.y + offset.y, yBottom = top - g.max.y + offset.y;
        q.corners[0] = {x0, yBottom};
        q.corners[1] = {x0, yTop};
        q.corners[2] = {x1, yTop};
        q.corners[3] = {x1, yBottom};
        // Same order as the corners: bottom left, top left, top right, bottom right. The bottom
        // takes uvMax.y because glyph y runs down.
        q.uvs[0] = {g.uvMin.x, g.uvMax.y};
        q.uvs[1] = {g.uvMin.x, g.uvMin.y};
        q.uvs[2] = {g.uvMax.x, g.uvMin.y};
        q.uvs[3] = {g.uvMax.x, g.uvMax.y};
        q.color = c;
        q.sample = ScreenSample::Coverage;
        q.coverage = page;
        mesh.AddQuad(q);
    };
    // Added before the glyphs so that they draw over it. Outline quads cast a shadow too, in the
    // same colour.
    if (m_shadow) {
        Color32 shadow = WithAlpha(m_shadowColor, color.a);
        for (const GlyphQuad& g : m_layout.quads) add(g, m_shadowOffset, shadow);
    }
    Color32 fill(color), outline = WithAlpha(m_outlineColor, color.a);
    for (const GlyphQuad& g : m_layout.quads) add(g, glm::vec2(0.0f), g.outline ? outline : fill);
}

}  // namespace Engine
