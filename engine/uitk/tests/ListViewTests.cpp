/*
 * Exercises the virtualized list and the tree: which rows get cells, how cells are bound and
 * unbound as the view moves, and how presses, navigation and ids lead to selection or expansion.
 * MakeList builds a list whose cell delegates count into made and bound, and tests compare those
 * counts with the arithmetic of the viewport. After new items or a new scroll offset,
 * panel->Update() runs before bound rows are examined.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/uitk/MultiColumnTreeView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace ListViewTests {

using namespace Engine::UIElements;
using Engine::Delegate;

class ListViewTest : public UitkTest::PanelFixture {
protected:
    // A list 200 high (a header of 24, so 176 of viewport) with rows of 20 and two label columns.
    std::shared_ptr<MultiColumnListView> MakeList(int count) {
        auto list = Make<MultiColumnListView>(root(), "list");
        list->style().height = 200.0f;
        list->SetFixedItemHeight(20.0f);
        list->SetShowAlternatingRowBackgrounds(AlternatingRowBackground::ContentOnly);
        // The delegates below copy name as a pointer, which stays valid because it points to a
        // literal.
        for (const char* name : {"name", "value"}) {
            Column c;
            c.name = name;
            c.title = name;
            c.width = 100.0f;
            c.makeCell = Delegate<std::shared_ptr<VisualElement>()>::FromLambda(this, [this] {
                // Counts cells, not rows: two columns give two per row.
                ++made;
                return std::make_shared<Label>();
            });
            c.bindCell = Delegate<void(VisualElement&, int)>::FromLambda(this, [this, name](VisualElement& cell, int i) {
                bound[i] += 1;
                static_cast<Label&>(cell).SetText(std::string(name) + std::to_string(i));
            });
            c.unbindCell = Delegate<void(VisualElement&, int)>::FromLambda(this, [this](VisualElement&, int i) { bound[i] -= 1; });
            list->columns().Add(std::move(c));
        }
        list->SetItemsSource(count);
        // Columns and items are in place before Rebuild; Update then lets the panel lay the list
        // out, so callers find rows already bound.
        list->Rebuild();
        panel->Update();
        return list;
    }
    int BoundItems() const {
        int n = 0;
        // Unbound indices stay in the map with a count of 0, so its size would be too large.
        for (auto& [i, b] : bound) n += b > 0;
        return n;
    }
    int made = 0;
    std::map<int, int> bound; // index -> cells bound now
};

TEST_F(ListViewTest, OnlyTheVisibleRowsAreMadeAndBoundAndScrollingRebindsThem) {
    auto list = MakeList(10000);
    // 176 pixels of viewport over rows of 20: rows 0 to 8.
    EXPECT_EQ(list->boundRowCount(), 9);
    EXPECT_EQ(BoundItems(), 9);
    EXPECT_EQ(made, 18);
    EXPECT_EQ(bound.begin()->first, 0);
    EXPECT_EQ(bound.rbegin()->first, 8);
    // A list at rest lays nothing out again.
    const uint32_t passes = panel->layoutPasses();
    panel->Update();
    EXPECT_EQ(panel->layoutPasses(), passes);

    // 1000 / 20 gives 50 as the first row; the view ends at 1176, inside row 58.
    list->scrollView().SetScrollOffset({0, 1000}); // rows 50 .. 58
    panel->Update();
    EXPECT_EQ(BoundItems(), 9);
    EXPECT_EQ(made, 18); // the pool is reused
    // 2 means that both columns have a cell bound to the item; 0, as for row 8, that its cells
    // have moved on.
    for (int i = 50; i <= 58; ++i) EXPECT_EQ(bound[i], 2) << i;
    EXPECT_EQ(bound[8], 0);
    VisualElement* row = list->GetRootElementForIndex(51);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->worldBound().y() - list->scrollView().contentViewport().worldBound().y(), 51 * 20 - 1000.0f);
    EXPECT_TRUE(row->ClassListContains(CollectionView::alternateRowUssClassName));
    EXPECT_EQ(static_cast<Label*>(row->Q<Label>())->text(), "name51");

    // -1 stands for the last item. The offset stops at 200000 - 176 = 199824, which lies inside
    // row 9991, so again nine rows show.
    list->ScrollToItem(-1);
    panel->Update();
    EXPECT_EQ(bound[9999], 2);
    EXPECT_EQ(BoundItems(), 9);
    EXPECT_FLOAT_EQ(list->scrollView().scrollOffset().y, 10000 * 20 - 176.0f);
    EXPECT_THROW(list->ScrollToItem(10000), Engine::ArgumentOutOfRangeException);
}

TEST_F(ListViewTest, ShrinkingTheItemsUnbindsRowsPastTheEndAndAnEmptyListShowsItsNoneElement) {
    auto list = MakeList(5);
    EXPECT_EQ(BoundItems(), 5);
    list->SetItemsSource(2);
    list->RefreshItems();
    panel->Update();
    EXPECT_EQ(BoundItems(), 2);
    // Five rows of two cells make ten: the two rows that stay are unbound as well, not just the
    // three past the end, which would give six.
    EXPECT_EQ(list->unbindCalls(), 10u);
    list->makeNoneElement = Delegate<std::shared_ptr<VisualElement>()>::FromLambda(this, [] {
        auto l = std::make_shared<Label>("No reaction found.");
        l->AddToClassList("no-phrase-recording");
        return std::static_pointer_cast<VisualElement>(l);
    });
    list->SetItemsSource(0);
    list->Rebuild();
    panel->Update();
    EXPECT_EQ(BoundItems(), 0);
    VisualElement* none = list->Q({}, "no-phrase-recording");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsDisplayedInHierarchy());
}

TEST_F(ListViewTest, SelectionFollowsPressesAndNavigationAndRefusesBadIndices) {
    auto list = MakeList(20);
    std::vector<int> changes;
    // An empty selection is recorded as -1, since front() on an empty vector is undefined.
    list->selectionChanged += Delegate<void(const std::vector<int>&)>::FromLambda(
        this, [&](const std::vector<int>& s) { changes.push_back(s.empty() ? -1 : s.front()); });
    VisualElement* row3 = list->GetRootElementForIndex(3);
    panel->ClickAtPanel(row3->worldBound().center());
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_TRUE(row3->ClassListContains(CollectionView::selectedRowUssClassName));
    list->Focus();
    panel->NavigateMove(NavigationDirection::Down);
    EXPECT_EQ(list->selectedIndex(), 4);
    EXPECT_TRUE(list->HasFocus());
    // 20 is one past the last index. The refused call leaves no trace in the selection or in
    // changes.
    EXPECT_THROW(list->SetSelection(20), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(list->selectedIndex(), 4);
    // Turning selection off clears the current one and reports it, hence the final -1.
    list->SetSelectionType(SelectionType::None);
    EXPECT_EQ(changes, (std::vector<int>{3, 4, -1}));
}

// A double click on a row chooses it; presses on two rows, too far apart in time, or with selection
// off choose nothing.
TEST_F(ListViewTest, ADoubleClickOnARowChoosesIt) {
    auto list = MakeList(20);
    std::vector<std::vector<int>> chosen;
    list->itemsChosen += Delegate<void(const std::vector<int>&)>::FromLambda(this, [&](const std::vector<int>& c) { chosen.push_back(c); });
    // Looks the row up again on each call and dereferences it unchecked, so use rows that are in
    // view.
    auto at = [&](int row) { return list->GetRootElementForIndex(row)->worldBound().center(); };
    panel->ClickAtPanel(at(2));
    panel->ClickAtPanel(at(2));
    EXPECT_EQ(chosen, (std::vector<std::vector<int>>{{2}}));
    panel->ClickAtPanel(at(2));
    EXPECT_EQ(chosen.size(), 1u) << "a third press in a row is no second double click";

    const struct {
        const char* name;
        int first, second;
        int framesBetween;
        SelectionType selection;
    } cases[] = {
        {"two rows", 3, 4, 0, SelectionType::Single},
        {"too slow", 5, 5, 30, SelectionType::Single},
        {"selection off", 6, 6, 0, SelectionType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets enough time pass that a click from the previous case cannot pair with the first one
        // here; the "too slow" case relies on the same 30 frames.
        Frames(30);
        chosen.clear();
        list->SetSelectionType(c.selection);
        panel->ClickAtPanel(at(c.first));
        Frames(c.framesBetween);
        panel->ClickAtPanel(at(c.second));
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(ListViewTest, ATreeShowsExpandedItemsAsRowsAndItsToggleExpandsThem) {
    auto tree = Make<MultiColumnTreeView>(root(), "tree");
    tree->style().height = 200.0f;
    tree->SetFixedItemHeight(20.0f);
    Column c;
    c.name = "area";
    c.makeCell = Delegate<std::shared_ptr<VisualElement>()>::FromLambda(this, [] { return std::make_shared<Label>(); });
    c.bindCell = Delegate<void(VisualElement&, int)>::FromLambda(this, [&](VisualElement& cell, int i) {
        // any_cast needs the exact stored type, so the item data below is wrapped in std::string;
        // a bare literal would be stored as const char* and make the cast throw.
        static_cast<Label&>(cell).SetText(std::any_cast<std::string>(tree->GetItemDataForIndex(i)));
    });
    tree->columns().Add(std::move(c));
    std::vector<TreeViewItemData> roots(2);
    roots[0] = {1, std::string("Tower"), {{11, std::string("Tower Desk"), {}}, {12, std::string("Attic"), {}}}};
    roots[1] = {2, std::string("Courtyard"), {}};
    tree->SetRootItems(roots);
    tree->Rebuild();
    panel->Update();
    // Items start collapsed, so just the two roots are rows.
    EXPECT_EQ(tree->itemCount(), 2);
    std::vector<std::pair<int, bool>> changes;
    tree->expandedStateChanged += Delegate<void(int32_t, bool)>::FromLambda(this, [&](int32_t id, bool e) { changes.emplace_back(id, e); });

    VisualElement* toggle = tree->GetRootElementForIndex(0)->Q({}, MultiColumnTreeView::toggleUssClassName);
    ASSERT_NE(toggle, nullptr);
    // The click needs the toggle's rectangle, so layout comes first.
    panel->Layout();
    panel->ClickAtPanel(toggle->worldBound().center());
    panel->Update();
    // The rows are now ids 1, 11, 12 and 2, which puts id 2 at index 3.
    EXPECT_EQ(tree->itemCount(), 4);
    EXPECT_EQ(tree->GetIdForIndex(1), 11);
    EXPECT_EQ(tree->GetDepthForIndex(1), 1);
    EXPECT_EQ(tree->GetIndexForId(2), 3);
    EXPECT_EQ(tree->GetRootElementForIndex(2)->Q<Label>("", "")->name(), "");
    EXPECT_NE(panel->Dump().find("\"Attic\""), std::string::npos);
    // Takes an id, not a row index.
    tree->CollapseItem(1);
    EXPECT_EQ(tree->itemCount(), 2);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));

    // Duplicate ids are refused and the old items stay.
    std::vector<TreeViewItemData> bad{{5, {}, {}}, {5, {}, {}}};
    EXPECT_THROW(tree->SetRootItems(bad), Engine::ArgumentException);
    // The old tree is still collapsed to ids 1 and 2, so index 1 is id 2.
    EXPECT_EQ(tree->GetIdForIndex(1), 2);
    EXPECT_THROW(tree->ExpandItem(99), Engine::ArgumentException);
}

} // namespace ListViewTests
