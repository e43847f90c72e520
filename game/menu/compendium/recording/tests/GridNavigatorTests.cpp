/*
 * Drives GridNavigator through a real panel and table, and judges it by which element holds the
 * focus. Make builds the grid and hands each cell its row and column as the table binds it. The
 * tests then focus a cell, send a move through the panel and compare the focused element with the
 * one FindCell returns for the expected place. Timing is part of what is checked: a move between
 * cells lands one frame later, while a move to the create button or one made by the panel itself
 * shows at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/uitk/Button.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/PanelSettings.h"
#include "engine/testing/EngineFixture.h"
#include "game/menu/compendium/recording/CellData.h"
#include "game/menu/compendium/recording/GridNavigator.h"

namespace GridNavigatorTests {

namespace UI = Engine::UIElements;
using Verrin::Menu::Compendium::CellData;
using Verrin::Menu::Compendium::GridNavigator;

namespace {

// A grid of buttons: `rows` rows of three cells under a create button.
class GridNavigatorTest : public EngineTesting::EngineFixture {
protected:
    // Replaces the panel, button and table, so a test can call it once per case. At 40 per row,
    // the 300 high table has room for seven full rows: three rows are in view together, forty are
    // not.
    void Make(int rows) {
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({600, 400});
        settings->SetScreenSize({600, 400});
        panel = UI::Panel::Create(settings);
        create = std::make_shared<UI::Button>("create");
        panel->visualTree().Add(create);
        table = std::make_shared<UI::MultiColumnListView>();
        table->style().height = 300.0f;
        table->SetSelectionType(UI::SelectionType::None);
        table->SetFixedItemHeight(40.0f);
        for (int c = 0; c < 3; ++c) {
            UI::Column column;
            column.name = "c" + std::to_string(c);
            column.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(this, [] {
                auto cell = std::make_shared<UI::Button>();
                cell->SetUserData(CellData{});
                return std::static_pointer_cast<UI::VisualElement>(cell);
            });
            // The column index is captured by value because the loop variable is gone when the
            // table binds; table and create are read through this at bind time, so both must be
            // set before Rebuild.
            column.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(
                this, [this, c](UI::VisualElement& cell, int row) { GridNavigator::Setup(cell, table, create, row, c); });
            table->columns().Add(std::move(column));
        }
        table->SetItemsSource(rows);
        panel->visualTree().Add(table);
        table->Rebuild();
        Frames(1);
    }
    void TearDown() override {
        table.reset();
        create.reset();
        panel.reset();
        EngineFixture::TearDown();
    }
    // Null while the row has no bound cell, for example when it is scrolled out of view.
    UI::VisualElement* Cell(int row, int column) { return GridNavigator::FindCell(*table, {row, column}); }
    UI::VisualElement* Focused() { return panel->focusController().focusedElement(); }

    std::shared_ptr<UI::Panel> panel;
    std::shared_ptr<UI::Button> create;
    std::shared_ptr<UI::MultiColumnListView> table;
};

} // namespace

// Columns wrap within the row; rows past either end lead to the create button; the move never reaches
// the panel's own navigation (which would have gone elsewhere), and the focus lands a frame later.
TEST_F(GridNavigatorTest, MovesWrapTheColumnsAndLeaveTheRowsToTheCreateButton) {
    struct Case {
        int row, column;
        UI::NavigationDirection direction;
        int toRow, toColumn; // toRow -1: the create button
    };
    using D = UI::NavigationDirection;
    // From column 2, Right wraps to 0 in the same row; Up from row 0 and Down from row 2, the last
    // of three, leave the grid.
    for (const Case& c : {Case{1, 2, D::Right, 1, 0}, Case{1, 0, D::Left, 1, 2}, Case{0, 1, D::Up, -1, 0},
                          Case{2, 1, D::Down, -1, 0}, Case{0, 1, D::Down, 1, 1}, Case{2, 0, D::Up, 1, 0}, Case{1, 1, D::Right, 1, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.column << " " << static_cast<int>(c.direction));
        Make(3);
        Cell(c.row, c.column)->Focus();
        panel->NavigateMove(c.direction);
        if (c.toRow < 0) {
            EXPECT_EQ(Focused(), create.get());
            continue;
        }
        EXPECT_EQ(Focused(), Cell(c.row, c.column)) << "the focus stays until the next frame";
        Frames(1);
        EXPECT_EQ(Focused(), Cell(c.toRow, c.toColumn));
    }
}

TEST_F(GridNavigatorTest, OtherDirectionsAndCellsWithoutDataAreLeftToThePanel) {
    Make(2);
    Cell(0, 0)->Focus();
    panel->NavigateMove(UI::NavigationDirection::Next);
    EXPECT_EQ(Focused(), Cell(0, 1)) << "the panel's tab order moved it";
    UI::VisualElement* bare = Cell(0, 0);
    bare->SetUserData({});
    bare->Focus();
    panel->NavigateMove(UI::NavigationDirection::Right);
    EXPECT_EQ(Focused(), Cell(0, 1)) << "the panel moved it at once, where the grid waits a frame";
}

// A row scrolled out of view is scrolled in and bound before the focus goes to it.
TEST_F(GridNavigatorTest, NavigateToCellScrollsToARowOutOfView) {
    // Row 39 starts at 39 * 40 = 1560, far below the 300 in view.
    Make(40);
    EXPECT_EQ(Cell(39, 2), nullptr);
    auto task = GridNavigator::NavigateToCell(table, 39, 2);
    Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // Without this check, a missing cell and no focus would compare as equal nulls below.
    ASSERT_NE(Cell(39, 2), nullptr);
    EXPECT_EQ(Focused(), Cell(39, 2));
}

} // namespace GridNavigatorTests
