#pragma once
// The virtualised body shared by the multi-column list and tree views: a header, then a vertical
// scroll view whose content is as tall as itemCount() x fixedItemHeight. Only the rows that the
// viewport shows are made and bound: rows are pooled, and scrolling unbinds a row that leaves the
// view before binding it to the index that comes in (bindCell and unbindCell of every column).
// Rows show after a layout pass has sized the viewport.
//
// Selection: none, single or multiple; a press on a row selects it, navigation up or down on the
// focused view moves the selection (and keeps the focus there) until the first or last row, where
// the move passes on to the panel's navigation; a submit, or a double click on a row (which selects
// it), raises itemsChosen with the selection.
// selectionChanged follows every change of the selection. Rows carry "ww-list-view__row", odd rows
// also "--alternate" (with alternating backgrounds on), selected rows "--selected".
// Out-of-range indices are refused with ArgumentOutOfRangeException and nothing changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/uitk/Column.h"
#include "engine/uitk/ScrollView.h"

namespace Engine::UIElements {

enum class SelectionType { None = 0, Single = 1, Multiple = 2 };
enum class AlternatingRowBackground { None = 0, ContentOnly = 1, All = 2 };

class CollectionView : public VisualElement {
public:
    static constexpr const char* rowUssClassName = "ww-list-view__row";
    static constexpr const char* alternateRowUssClassName = "ww-list-view__row--alternate";
    static constexpr const char* selectedRowUssClassName = "ww-list-view__row--selected";
    CollectionView();
    ~CollectionView() override;

    virtual int itemCount() const = 0;

    Columns& columns() noexcept { return _columns; }
    float fixedItemHeight() const noexcept { return _itemHeight; }
    // Non-positive heights are refused (ArgumentOutOfRangeException).
    void SetFixedItemHeight(float height);
    AlternatingRowBackground showAlternatingRowBackgrounds() const noexcept { return _alternating; }
    void SetShowAlternatingRowBackgrounds(AlternatingRowBackground mode);
    SelectionType selectionType() const noexcept { return _selectionType; }
    void SetSelectionType(SelectionType type);
    bool reorderable() const noexcept { return _reorderable; }
    void SetReorderable(bool on) noexcept { _reorderable = on; }
    // Made at Rebuild; without a maker the header shows the columns' titles.
    Delegate<std::shared_ptr<VisualElement>()> makeHeader;
    // Shown in place of the rows when there are none; without a maker a label "List is empty".
    Delegate<std::shared_ptr<VisualElement>()> makeNoneElement;

    // Drops every row and the header and builds them again from the columns.
    void Rebuild();
    // Binds every shown row again (after the items changed).
    void RefreshItems();
    void RefreshItem(int index);
    // Scrolls so that the item is wholly shown; -1 means the last item.
    void ScrollToItem(int index);

    int selectedIndex() const noexcept { return _selection.empty() ? -1 : _selection.front(); }
    const std::vector<int>& selectedIndices() const noexcept { return _selection; }
    void SetSelection(int index);
    void SetSelection(std::vector<int> indices);
    void SetSelectionWithoutNotify(std::vector<int> indices);
    void AddToSelection(int index);
    void ClearSelection();
    CallbackList<void(const std::vector<int>&)> selectionChanged;
    CallbackList<void(const std::vector<int>&)> itemsChosen;

    ScrollView& scrollView() const noexcept { return *_scroll; }
    // The row element showing an item, or null when that item is not shown.
    VisualElement* GetRootElementForIndex(int index) const noexcept;
    int boundRowCount() const noexcept;
    uint64_t bindCalls() const noexcept { return _bindCalls; }
    uint64_t unbindCalls() const noexcept { return _unbindCalls; }
    void DescribeForDump(std::string& out) const override;

protected:
    void ExecuteDefaultAction(EventBase& event) override;
    // Hooks for the tree view: after a row's cells are made, and after it is bound.
    virtual void OnRowMade(VisualElement& row) { (void)row; }
    virtual void OnRowBound(VisualElement& row, int index) {
        (void)row;
        (void)index;
    }
    void UpdateVisibleRows();

private:
    struct Row {
        std::shared_ptr<VisualElement> element;
        int index = -1;
    };
    void CheckIndex(int index) const;
    std::shared_ptr<VisualElement> MakeRow();
    void Bind(Row& row, int index);
    void Unbind(Row& row);
    void DropRows();
    void ShowSelection(Row& row);
    void OnContentGeometry(GeometryChangedEvent& change);
    void OnRowPress(PointerDownEvent& press);

    Columns _columns;
    float _itemHeight = 22.0f;
    AlternatingRowBackground _alternating = AlternatingRowBackground::None;
    SelectionType _selectionType = SelectionType::Single;
    bool _reorderable = false;
    std::shared_ptr<VisualElement> _header, _none;
    std::shared_ptr<ScrollView> _scroll;
    std::vector<Row> _rows;
    std::vector<int> _selection;
    int _shownCount = -1;
    bool _updating = false;
    uint64_t _bindCalls = 0, _unbindCalls = 0;
};

// A multi-column list over items 0 .. count - 1 of a source the caller keeps.
class MultiColumnListView : public CollectionView {
public:
    const char* typeName() const noexcept override { return "MultiColumnListView"; }
    int itemCount() const override { return _count; }
    // Negative counts are refused (ArgumentOutOfRangeException). Call Rebuild or RefreshItems after.
    void SetItemsSource(int count);

private:
    int _count = 0;
};

} // namespace Engine::UIElements
