#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t g_nextOrder = 1;

void InstallOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ScreenLayers::Add(0, [](ScreenPass& pass) {
        Canvas::UpdateAll();
        for (Canvas* canvas : Canvas::All()) {
            const ScreenGeometry& geometry = canvas->Geometry();
            if (geometry.drawCount > 0) pass.Draw(geometry);
        }
    });
    EventSystem::Install();
}

}  // namespace

Canvas::Canvas() : m_batcher(std::make_unique<CanvasBatcher>()) {}
Canvas::~Canvas() = default;

void Canvas::Describe(FieldList<Canvas>& f) { f.Field("sortingOrder", &Canvas::m_sortingOrder); }

void Canvas::Awake() {
    m_order = g_nextOrder++;
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    InstallOnce();
    EnabledCanvases().push_back(this);
    SetHierarchyDirty();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    // Off, it is not updated: it collects its tree again when it comes back, so nothing waits
    m_batcher->MarkHierarchyDirty();
    ++s_changes;
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    NoteHitChange();
}

Rect Canvas::PixelRect() const {
    glm::vec2 size(Screen::Size());
    return Rect(0.0f, 0.0f, size.x, size.y);
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
    if (factor == m_scaleFactor) return;
    m_scaleFactor = factor;
    SetHierarchyDirty();
}

void Canvas::MarkGraphicDirty(Graphic* graphic) { m_batcher->MarkGraphicDirty(graphic); }

size_t Canvas::WaitingGraphics() const { return m_batcher->PendingCount(); }

void Canvas::SetGroupAlphaDirty() { m_batcher->MarkAlphaDirty(); }

void Canvas::SetHierarchyDirty() {
    m_batcher->MarkHierarchyDirty();
    ++s_changes;
}

void Canvas::PlaceRoot() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // A canvas inside another one's tree is laid out by it
    if (rect->ParentRect()) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Apply();
    glm::vec2 screen(Screen::Size());
    rect->SetRootRect(screen / m_scaleFactor);
    rect->UpdateLayout();
    // World space below the canvas is screen pixels, whatever the canvas's parents are
    Transform* transform = GetTransform();
    glm::vec3 position(rect->Pivot() * screen, 0.0f);
    if (transform->Position() != position) transform->SetPosition(position);
    if (transform->Rotation() != glm::quat(1, 0, 0, 0)) transform->SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 parentScale = transform->Parent() ? transform->Parent()->LossyScale() : glm::vec3(1.0f);
    glm::vec3 scale(m_scaleFactor / (parentScale.x != 0 ? parentScale.x : 1.0f),
                    m_scaleFactor / (parentScale.y != 0 ? parentScale.y : 1.0f), 1.0f);
    if (transform->LocalScale() != scale) transform->SetLocalScale(scale);
}

void Canvas::ForceUpdate() {
    PlaceRoot();
    m_batcher->Update(*this, m_stats);
}

const ScreenGeometry& Canvas::Geometry() const { return m_batcher->Geometry(); }

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> all = EnabledCanvases();
    std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_order < b->m_order;
    });
    return all;
}

void Canvas::UpdateAll() {
    Text::SyncAtlasPages();
    std::vector<Canvas*> canvases = All();
    for (Canvas* canvas : canvases) canvas->ForceUpdate();
    // Glyphs the layouts just added go to the GPU before this frame draws; an atlas that filled
    // up and started over lays the texts out once more
    if (Text::SyncAtlasPages()) {
        for (Canvas* canvas : canvases) canvas->ForceUpdate();
        Text::SyncAtlasPages();
    }
}

void CanvasScaler::Describe(FieldList<CanvasScaler>& f) {
    f.Field("uiScaleMode", &CanvasScaler::m_uiScaleMode);
    f.Field("referenceResolution", &CanvasScaler::m_referenceResolution);
    f.Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    f.Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    m_uiScaleMode = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    m_referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    m_scaleFactor = factor;
    Apply();
}

float CanvasScaler::FactorFor(glm::vec2 screenSize) const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    // Between the two ratios on a log scale, so halfway between 2x and 0.5x is 1x
    float logWidth = std::log2(screenSize.x / m_referenceResolution.x);
    float logHeight = std::log2(screenSize.y / m_referenceResolution.y);
    float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(FactorFor(glm::vec2(Screen::Size())));
}

void CanvasGroup::Describe(FieldList<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::m_alpha);
    f.Field("interactable", &CanvasGroup::m_interactable);
    f.Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::Changed() {
    if (auto* rect = GetComponent<RectTransform>())
        if (Canvas* canvas = rect->GetCanvas()) canvas->SetHierarchyDirty();
}

void CanvasGroup::AlphaChanged() {
    if (!IsActiveAndEnabled()) return;
    if (auto* rect = GetComponent<RectTransform>())
        if (Canvas* canvas = rect->GetCanvas()) canvas->SetGroupAlphaDirty();
}

void CanvasGroup::OnEnable() { Changed(); }
void CanvasGroup::OnDisable() { Changed(); }

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    AlphaChanged();
}

void CanvasGroup::SetInteractable(bool interactable) { m_interactable = interactable; }
void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    m_blocksRaycasts = blocks;
    Canvas::NoteHitChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore == m_ignoreParentGroups) return;
    m_ignoreParentGroups = ignore;
    Changed();
}

namespace {

// The enabled groups from `object` up, nearest first, until one ignores its parents; `visit`
// returns false to stop early
template <class F>
void ForEachGroupAbove(const GameObject& object, F&& visit) {
    for (Transform* t = object.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetGameObject()->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component.get());
            if (!group || !group->Enabled() || group->IsDestroying()) continue;
            if (!visit(*group) || group->IgnoreParentGroups()) return;
        }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) {
        alpha *= g.m_alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool hits = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { return hits = g.m_blocksRaycasts; });
    return hits;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { return interactable = g.m_interactable; });
    return interactable;
}

}  // namespace Engine
