/*
 * Presents a tree as a flat list of visible rows. _roots owns the items, _byId and _shown point
 * into it, and _expanded remembers the open ids. Flatten has to run after the roots or the open
 * ids change, since the index-based getters read _shown. An index is thus a place among the
 * visible rows and shifts as items open and close, while an id stays with its item.
 */
#include "engine/uitk/MultiColumnTreeView.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/uitk/Button.h"

namespace Engine::UIElements {

namespace {
// Goes depth first and stops at the first repeated id, leaving out partly filled. The stored
// pointers lead into the given vectors, so they last as long as those stay unchanged.
bool CollectIds(const std::vector<TreeViewItemData>& items, std::unordered_map<int32_t, const TreeViewItemData*>& out) {
    for (const TreeViewItemData& item : items) {
        if (!out.emplace(item.id, &item).second) return false;
        if (!CollectIds(item.children, out)) return false;
    }
    return true;
}
void LogTreeErrors(const std::exception& e) { Log::Exception(e); }
} // namespace

void MultiColumnTreeView::SetRootItems(std::vector<TreeViewItemData> items) {
    std::unordered_map<int32_t, const TreeViewItemData*> ids;
    // Checked before anything is replaced, so a repeated id throws with the old tree still in
    // place.
    if (!CollectIds(items, ids)) throw ArgumentException("Tree item ids must be unique.", "items");
    _roots = std::move(items);
    _byId.clear();
    CollectIds(_roots, _byId);
    // Open ids that the new tree lacks are forgotten; those it still has stay open across the
    // replacement.
    for (auto it = _expanded.begin(); it != _expanded.end();) it = _byId.count(*it) ? std::next(it) : _expanded.erase(it);
    Flatten();
}

// A closed item is listed without its children. Children that were open themselves stay in
// _expanded, so they show open again once the parent is. An open root 1 with leaves 2 and 3 gives
// the depths 0, 1, 1.
void MultiColumnTreeView::Flatten() {
    _shown.clear();
    struct Walk {
        static void Add(const MultiColumnTreeView& view, const std::vector<TreeViewItemData>& items, int depth, std::vector<Shown>& out) {
            for (const TreeViewItemData& item : items) {
                out.push_back(Shown{&item, depth});
                if (view.IsExpanded(item.id)) Add(view, item.children, depth + 1, out);
            }
        }
    };
    Walk::Add(*this, _roots, 0, _shown);
}

const TreeViewItemData& MultiColumnTreeView::Find(int32_t id) const {
    const auto it = _byId.find(id);
    if (it == _byId.end()) throw ArgumentException("No tree item has the id " + std::to_string(id) + ".", "id");
    return *it->second;
}

int32_t MultiColumnTreeView::GetIdForIndex(int index) const {
    if (index < 0 || index >= itemCount()) throw ArgumentOutOfRangeException("index", "No item at that index.");
    return _shown[static_cast<std::size_t>(index)].item->id;
}

const std::any& MultiColumnTreeView::GetItemDataForIndex(int index) const {
    if (index < 0 || index >= itemCount()) throw ArgumentOutOfRangeException("index", "No item at that index.");
    return _shown[static_cast<std::size_t>(index)].item->data;
}

int MultiColumnTreeView::GetDepthForIndex(int index) const {
    if (index < 0 || index >= itemCount()) throw ArgumentOutOfRangeException("index", "No item at that index.");
    return _shown[static_cast<std::size_t>(index)].depth;
}

// Searches the visible rows, so an item under a closed parent gives -1, just as an unknown id
// does.
int MultiColumnTreeView::GetIndexForId(int32_t id) const noexcept {
    for (std::size_t i = 0; i < _shown.size(); ++i)
        if (_shown[i].item->id == id) return static_cast<int>(i);
    return -1;
}

void MultiColumnTreeView::SetExpanded(int32_t id, bool expanded, bool recursive) {
    const TreeViewItemData& item = Find(id);
    std::vector<int32_t> changed;
    struct Walk {
        static void Apply(MultiColumnTreeView& view, const TreeViewItemData& item, bool expanded, bool recursive,
                          std::vector<int32_t>& changed) {
            const bool was = view.IsExpanded(item.id);
            // Items without children never enter _expanded and are not reported as changed.
            if (was != expanded && !item.children.empty()) {
                if (expanded)
                    view._expanded.insert(item.id);
                else
                    view._expanded.erase(item.id);
                changed.push_back(item.id);
            }
            // Goes on below items whose own state already fits, so deeper ones are reached too,
            // even while hidden.
            if (recursive)
                for (const auto& c : item.children) Apply(view, c, expanded, recursive, changed);
        }
    };
    Walk::Apply(*this, item, expanded, recursive, changed);
    if (changed.empty()) return;
    const auto keep = self(); // a handler may drop this view
    // The rows are brought up to date before the handlers run, so these see the new list. They are
    // told ids rather than items, which stay usable if a handler replaces the tree.
    Flatten();
    RefreshItems();
    for (int32_t c : changed) expandedStateChanged.InvokeGuarded(LogTreeErrors, c, expanded);
}

void MultiColumnTreeView::ExpandItem(int32_t id, bool expandAllChildren) { SetExpanded(id, true, expandAllChildren); }
void MultiColumnTreeView::CollapseItem(int32_t id, bool collapseAllChildren) { SetExpanded(id, false, collapseAllChildren); }

// The ids are copied first, because SetExpanded runs handlers, and one that replaces the roots
// would break a loop over _roots. Each root whose sub-tree changes causes its own refresh.
void MultiColumnTreeView::ExpandAll() {
    std::vector<int32_t> roots;
    for (const auto& r : _roots) roots.push_back(r.id);
    for (int32_t id : roots) SetExpanded(id, true, true);
}

void MultiColumnTreeView::CollapseAll() {
    std::vector<int32_t> roots;
    for (const auto& r : _roots) roots.push_back(r.id);
    for (int32_t id : roots) SetExpanded(id, false, true);
}

void MultiColumnTreeView::OnRowMade(VisualElement& row) {
    if (row.childCount() == 0) return;
    VisualElement& firstCell = *row.ElementAt(0);
    firstCell.style().flexDirection = FlexDirection::Row;
    auto toggle = std::make_shared<Button>();
    toggle->AddToClassList(toggleUssClassName);
    toggle->SetFocusable(false);
    toggle->style().width = indentPerDepth;
    // The toggle has to be the first child, because OnRowBound takes child 0 of this cell and
    // casts it to Button unchecked.
    firstCell.HierarchyInsert(0, toggle);
}

void MultiColumnTreeView::OnRowBound(VisualElement& row, int index) {
    if (row.childCount() == 0) return;
    VisualElement& firstCell = *row.ElementAt(0);
    const Shown& s = _shown[static_cast<std::size_t>(index)];
    // The indent grows with depth: none for a root, twice indentPerDepth at depth 2.
    firstCell.style().padding.left = indentPerDepth * static_cast<float>(s.depth);
    auto* toggle = static_cast<Button*>(firstCell.ElementAt(0));
    toggle->SetDisplay(s.item->children.empty() ? DisplayStyle::None : DisplayStyle::Flex);
    toggle->SetText(IsExpanded(s.item->id) ? "-" : "+");
    // A row can be bound more than once; without this, a click would also toggle the items it
    // showed before.
    toggle->clicked.Clear();
    // The handler captures the id, since the index may belong to another item by the time of the
    // click.
    const int32_t id = s.item->id;
    toggle->clicked += Action::FromLambda(this, [this, id] {
        if (IsExpanded(id))
            CollapseItem(id);
        else
            ExpandItem(id);
    });
}

} // namespace Engine::UIElements
