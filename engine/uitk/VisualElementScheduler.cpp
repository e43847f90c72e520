/*
 * Keeps timed work per element: the setters only record delay, interval and stop condition, and
 * Tick turns them into a due time and runs the action.
 */
#include "engine/uitk/VisualElementScheduler.h"

#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

ScheduledItem& ScheduledItem::StartingIn(int64_t delayMs) {
    _delayMs = delayMs < 0 ? 0 : delayMs;
    _restart = true;
    return *this;
}

ScheduledItem& ScheduledItem::Every(int64_t intervalMs) {
    _intervalMs = intervalMs < 0 ? 0 : intervalMs;
    return *this;
}

ScheduledItem& ScheduledItem::Until(std::function<bool()> stopCondition) {
    _until = std::move(stopCondition);
    return *this;
}

ScheduledItem& ScheduledItem::ExecuteLater(int64_t delayMs) {
    _finished = false;
    _active = true;
    return StartingIn(delayMs);
}

void ScheduledItem::Pause() { _active = false; }

void ScheduledItem::Resume() {
    if (_active || _finished) return;
    _active = true;
    _restart = true;
}

bool ScheduledItem::Tick(int64_t nowMs) {
    if (_finished) return false;
    if (!_active) return true;
    // The delay counts from the first active Tick after a restart, not from the setter call:
    // StartingIn(500) first ticked at 2000 falls due at 2500.
    if (_restart) {
        _restart = false;
        _dueMs = nowMs + _delayMs;
    }
    if (nowMs < _dueMs) return true;
    // Asked only when the item is due, and before the action, so no last run follows once it
    // holds.
    if (_until && _until()) {
        _finished = true;
        return false;
    }
    _action();
    if (_intervalMs < 0) {
        _finished = true;
        return false;
    }
    // Counted from this run, so intervals missed by a late update are not caught up.
    _dueMs = nowMs + _intervalMs;
    return true;
}

std::shared_ptr<ScheduledItem> VisualElementScheduler::Execute(Action action) {
    auto item = std::make_shared<ScheduledItem>();
    item->_element = &_owner;
    item->_action = std::move(action);
    _items.push_back(item);
    if (Panel* p = _owner.panel()) p->_items.push_back(item);
    return item;
}

} // namespace Engine::UIElements
