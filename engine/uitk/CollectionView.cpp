/*
 * Keeps a pool of row elements bound to the items the viewport shows, and tracks the selection by
 * item index. Geometry changes, RefreshItems and ScrollToItem end in UpdateVisibleRows, which
 * works out the visible range, unbinds rows outside it and binds idle ones to the missing indices.
 * A row whose index is -1 is idle and waits in the pool. SetSelection replaces `_selection`,
 * restyles the rows and then raises the event; presses and navigation go through it too. After the
 * columns change, Rebuild has to run, since cells are made once per row.
 */
#include "engine/uitk/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TextElement.h"

namespace Engine::UIElements {

namespace {
void LogErrors(const std::exception& e) { Log::Exception(e); }
} // namespace

CollectionView::CollectionView() {
    AddToClassList("ww-list-view");
    SetFocusable(true);
    _scroll = std::make_shared<ScrollView>(ScrollViewMode::Vertical);
    _scroll->style().flexGrow = 1.0f;
    HierarchyAdd(_scroll);
    auto update = [this](GeometryChangedEvent& e) { OnContentGeometry(e); };
    _scroll->contentContainer()->RegisterCallback<GeometryChangedEvent>(
        Delegate<void(GeometryChangedEvent&)>::FromLambda(this, update));
    _scroll->contentViewport().RegisterCallback<GeometryChangedEvent>(
        Delegate<void(GeometryChangedEvent&)>::FromLambda(this, update));
}

CollectionView::~CollectionView() = default;

void CollectionView::SetFixedItemHeight(float height) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(height > 0.0f)) throw ArgumentOutOfRangeException("fixedItemHeight", "The item height must be positive.");
    _itemHeight = height;
    // Idle rows are resized too, as MakeRow sets the height only once; RefreshItems then rebinds
    // the shown ones so their tops follow.
    for (Row& r : _rows) r.element->style().height = height;
    RefreshItems();
}

void CollectionView::SetShowAlternatingRowBackgrounds(AlternatingRowBackground mode) {
    _alternating = mode;
    for (Row& r : _rows) ShowSelection(r);
}

void CollectionView::SetSelectionType(SelectionType type) {
    // Stored first because the calls below read it: going to Single with {4, 7} selected keeps 4,
    // and going to None empties the selection.
    _selectionType = type;
    SetFocusable(type != SelectionType::None);
    if (type == SelectionType::None && !_selection.empty()) ClearSelection();
    if (type == SelectionType::Single && _selection.size() > 1) SetSelection(_selection.front());
}

void CollectionView::CheckIndex(int index) const {
    if (index < 0 || index >= itemCount()) throw ArgumentOutOfRangeException("index", "No item at that index.");
}

// Rows are absolute with left and right at 0, so they span the content's width and Bind can place
// each by `top` alone, whatever its slot in the pool.
std::shared_ptr<VisualElement> CollectionView::MakeRow() {
    auto row = std::make_shared<VisualElement>();
    row->AddToClassList(rowUssClassName);
    Style& s = row->style();
    s.flexDirection = FlexDirection::Row;
    s.position = Position::Absolute;
    s.left = 0.0f;
    s.right = 0.0f;
    s.height = _itemHeight;
    for (int c = 0; c < _columns.count(); ++c) {
        const Column& column = _columns[c];
        auto cell = std::make_shared<VisualElement>(column.name);
        cell->AddToClassList("ww-list-view__cell");
        cell->style().width = column.width;
        if (column.stretchable) cell->style().flexGrow = 1.0f;
        std::shared_ptr<VisualElement> content;
        if (column.makeCell) {
            try {
                content = column.makeCell();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        // A maker that is unset, throws or returns null still leaves a Label, because Bind and
        // Unbind take the holder's last child and need one there.
        if (!content) content = std::make_shared<Label>();
        cell->HierarchyAdd(std::move(content));
        row->HierarchyAdd(std::move(cell));
    }
    row->RegisterCallback<PointerDownEvent>(Delegate<void(PointerDownEvent&)>::From<&CollectionView::OnRowPress>(this));
    OnRowMade(*row);
    return row;
}

void CollectionView::OnRowPress(PointerDownEvent& press) {
    for (const Row& r : _rows)
        if (r.element.get() == press.currentTarget() && r.index >= 0 && _selectionType != SelectionType::None) {
            const auto keep = self(); // a handler may drop this view
            SetSelection(r.index);
            // The selection is tested again since a selectionChanged handler may have cleared it.
            // `r` is not used after SetSelection, as such a handler may also have rebuilt `_rows`.
            if (press.clickCount == 2 && !_selection.empty()) itemsChosen.InvokeGuarded(LogErrors, _selection);
            return;
        }
}

void CollectionView::ShowSelection(Row& row) {
    // Parity comes from the item index, not the pool slot, so stripes stay with their items while
    // rows are reused.
    const bool alternate = _alternating != AlternatingRowBackground::None && row.index >= 0 && row.index % 2 == 1;
    row.element->EnableInClassList(alternateRowUssClassName, alternate);
    row.element->EnableInClassList(selectedRowUssClassName,
                                   row.index >= 0 && std::find(_selection.begin(), _selection.end(), row.index) != _selection.end());
}

void CollectionView::Bind(Row& row, int index) {
    row.index = index;
    const float top = static_cast<float>(index) * _itemHeight;
    if (!row.element->resolvedStyle().top || *row.element->resolvedStyle().top != top) row.element->style().top = top;
    if (row.element->display() != DisplayStyle::Flex) row.element->SetDisplay(DisplayStyle::Flex);
    ShowSelection(row);
    // Columns added after the row was made have no cell in it, so the loop also stops at the row's
    // child count.
    for (int c = 0; c < _columns.count() && c < row.element->childCount(); ++c) {
        const Column& column = _columns[c];
        ++_bindCalls;
        if (!column.bindCell) continue;
        VisualElement* holder = row.element->ElementAt(c);
        // The content is the holder's last child, which lets OnRowMade put other elements ahead of
        // it.
        VisualElement* cell = holder->ElementAt(holder->childCount() - 1);
        try {
            column.bindCell(*cell, index);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    OnRowBound(*row.element, index);
}

void CollectionView::Unbind(Row& row) {
    if (row.index < 0) return;
    const int index = row.index;
    // Marked idle before the callbacks run, with the old index kept for unbindCell. ShowSelection
    // at the end then strips both row classes because the index is negative.
    row.index = -1;
    for (int c = 0; c < _columns.count() && c < row.element->childCount(); ++c) {
        const Column& column = _columns[c];
        ++_unbindCalls;
        if (!column.unbindCell) continue;
        VisualElement* holder = row.element->ElementAt(c);
        VisualElement* cell = holder->ElementAt(holder->childCount() - 1);
        try {
            column.unbindCell(*cell, index);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    ShowSelection(row);
}

void CollectionView::DropRows() {
    for (Row& r : _rows) {
        Unbind(r);
        r.element->RemoveFromHierarchy();
    }
    _rows.clear();
}

void CollectionView::OnContentGeometry(GeometryChangedEvent&) { UpdateVisibleRows(); }

void CollectionView::UpdateVisibleRows() {
    // The styling and cell callbacks below could lead back here; a nested call returns at once, so
    // the pool does not change under the loops.
    if (_updating) return;
    _updating = true;
    const int count = itemCount();
    VisualElement& content = *_scroll->contentContainer();
    const float height = static_cast<float>(count) * _itemHeight;
    if (!content.resolvedStyle().height || *content.resolvedStyle().height != height) content.style().height = height;
    // The empty element is made at the first count of zero and afterwards only shown or hidden.
    // Rebuild sets `_shownCount` to -1 to force this step even when the count is unchanged.
    if (count != _shownCount) {
        _shownCount = count;
        if (count == 0 && !_none) {
            if (makeNoneElement) {
                try {
                    _none = makeNoneElement();
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
            }
            if (!_none) _none = std::make_shared<Label>("List is empty");
            _none->AddToClassList("ww-list-view__empty-label");
            _scroll->HierarchyAdd(_none);
        }
        if (_none) _none->SetDisplay(count == 0 ? DisplayStyle::Flex : DisplayStyle::None);
    }
    const float viewport = _scroll->contentViewport().layout().height();
    const float offset = _scroll->scrollOffset().y;
    int first = 0, last = -1;
    if (count > 0 && viewport > 0.0f) {
        // With item height 22, offset 50 and viewport 100, first is floor(2.27) = 2 and last is
        // ceil(6.82) - 1 = 6. The minus one leaves out a row that only touches the bottom edge:
        // offset 44 and viewport 88 give 2 to 5.
        first = std::clamp(static_cast<int>(std::floor(offset / _itemHeight)), 0, count - 1);
        last = std::clamp(static_cast<int>(std::ceil((offset + viewport) / _itemHeight)) - 1, first, count - 1);
    }
    // Unbinding goes first to free rows for the binding loop; rows still in range keep their
    // binding, so a small scroll touches only those at the edges.
    for (Row& r : _rows)
        if (r.index >= 0 && (r.index < first || r.index > last || r.index >= count)) Unbind(r);
    const int needed = last - first + 1;
    // Grows the pool to the size of the range and never shrinks it here, so each missing index
    // finds an idle row. New rows stay hidden until Bind shows them.
    while (static_cast<int>(_rows.size()) < needed) {
        Row r;
        r.element = MakeRow();
        r.element->SetDisplay(DisplayStyle::None);
        content.HierarchyAdd(r.element);
        _rows.push_back(std::move(r));
    }
    for (int i = first; i <= last; ++i) {
        const bool shown = std::any_of(_rows.begin(), _rows.end(), [i](const Row& r) { return r.index == i; });
        if (shown) continue;
        for (Row& r : _rows)
            if (r.index < 0) {
                Bind(r, i);
                break;
            }
    }
    for (Row& r : _rows)
        if (r.index < 0 && r.element->display() != DisplayStyle::None) r.element->SetDisplay(DisplayStyle::None);
    _updating = false;
}

void CollectionView::Rebuild() {
    DropRows();
    if (_header) _header->RemoveFromHierarchy();
    _header.reset();
    // A makeHeader that throws leaves no header: the titles are used only when no maker is set.
    if (makeHeader) {
        try {
            _header = makeHeader();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    } else if (_columns.count() > 0) {
        _header = std::make_shared<VisualElement>();
        _header->style().flexDirection = FlexDirection::Row;
        for (int c = 0; c < _columns.count(); ++c) {
            auto title = std::make_shared<Label>(_columns[c].title);
            title->style().width = _columns[c].width;
            if (_columns[c].stretchable) title->style().flexGrow = 1.0f;
            _header->HierarchyAdd(title);
        }
    }
    if (_header) {
        _header->AddToClassList("ww-list-view__header");
        HierarchyInsert(0, _header);
    }
    if (_none) _none->RemoveFromHierarchy();
    _none.reset();
    _shownCount = -1;
    // Keeps only indices that still exist: with 5 items, {2, 7} becomes {2}.
    _selection.erase(std::remove_if(_selection.begin(), _selection.end(), [this](int i) { return i >= itemCount(); }), _selection.end());
    UpdateVisibleRows();
}

void CollectionView::RefreshItems() {
    const int count = itemCount();
    for (Row& r : _rows) {
        if (r.index < 0) continue;
        const int index = r.index;
        Unbind(r);
        if (index < count) Bind(r, index);
    }
    UpdateVisibleRows();
}

void CollectionView::RefreshItem(int index) {
    CheckIndex(index);
    for (Row& r : _rows)
        if (r.index == index) {
            Unbind(r);
            Bind(r, index);
        }
}

void CollectionView::ScrollToItem(int index) {
    // On an empty list -1 stays -1, so CheckIndex refuses it.
    if (index == -1) index = itemCount() - 1;
    CheckIndex(index);
    UpdateVisibleRows(); // content height first, so the offset's range is right
    const float top = static_cast<float>(index) * _itemHeight;
    const float viewport = _scroll->contentViewport().layout().height();
    float offset = _scroll->scrollOffset().y;
    // Moves by the least that shows the whole item: with height 22, viewport 100 and offset 0,
    // item 6 spans 132 to 154, so the offset becomes 54. An item already in full view leaves the
    // offset alone.
    if (top < offset)
        offset = top;
    else if (top + _itemHeight > offset + viewport)
        offset = top + _itemHeight - viewport;
    _scroll->SetScrollOffset(Vector2(_scroll->scrollOffset().x, offset));
    UpdateVisibleRows();
}

void CollectionView::SetSelection(int index) {
    if (index == -1) {
        ClearSelection();
        return;
    }
    SetSelection(std::vector<int>{index});
}

void CollectionView::SetSelectionWithoutNotify(std::vector<int> indices) {
    for (int i : indices) CheckIndex(i);
    if (_selectionType == SelectionType::None) indices.clear();
    // Single keeps the first index given; the order matters in Multiple too, as selectedIndex
    // reports the front.
    if (_selectionType == SelectionType::Single && indices.size() > 1) indices.resize(1);
    _selection = std::move(indices);
    for (Row& r : _rows) ShowSelection(r);
}

void CollectionView::SetSelection(std::vector<int> indices) {
    for (int i : indices) CheckIndex(i);
    // The comparison is by order as well, so {1, 2} to {2, 1} counts as a change, while setting
    // the same list again raises nothing.
    const std::vector<int> before = _selection;
    const auto keep = self(); // a handler may drop this view
    SetSelectionWithoutNotify(std::move(indices));
    if (_selection != before) selectionChanged.InvokeGuarded(LogErrors, _selection);
}

void CollectionView::AddToSelection(int index) {
    CheckIndex(index);
    if (std::find(_selection.begin(), _selection.end(), index) != _selection.end()) return;
    // Outside Multiple the list starts empty, so the new index replaces the old selection instead
    // of joining it.
    std::vector<int> next = _selectionType == SelectionType::Multiple ? _selection : std::vector<int>{};
    next.push_back(index);
    SetSelection(std::move(next));
}

void CollectionView::ClearSelection() {
    if (_selection.empty()) return;
    const auto keep = self(); // a handler may drop this view
    _selection.clear();
    for (Row& r : _rows) ShowSelection(r);
    selectionChanged.InvokeGuarded(LogErrors, _selection);
}

VisualElement* CollectionView::GetRootElementForIndex(int index) const noexcept {
    for (const Row& r : _rows)
        if (r.index == index) return r.element.get();
    return nullptr;
}

int CollectionView::boundRowCount() const noexcept {
    return static_cast<int>(std::count_if(_rows.begin(), _rows.end(), [](const Row& r) { return r.index >= 0; }));
}

void CollectionView::ExecuteDefaultAction(EventBase& event) {
    if (event.eventType() == NavigationMoveEvent::TypeId()) {
        auto& move = static_cast<NavigationMoveEvent&>(event);
        if (_selectionType == SelectionType::None || itemCount() == 0) return;
        int step = 0;
        if (move.direction == NavigationDirection::Up) step = -1;
        if (move.direction == NavigationDirection::Down) step = 1;
        if (step == 0) return;
        // With nothing selected, up and down both pick item 0. In Multiple a move also reduces the
        // selection to one item.
        const int next = selectedIndex() < 0 ? 0 : selectedIndex() + step;
        if (next < 0 || next >= itemCount()) return; // leave the view through navigation
        SetSelection(next);
        ScrollToItem(next);
        // Reached only when the selection has moved: from item 9 of 10, down gives 10 and has
        // returned above, which leaves the event to the panel.
        if (panel() != nullptr) panel()->focusController().IgnoreEvent(event);
    } else if (event.eventType() == NavigationSubmitEvent::TypeId()) {
        if (!_selection.empty()) itemsChosen.InvokeGuarded(LogErrors, _selection);
    }
}

void CollectionView::DescribeForDump(std::string& out) const {
    out += " items=" + std::to_string(itemCount()) + " shown=" + std::to_string(boundRowCount());
    if (!_selection.empty()) out += " selected=" + std::to_string(_selection.front());
}

// Zero is valid: the next update then shows the empty element.
void MultiColumnListView::SetItemsSource(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "The item count cannot be negative.");
    _count = count;
}

} // namespace Engine::UIElements
