#pragma once
// The pad's moves between the cells of a multi-column list: a navigable cell carries a CellData (user
// data) with its row and column. A move from a cell goes one row or column that way; past the first or
// last row it focuses the create button (when one was given), and past the first or last column it
// wraps within the row. The move is taken from the panel's own navigation and goes no further; the
// focus lands a frame later, after the list scrolled the row into view and bound it (the current cell
// keeps it when no cell of the target shows). Several moves may overlap, each from the coordinates it
// started from; a failure ends only its own sequence and is logged by the task machinery. Main thread.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/VisualElement.h"

namespace Verrin::Menu::Compendium {

class GridNavigator {
public:
    struct GridCoordinates {
        int32_t Row = 0;
        int32_t Column = 0;
        friend bool operator==(const GridCoordinates&, const GridCoordinates&) = default;
    };

    // Stores the coordinates in the element's CellData (when its user data is one) and (once) registers
    // its navigation-move handler over this table and create button.
    static void Setup(Engine::UIElements::VisualElement& element,
                      const std::shared_ptr<Engine::UIElements::MultiColumnListView>& table,
                      const std::shared_ptr<Engine::UIElements::VisualElement>& createButton, int32_t rowIndex,
                      int32_t columnIndex);

    // Scrolls to the row, waits a frame and focuses the first shown cell with these coordinates, if any.
    static Engine::Task<> NavigateToCell(std::weak_ptr<Engine::UIElements::MultiColumnListView> table, int32_t targetRow,
                                         int32_t targetColumn);

    // The first displayed element of the table's rows (in order, each depth first) whose CellData holds
    // these coordinates; null when none shows.
    static Engine::UIElements::VisualElement* FindCell(Engine::UIElements::MultiColumnListView& table, GridCoordinates coords);
};

} // namespace Verrin::Menu::Compendium
