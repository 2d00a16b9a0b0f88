#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"

namespace Engine {

class CanvasBatcher;
class Graphic;
class RectTransform;
struct ScreenGeometry;

// What a canvas did in its last update
struct CanvasStats {
    int drawCalls = 0;  // draws it hands the renderer (batched by texture, split by masks)
    int quads = 0;
    int graphics = 0;         // graphics drawn
    int rebuiltGraphics = 0;  // graphics whose vertices were made again
    int layouts = 0;          // text layouts asked of the text engine
    bool rebatched = false;   // the draw order or a slot size changed, so the batches were made again
};

// The root of a UI tree, drawn over the 3D scene on the whole screen (after the cameras and
// their image effects). The canvas's object needs a RectTransform; it is sized to the screen
// divided by the scale factor (from a CanvasScaler on the same object, 1 without one) and
// placed so that world space below it is screen pixels (origin bottom left).
//
// Children draw in sibling order, depth first: later siblings over earlier ones, children
// over their parent. Canvases draw by sortingOrder (lowest first), then in creation order.
// Each graphic keeps its vertices between frames and is made again only when it changed;
// an unchanged canvas costs a few checks a frame.
class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    static void Describe(FieldList<Canvas>& f);

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    // Screen pixels per canvas unit
    float ScaleFactor() const { return m_scaleFactor; }
    // The canvas's rectangle in screen pixels: the whole screen
    Rect PixelRect() const;

    // Lays out, remakes what changed and batches, now (normally done while the frame is drawn)
    void ForceUpdate();
    // The geometry of the last update, screen pixels
    const ScreenGeometry& Geometry() const;
    const CanvasStats& Stats() const { return m_stats; }

    // Enabled canvases, in drawing order
    static std::vector<Canvas*> All();
    // Every enabled canvas updated (not drawn); the renderer does this each frame
    static void UpdateAll();

    // Engine side: a graphic's quads or colours changed (graphics call this)
    void MarkGraphicDirty(Graphic* graphic);
    // Engine side: graphics that changed and wait for the next update to be written again
    size_t WaitingGraphics() const;
    // Engine side: the draw order or the set of graphics changed
    void SetHierarchyDirty();
    // Engine side: a canvas group's alpha changed
    void SetGroupAlphaDirty();
    // Engine side: the scaler sets this
    void SetScaleFactor(float factor);
    // Engine side: grows whenever the graphics of some canvas, or the canvases, change (what
    // is active, enabled, grouped or masked), so hit tests know when to look again
    static uint64_t ChangeCount() { return s_changes; }
    // Engine side: something that decides pointer hits changed without changing any drawing
    static void NoteHitChange() { ++s_changes; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasBatcher;
    friend class RectTransform;
    void PlaceRoot();

    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    uint64_t m_order = 0;
    std::unique_ptr<CanvasBatcher> m_batcher;
    CanvasStats m_stats;
    static inline uint64_t s_changes = 1;
};

// Scales its canvas with the screen: at the reference resolution one canvas unit is one
// pixel; on other screens the canvas grows or shrinks by the screen's width ratio
// (matchWidthOrHeight 0), its height ratio (1), or between them on a log scale
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static void Describe(FieldList<CanvasScaler>& f);

    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    glm::vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    // Clamped to 0..1
    void SetMatchWidthOrHeight(float match);
    // ConstantPixelSize only
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);

    // The factor this scaler gives for a screen
    float FactorFor(glm::vec2 screenSize) const;
    // Engine side: the canvas asks before each layout
    void Apply();

protected:
    void OnEnable() override;

private:
    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution{1080.0f, 1920.0f};
    float m_matchWidthOrHeight = 0.0f;
    float m_scaleFactor = 1.0f;
};

// Multiplies the alpha of everything below it, and can make its subtree ignore the pointer
// (blocksRaycasts false) or its selectables non-interactable. Groups above multiply in
// unless ignoreParentGroups
class CanvasGroup final : public Behaviour {
public:
    static void Describe(FieldList<CanvasGroup>& f);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The product of the alphas of the enabled groups on `object` and above it
    static float AlphaAt(const GameObject& object);
    // False when an enabled group on or above `object` turns pointer hits off (blocksRaycasts false)
    static bool BlocksRaycastsAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void AlphaChanged();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::CanvasScaler::ScaleMode,
              {"ConstantPixelSize", Engine::CanvasScaler::ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize});
