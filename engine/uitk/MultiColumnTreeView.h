#pragma once
// A multi-column tree: root items with children, shown as the rows of the expanded items in depth-first
// order (a collapsed item's descendants are not rows). Row indices are into that shown order;
// GetIdForIndex and GetItemDataForIndex tell which item a row shows. The first column's cell is
// indented by depth and led by a toggle ("ww-tree-view__toggle", hidden without children) whose click
// expands or collapses the item. expandedStateChanged(id, expanded) follows every change.
// Ids are the caller's and must be unique: duplicates are refused (ArgumentException) and the old
// items stay; expanding an unknown id is refused the same way.
#include <any>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/uitk/CollectionView.h"

namespace Engine::UIElements {

struct TreeViewItemData {
    int32_t id = 0;
    std::any data;
    std::vector<TreeViewItemData> children;
};

class MultiColumnTreeView : public CollectionView {
public:
    static constexpr const char* toggleUssClassName = "ww-tree-view__toggle";
    static constexpr float indentPerDepth = 16.0f;
    const char* typeName() const noexcept override { return "MultiColumnTreeView"; }
    int itemCount() const override { return static_cast<int>(_shown.size()); }

    void SetRootItems(std::vector<TreeViewItemData> items);
    int32_t GetIdForIndex(int index) const;
    const std::any& GetItemDataForIndex(int index) const;
    int GetDepthForIndex(int index) const;
    // The row showing the item, or -1 when it is not shown (a collapsed ancestor).
    int GetIndexForId(int32_t id) const noexcept;

    bool IsExpanded(int32_t id) const noexcept { return _expanded.count(id) != 0; }
    void ExpandItem(int32_t id, bool expandAllChildren = false);
    void CollapseItem(int32_t id, bool collapseAllChildren = false);
    void ExpandAll();
    void CollapseAll();

    CallbackList<void(int32_t, bool)> expandedStateChanged;

protected:
    void OnRowMade(VisualElement& row) override;
    void OnRowBound(VisualElement& row, int index) override;

private:
    struct Shown {
        const TreeViewItemData* item;
        int depth;
    };
    void Flatten();
    void SetExpanded(int32_t id, bool expanded, bool recursive);
    const TreeViewItemData& Find(int32_t id) const;

    std::vector<TreeViewItemData> _roots;
    std::unordered_map<int32_t, const TreeViewItemData*> _byId;
    std::unordered_set<int32_t> _expanded;
    std::vector<Shown> _shown;
};

} // namespace Engine::UIElements
