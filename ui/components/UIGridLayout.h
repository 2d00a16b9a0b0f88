#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace UI::Components {

// Lays out the active children of its rectangle as a grid of equal cells that always fits:
// each child keeps its authored size and is scaled to the cell (its width over height is the
// cell's aspect, so animate a child of it rather than its own scale);
// it picks the column count that gives the largest cells for the children shown, so a list
// of any length stays whole on a phone and a tablet without scrolling. Rows fill from the
// top, left to right, and the grid is centred both ways. Placed again only when the count of
// shown children or the rectangle's size changes
class UIGridLayout : public Engine::Behaviour {
public:
    // Width over height of a cell
    float cellAspect = 0.9f;
    // Canvas units between cells and kept free at the edges
    glm::vec2 spacing{16.0f, 16.0f};
    float padding = 12.0f;
    // Cells never grow wider than this, however few
    float maxCellWidth = 300.0f;

    // Places the children now
    void Arrange();
    // Places them when the count shown or the size changed since the last time; each frame,
    // and by whoever shows or hides children, so a change is placed in the same frame
    void Refresh();
    // The cell size of the last arrangement and its column count
    glm::vec2 CellSize() const { return m_cell; }
    int Columns() const { return m_columns; }

    static void Describe(Engine::FieldList<UIGridLayout>& f);

protected:
    void Update() override;

private:
    glm::vec2 m_cell{0.0f};
    int m_columns = 0;
    int m_lastCount = -1;
    glm::vec2 m_lastSize{-1.0f};
};

}  // namespace UI::Components
