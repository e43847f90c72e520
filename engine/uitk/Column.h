#pragma once
// One column of a multi-column list or tree view: its name and title, width and flags, and the cell
// callbacks. makeCell makes an empty cell (called once per pooled row); bindCell fills a cell for an
// item index; unbindCell is called before a bound cell is given another index or dropped.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine::UIElements {

class VisualElement;

struct Column {
    std::string name;
    std::string title;
    float width = 100.0f;
    bool stretchable = false;
    bool optional = true;
    bool resizable = true;
    bool sortable = false;
    Delegate<std::shared_ptr<VisualElement>()> makeCell;
    Delegate<void(VisualElement&, int)> bindCell;
    Delegate<void(VisualElement&, int)> unbindCell;
};

class Columns {
public:
    // Returns the column as kept (stable for the view's life).
    Column& Add(Column column) {
        _columns.push_back(std::make_shared<Column>(std::move(column)));
        return *_columns.back();
    }
    int count() const noexcept { return static_cast<int>(_columns.size()); }
    Column& operator[](int index) const { return *_columns.at(static_cast<std::size_t>(index)); }
    Column* Find(const std::string& name) const noexcept {
        for (const auto& c : _columns)
            if (c->name == name) return c.get();
        return nullptr;
    }
    bool reorderable = true;
    bool resizable = true;

private:
    std::vector<std::shared_ptr<Column>> _columns;
};

} // namespace Engine::UIElements
