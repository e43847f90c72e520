/*
 * Moves the focus between the cells of a multi-column list by row and column. Setup stamps a cell
 * with its coordinates and hooks its move event; that event starts MoveSequence, which works out
 * the target, scrolls to its row, waits a frame and lets FindCell look the target up among the
 * rows then shown. Elements are held weakly across the waits, so a table closed in the meantime
 * ends the sequence quietly.
 */
#include "game/menu/compendium/recording/GridNavigator.h"

#include <any>

#include "engine/tasks/Tasks.h"
#include "engine/uitk/Panel.h"
#include "game/menu/compendium/recording/CellData.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;

namespace {

// The pointer form of any_cast gives null instead of throwing when the user data is empty or of
// another type.
const CellData* DataOf(const UI::VisualElement& element) { return std::any_cast<CellData>(&element.userData()); }

// The event is read only before the first wait: it lives for its dispatch alone.
Engine::Task<> MoveSequence(UI::NavigationMoveEvent& move, std::weak_ptr<UI::VisualElement> current,
                            std::weak_ptr<UI::MultiColumnListView> tableRef, std::weak_ptr<UI::VisualElement> createRef) {
    std::shared_ptr<UI::VisualElement> cell = current.lock();
    std::shared_ptr<UI::MultiColumnListView> table = tableRef.lock();
    if (!cell || !table) co_return;
    const CellData* data = DataOf(*cell);
    if (data == nullptr) co_return;
    // A copy, since the cell may be bound to another row during the wait below.
    GridNavigator::GridCoordinates target = data->Coords;
    switch (move.direction) {
        case UI::NavigationDirection::Left: --target.Column; break;
        case UI::NavigationDirection::Up: --target.Row; break;
        case UI::NavigationDirection::Right: ++target.Column; break;
        case UI::NavigationDirection::Down: ++target.Row; break;
        default: co_return; // left to the toolkit
    }
    if (UI::Panel* panel = cell->panel()) panel->focusController().IgnoreEvent(move);
    move.StopPropagation();

    const int32_t rows = table->itemCount();
    const int32_t columns = table->columns().count();
    // The event is already taken here. Up from row 0 gives -1 and Down from row 4 of 5 gives 5;
    // both go to the create button or, without one, leave the focus where it is.
    if (target.Row < 0 || target.Row >= rows) {
        if (std::shared_ptr<UI::VisualElement> create = createRef.lock()) create->Focus();
        co_return;
    }
    // With 4 columns, Left from 0 gives -1 and lands on 3, and Right from 3 gives 4 and lands on
    // 0.
    if (target.Column < 0) target.Column = columns - 1;
    else if (target.Column >= columns) target.Column = 0;
    table->ScrollToItem(target.Row);
    // Both strong references are dropped so that the wait keeps neither element alive; the weak
    // ones are locked again afterwards.
    table.reset();
    cell.reset();

    co_await Engine::Tasks::NextFrame();
    table = tableRef.lock();
    if (!table) co_return;
    if (UI::VisualElement* found = GridNavigator::FindCell(*table, target)) found->Focus();
    else if (std::shared_ptr<UI::VisualElement> again = current.lock()) again->Focus();
}

} // namespace

void GridNavigator::Setup(UI::VisualElement& element, const std::shared_ptr<UI::MultiColumnListView>& table,
                          const std::shared_ptr<UI::VisualElement>& createButton, int32_t rowIndex, int32_t columnIndex) {
    if (auto* data = std::any_cast<CellData>(&element.userData())) data->Coords = GridCoordinates{rowIndex, columnIndex};
    auto handler = [current = element.weak_from_this(), tableRef = std::weak_ptr<UI::MultiColumnListView>(table),
                    createRef = std::weak_ptr<UI::VisualElement>(createButton)](UI::NavigationMoveEvent& move) {
        MoveSequence(move, current, tableRef, createRef).Forget();
    };
    // Delegates of one lambda type and owner are equal: the cell keeps one handler however often it is bound.
    const auto callback = Engine::Delegate<void(UI::NavigationMoveEvent&)>::FromLambda(&element, std::move(handler));
    // Takes off the handler of an earlier binding, whose table and create button may differ, so
    // that the new captures replace the old ones.
    element.UnregisterCallback(callback);
    element.RegisterCallback(callback);
}

Engine::Task<> GridNavigator::NavigateToCell(std::weak_ptr<UI::MultiColumnListView> table, int32_t targetRow,
                                             int32_t targetColumn) {
    if (std::shared_ptr<UI::MultiColumnListView> shown = table.lock()) shown->ScrollToItem(targetRow);
    else co_return;
    co_await Engine::Tasks::NextFrame();
    std::shared_ptr<UI::MultiColumnListView> shown = table.lock();
    if (!shown) co_return;
    if (UI::VisualElement* found = FindCell(*shown, GridCoordinates{targetRow, targetColumn})) found->Focus();
}

UI::VisualElement* GridNavigator::FindCell(UI::MultiColumnListView& table, GridCoordinates coords) {
    UI::VisualElement* found = nullptr;
    for (const std::shared_ptr<UI::VisualElement>& row : table.scrollView().contentContainer()->Children()) {
        // A pooled row out of view keeps the coordinates of its last binding.
        if (row->display() == UI::DisplayStyle::None) continue;
        row->Visit([&](UI::VisualElement& element) {
            const CellData* data = DataOf(element);
            if (data != nullptr && data->Coords == coords) found = &element;
            return found == nullptr;
        });
        if (found != nullptr) break;
    }
    return found;
}

} // namespace Verrin::Menu::Compendium
