/*
 * Fits the active children into the rectangle as a grid of equal cells. Each frame Refresh
 * compares the shown count and the size with those Arrange stored, and calls it only on a
 * difference. Arrange tries every column count up to the number of children, then scales and
 * places them in order.
 */
#include "ui/components/UIGridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

void UIGridLayout::Describe(Engine::FieldList<UIGridLayout>& f) {
    f.Field("cellAspect", &UIGridLayout::cellAspect);
    f.Field("spacing", &UIGridLayout::spacing);
    f.Field("padding", &UIGridLayout::padding);
    f.Field("maxCellWidth", &UIGridLayout::maxCellWidth);
}

void UIGridLayout::Update() { Refresh(); }

void UIGridLayout::Refresh() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    int shown = 0;
    for (Engine::Transform* child : GetTransform()->Children())
        if (child->GetGameObject()->ActiveSelf()) ++shown;
    glm::vec2 size = rect->Size();
    if (shown == m_lastCount && size == m_lastSize) return;
    Arrange();
}

void UIGridLayout::Arrange() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    std::vector<Engine::RectTransform*> cells;
    for (Engine::Transform* child : GetTransform()->Children())
        if (child->GetGameObject()->ActiveSelf())
            if (auto* cell = child->GetGameObject()->GetComponent<Engine::RectTransform>()) cells.push_back(cell);
    glm::vec2 size = rect->Size();
    // Stored before the early return, so an empty grid is not arranged again every frame.
    m_lastCount = int(cells.size());
    m_lastSize = size;
    if (cells.empty()) return;

    float aspect = std::max(cellAspect, 0.01f);
    // At least 1 unit each way, even when the padding takes up the whole rectangle.
    glm::vec2 area = glm::max(size - glm::vec2(2.0f * padding), glm::vec2(1.0f));
    int count = int(cells.size());
    float bestWidth = 0.0f;
    int bestColumns = 1;
    for (int columns = 1; columns <= count; ++columns) {
        // Rounded up: 7 children in 3 columns need 3 rows.
        int rows = (count + columns - 1) / columns;
        float byWidth = (area.x - spacing.x * float(columns - 1)) / float(columns);
        // The height limit expressed as a width: a row 90 high at aspect 0.9 allows a cell 81
        // wide.
        float byHeight = (area.y - spacing.y * float(rows - 1)) / float(rows) * aspect;
        float width = std::min({byWidth, byHeight, maxCellWidth});
        // More columns only when they give larger cells: fewer, fuller rows otherwise
        if (width > bestWidth + 0.5f) {
            bestWidth = width;
            bestColumns = columns;
        }
    }
    bestWidth = std::max(bestWidth, 1.0f);
    m_columns = bestColumns;
    m_cell = {bestWidth, bestWidth / aspect};
    float rowWidth = float(bestColumns) * m_cell.x + float(bestColumns - 1) * spacing.x;
    // The rows sit in the middle of what the cells leave free below them
    int rows = (count + bestColumns - 1) / bestColumns;
    float gridHeight = float(rows) * m_cell.y + float(rows - 1) * spacing.y;
    // With padding 12, an area 400 high and a grid 300 high, the first row starts at 62.
    float top = padding + std::max(area.y - gridHeight, 0.0f) * 0.5f;
    for (int i = 0; i < count; ++i) {
        int column = i % bestColumns;
        int row = i / bestColumns;
        Engine::RectTransform* cell = cells[size_t(i)];
        // Anchored to the middle of the parent's top edge, so x counts from the centre and y is
        // negative downwards. Two cells 100 wide with spacing 16 make a row of 216 with centres at
        // -58 and 58.
        cell->SetAnchorMin({0.5f, 1.0f});
        cell->SetAnchorMax({0.5f, 1.0f});
        cell->SetPivot({0.5f, 0.5f});
        // Scaled, not resized: the cell's content keeps its authored proportions and text sizes
        float authored = std::max(cell->SizeDelta().x, 1.0f);
        // A child authored 200 wide in a cell of 120 is scaled by 0.6.
        float scale = m_cell.x / authored;
        cell->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        cell->SetAnchoredPosition({-rowWidth * 0.5f + m_cell.x * (float(column) + 0.5f) + spacing.x * float(column),
                                   -top - m_cell.y * (float(row) + 0.5f) - spacing.y * float(row)});
    }
}

}  // namespace UI::Components
