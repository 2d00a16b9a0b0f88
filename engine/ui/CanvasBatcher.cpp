/*
 * Turns a canvas's object tree into one vertex array and a list of draws, and keeps both current.
 * Update is the way in: stamps and dirty marks decide whether it collects the tree again, looks at
 * every graphic, or writes just the waiting ones. Emit writes quads into an element's slot, and an
 * element that has outgrown its slot leads to AssignSlots, which lays out all slots anew.
 * BuildDraws must follow when textures, clips or slots change, and Publish comes last because it
 * hands out pointers into both arrays.
 */
#include "engine/ui/CanvasBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Spare quads a slot keeps, so a counter going from 99 to 100 stays in place
uint32_t CapacityFor(uint32_t count) { return count == 0 ? 0 : count + std::max<uint32_t>(2, count / 4); }

// Adding a half before the cast rounds to the nearest step, so 255 at 0.5 gives 128. The clamp
// keeps a tint outside 0..1 from wrapping the byte.
Color32 Multiply(Color32 c, const Color& tint, float alpha) {
    auto channel = [](uint8_t v, float f) { return uint8_t(std::clamp(float(v) * f + 0.5f, 0.0f, 255.0f)); };
    return Color32(channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, tint.a * alpha));
}

}  // namespace

// The list isn't checked for duplicates, so a graphic may wait in it several times. With 10
// elements it holds up to 4 * 10 + 64 = 104 entries; the next mark drops them all and asks for a
// collection.
void CanvasBatcher::MarkGraphicDirty(Graphic* graphic) {
    if (m_hierarchyDirty) return;
    // A canvas that is not updated (switched off, or never drawn) would wait on the same
    // graphics without end: past a few entries per graphic it collects its tree again instead
    if (m_pending.size() >= kPendingPerElement * m_elements.size() + kPendingSpare) {
        MarkHierarchyDirty();
        return;
    }
    m_pending.push_back(graphic);
}

// Goes depth first with parents before children, which is the drawing order. clip and group are
// passed by value, so what an object adds reaches its own subtree and not its siblings.
void CanvasBatcher::CollectUnder(Transform* transform, int clip, int group, std::vector<Element>& out, bool root) {
    GameObject* go = transform->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // A canvas further down draws its own tree
    if (!root && go->GetComponent<Canvas>()) return;
    // Groups get a pass of their own before the graphics, so a group also fades graphics on its
    // own object, whatever the component order. A parent is pushed ahead of its children, which
    // RefreshAlphas relies on. An alpha of 0.5 inside another 0.5 gives 0.25, or 0.5 if the inner
    // group ignores its parents.
    for (const auto& component : go->Components()) {
        if (component->IsDestroying()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(component.get()); g && g->Enabled()) {
            GroupNode node;
            node.group = g;
            node.parent = group;
            float above = group >= 0 && !g->IgnoreParentGroups() ? m_groups[size_t(group)].alpha : 1.0f;
            node.alpha = above * g->Alpha();
            m_groups.push_back(node);
            group = int(m_groups.size() - 1);
        }
    }
    const float alpha = group >= 0 ? m_groups[size_t(group)].alpha : 1.0f;
    Mask* mask = go->GetComponent<Mask>();
    bool masking = mask && mask->Enabled();
    for (const auto& component : go->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || component->IsDestroying() || !graphic->Enabled()) continue;
        Element e;
        e.graphic = graphic;
        e.handle = graphic;
        // The clip comes from above, since a mask cuts the children of its object and not the
        // object's own graphics.
        e.clip = clip;
        e.group = group;
        e.alpha = alpha;
        e.hidden = masking && !mask->ShowMaskGraphic();
        out.push_back(e);
    }
    int childClip = clip;
    if (masking) {
        Clip c;
        c.clipped = true;
        c.mask = mask;
        c.parent = clip;
        c.rect = mask->ScreenClipRect();
        // Already cut by the parent's rectangle, so a draw needs just one however deep the masks
        // nest.
        if (m_clips[size_t(clip)].clipped) c.rect = Intersect(c.rect, m_clips[size_t(clip)].rect);
        m_clips.push_back(c);
        childClip = int(m_clips.size() - 1);
    }
    for (Transform* child : transform->Children()) CollectUnder(child, childClip, group, out, false);
}

// Clip 0 is the unclipped root, so a clip index is valid even without masks, while group -1 means
// none. Replacing both lists makes the indices in the old elements stale until Restructure updates
// them.
void CanvasBatcher::Collect(Canvas& canvas, std::vector<Element>& out) {
    m_clips.assign(1, Clip{});
    m_groups.clear();
    out.clear();
    CollectUnder(canvas.GetTransform(), 0, -1, out, true);
    for (Element& e : out) e.graphic->SetDrawnBy(&canvas);
}

// When the quads outnumber the capacity, returns false before the slot or the element is touched.
bool CanvasBatcher::Emit(Element& e, CanvasStats& stats, bool& texturesChanged) {
    Graphic& g = *e.graphic;
    if (g.VerticesDirty()) ++stats.rebuiltGraphics;
    const UiMesh& mesh = g.Mesh();
    const auto& quads = mesh.Quads();
    uint32_t count = e.hidden ? 0 : uint32_t(quads.size());
    if (count > e.capacity) return false;

    const Texture* texture = nullptr;
    const CoverageTexture* coverage = nullptr;
    bool mixed = false;
    // One draw can carry a texture and a coverage texture together, so an element is mixed only
    // when it uses two different ones of the same kind.
    for (uint32_t i = 0; i < count; ++i) {
        const UiQuad& q = quads[i];
        if (q.sample == ScreenSample::Texture) {
            if (texture && texture != q.texture) mixed = true;
            texture = q.texture;
        } else if (q.sample == ScreenSample::Coverage) {
            if (coverage && coverage != q.coverage) mixed = true;
            coverage = q.coverage;
        }
    }
    // An element doesn't keep the textures of its single quads, so a mixed one has the draws made
    // again on each write.
    if (mixed || e.mixed || texture != e.texture || coverage != e.coverage) texturesChanged = true;
    e.texture = texture;
    e.coverage = coverage;
    e.mixed = mixed;

    e.matrix = g.GetTransform()->LocalToWorldMatrix();
    const glm::mat4& m = e.matrix;
    Color tint = g.Tint();
    bool plain = tint == Color::White && e.alpha == 1.0f;
    ScreenVertex* out = m_vertices.data() + size_t(e.firstQuad) * 4;
    for (uint32_t i = 0; i < count; ++i) {
        const UiQuad& q = quads[i];
        Color32 color = plain ? q.color : Multiply(q.color, tint, e.alpha);
        for (int c = 0; c < 4; ++c) {
            ScreenVertex& v = out[i * 4 + uint32_t(c)];
            const glm::vec2& p = q.corners[c];
            // Matrix times point with z taken as 0, so column 2 drops out and column 3 adds the
            // offset.
            v.position = {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
            v.uv = q.uvs[c];
            v.color = color;
            v.sample = q.sample;
        }
    }
    // Quads of the slot it no longer uses collapse to nothing (the rest are empty already)
    if (e.count > count) std::fill(out + size_t(count) * 4, out + size_t(e.count) * 4, ScreenVertex{});
    // Quads from count to capacity are now empty, which lets BuildDraws cover whole slots: a count
    // that moves within the capacity leaves the draws as they are.
    e.count = count;
    return true;
}

// Slots lie end to end in drawing order. Graphics with 1, 8 and 0 quads get capacities 3, 10 and
// 0, start at quads 0, 3 and 13, and need 52 vertices.
void CanvasBatcher::AssignSlots(CanvasStats& stats) {
    uint32_t next = 0;
    for (Element& e : m_elements) {
        const UiMesh& mesh = e.graphic->Mesh();
        e.firstQuad = next;
        e.capacity = e.hidden ? 0 : CapacityFor(uint32_t(mesh.Size()));
        e.count = e.capacity;  // a reused buffer: every quad of the slot is cleared by its first write
        next += e.capacity;
    }
    // Resized before the writes, as Emit writes through a pointer into this array. Its texture
    // flag is dropped because Update makes the draws again after this anyway.
    m_vertices.resize(size_t(next) * 4);
    bool unused = false;
    for (Element& e : m_elements) Emit(e, stats, unused);
    stats.rebatched = true;
}

void CanvasBatcher::BuildDraws() {
    m_draws.clear();
    ScreenDraw current;
    int currentClip = -1;
    auto flush = [&] {
        if (current.quadCount > 0) m_draws.push_back(current);
    };
    auto place = [&](uint32_t first, uint32_t count, const Texture* texture, const CoverageTexture* coverage,
                     int clip) {
        // A missing texture fits with any, so plain quads join the run around them. Clips are
        // compared by index, so two masks with equal rectangles still split a draw. The initial -1
        // matches no clip and makes the first call start a draw.
        bool fits = currentClip == clip && (!texture || !current.texture || current.texture == texture) &&
                    (!coverage || !current.coverage || current.coverage == coverage) &&
                    current.firstQuad + current.quadCount == first;
        if (!fits) {
            flush();
            current = ScreenDraw{};
            current.firstQuad = first;
            currentClip = clip;
            current.clipped = m_clips[size_t(clip)].clipped;
            current.clip = m_clips[size_t(clip)].rect;
        }
        if (texture) current.texture = texture;
        if (coverage) current.coverage = coverage;
        current.quadCount += count;
    };
    for (const Element& e : m_elements) {
        if (e.capacity == 0) continue;
        if (!e.mixed) {
            place(e.firstQuad, e.capacity, e.texture, e.coverage, e.clip);
            continue;
        }
        // Placed quad by quad. Alone, quads of textures A, A, B and 2 spare ones give a draw of 2
        // and a draw of 3, as the spare ones have no texture and join the last run.
        const auto& quads = e.graphic->Mesh().Quads();
        for (uint32_t i = 0; i < e.capacity; ++i) {
            const UiQuad* q = i < e.count ? &quads[i] : nullptr;
            const Texture* t = q && q->sample == ScreenSample::Texture ? q->texture : nullptr;
            const CoverageTexture* c = q && q->sample == ScreenSample::Coverage ? q->coverage : nullptr;
            place(e.firstQuad + i, 1, t, c, e.clip);
        }
    }
    flush();
}

// Must run after the arrays have their final size, since the geometry holds raw pointers that a
// resize could leave dangling. The new version also marks vertices rewritten in place, where
// pointers and counts stay the same.
void CanvasBatcher::Publish() {
    // Unique across canvases, so a new canvas where an old one lived is never taken for it
    static uint64_t versions = 0;
    m_version = ++versions;
    m_geometry.space = m_screen;
    m_geometry.vertices = m_vertices.data();
    m_geometry.vertexCount = m_vertices.size();
    m_geometry.draws = m_draws.data();
    m_geometry.drawCount = m_draws.size();
    m_geometry.version = m_version;
    m_geometry.owner = this;
}

// Going up the list brings a parent clip up to date before those inside it. A clip whose mask is
// gone keeps its last rectangle. Draws hold copies of the rectangles, so a change means building
// them again.
bool CanvasBatcher::UpdateClips() {
    bool changed = false;
    for (size_t i = 1; i < m_clips.size(); ++i) {
        Clip& c = m_clips[i];
        Mask* mask = c.mask.Get();
        if (!mask) continue;
        Rect rect = mask->ScreenClipRect();
        if (m_clips[size_t(c.parent)].clipped) rect = Intersect(rect, m_clips[size_t(c.parent)].rect);
        if (!(rect == c.rect)) {
            c.rect = rect;
            changed = true;
        }
    }
    return changed;
}

void CanvasBatcher::RefreshAlphas(CanvasStats& stats, bool& changed, bool& texturesChanged, bool& overflow) {
    bool any = false;
    // Parents come before their children in the list
    for (GroupNode& node : m_groups) {
        CanvasGroup* g = node.group.Get();
        if (!g) continue;
        float above = node.parent >= 0 && !g->IgnoreParentGroups() ? m_groups[size_t(node.parent)].alpha : 1.0f;
        float alpha = above * g->Alpha();
        if (alpha != node.alpha) any = true;
        node.alpha = alpha;
    }
    if (!any) return;
    for (Element& e : m_elements) {
        float alpha = e.group >= 0 ? m_groups[size_t(e.group)].alpha : 1.0f;
        if (alpha == e.alpha) continue;
        e.alpha = alpha;
        changed = true;
        if (!Emit(e, stats, texturesChanged)) {
            overflow = true;
            return;
        }
    }
}

// What kept its place, size and looks is not written again
void CanvasBatcher::Replace(CanvasStats& stats, bool& changed, bool& texturesChanged, bool& overflow) {
    for (Element& e : m_elements) {
        Graphic& g = *e.graphic;
        // Comes before the matrix comparison, because layout can move the graphic.
        g.GetRectTransform()->UpdateLayout();
        if (!g.VerticesDirty() && !g.NeedsEmit() && e.matrix == g.GetTransform()->LocalToWorldMatrix()) continue;
        changed = true;
        if (!Emit(e, stats, texturesChanged)) {
            overflow = true;
            return;
        }
    }
}

// Compares a freshly collected list with the old one. If the order or a hidden flag differs, the
// new elements have no slots yet, and overflow makes Update assign them. Otherwise the old
// elements keep their slots.
void CanvasBatcher::Restructure(Canvas& canvas, CanvasStats& stats, bool& changed, bool& texturesChanged,
                                bool& overflow) {
    std::vector<Element> next;
    next.reserve(m_elements.size());
    Collect(canvas, next);
    bool sameOrder = next.size() == m_elements.size();
    // By handle: a new graphic made where a freed one lived is another graphic
    for (size_t i = 0; sameOrder && i < next.size(); ++i)
        sameOrder = next[i].handle == m_elements[i].handle && next[i].hidden == m_elements[i].hidden;
    if (!sameOrder) {
        m_elements = std::move(next);
        overflow = true;
    } else {
        // The same graphics in the same order keep their slots; clips and group alphas may differ
        for (size_t i = 0; i < next.size(); ++i) {
            Element& e = m_elements[i];
            // No world matrix is all zeros, so the comparison in Replace fails and the new alpha
            // reaches the vertices.
            if (e.alpha != next[i].alpha) e.matrix = glm::mat4(0.0f);  // written again below
            e.alpha = next[i].alpha;
            e.clip = next[i].clip;
            e.group = next[i].group;
        }
        Replace(stats, changed, texturesChanged, overflow);
    }
    texturesChanged = true;
    // The loop over waiting graphics in Update finds their elements by this index.
    for (size_t i = 0; i < m_elements.size(); ++i) m_elements[i].graphic->BatchSlot() = int(i);
}

// Compares the raw pointer without following it, as it may point at freed memory.
bool CanvasBatcher::LostGraphic() const {
    for (const Element& e : m_elements)
        if (e.handle.Get() != e.graphic) return true;
    return false;
}

void CanvasBatcher::Update(Canvas& canvas, CanvasStats& stats) {
    stats.rebuiltGraphics = 0;
    stats.rebatched = false;
    glm::ivec2 screen = Screen::Size();
    if (screen != m_screen || canvas.ScaleFactor() != m_scale) {
        m_screen = screen;
        m_scale = canvas.ScaleFactor();
        m_hierarchyDirty = true;
    }
    // A graphic going tells its canvas from OnDisable, but the elements must never rest on that:
    // one whose callbacks failed, or that went some other way, is still let go of here, before
    // anything reads it
    if (Graphic::FreedCount() != m_freedSeen) {
        m_freedSeen = Graphic::FreedCount();
        if (LostGraphic()) m_hierarchyDirty = true;
    }
    bool moved = Transform::WatchedChangeStamp() != m_stamp;
    bool restructured = m_hierarchyDirty || Transform::WatchedStructureStamp() != m_structureStamp;
    // The way out when nothing changed: the last geometry and version stay published.
    if (!restructured && !moved && !m_alphaDirty && m_pending.empty()) return;

    bool changed = false, texturesChanged = false, overflow = false;
    if (restructured) {
        Restructure(canvas, stats, changed, texturesChanged, overflow);
    } else if (moved) {
        // Replacing looks at every graphic, the pending ones and new group alphas included
        if (m_alphaDirty) RefreshAlphas(stats, changed, texturesChanged, overflow);
        if (!overflow) Replace(stats, changed, texturesChanged, overflow);
        if (UpdateClips()) texturesChanged = true;
    } else {
        if (m_alphaDirty) RefreshAlphas(stats, changed, texturesChanged, overflow);
        for (const Handle<Graphic>& pending : m_pending) {
            if (overflow) break;
            Graphic* g = pending.Get();
            if (!g) continue;
            int slot = g->BatchSlot();
            // A waiting graphic may have no element here, or an index that now belongs to another
            // one.
            if (slot < 0 || size_t(slot) >= m_elements.size() || m_elements[size_t(slot)].graphic != g) continue;
            changed = true;
            if (!Emit(m_elements[size_t(slot)], stats, texturesChanged)) {
                overflow = true;
                break;
            }
        }
    }
    m_pending.clear();
    m_alphaDirty = false;
    if (overflow) {
        AssignSlots(stats);
        texturesChanged = true;
        changed = true;
    }
    if (texturesChanged) BuildDraws();
    if (changed || texturesChanged || m_hierarchyDirty) Publish();
    for (Element& e : m_elements) e.graphic->ClearEmit();
    m_hierarchyDirty = false;
    // Read after the work, so movement caused by this pass's own layout doesn't start another pass
    // next time.
    m_stamp = Transform::WatchedChangeStamp();
    m_structureStamp = Transform::WatchedStructureStamp();

    stats.drawCalls = int(m_draws.size());
    // Whole slots are counted, spare quads included.
    stats.quads = int(m_vertices.size() / 4);
    stats.graphics = int(m_elements.size());
}

}  // namespace Engine
