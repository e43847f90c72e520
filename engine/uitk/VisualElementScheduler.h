#pragma once
// Timed work on one element: Execute(action) makes an item that runs from the element's panel update
// (once the delay has passed, then every interval when one is set) while the element is in a panel.
// Times are milliseconds of unscaled time, so items run while the game is paused. Every(0) runs
// once per update. A paused item keeps its place and runs again from the update after Resume. An
// item that throws is logged and stays scheduled. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine::UIElements {

class VisualElement;
class Panel;

class ScheduledItem : public std::enable_shared_from_this<ScheduledItem> {
public:
    ScheduledItem& StartingIn(int64_t delayMs);
    ScheduledItem& Every(int64_t intervalMs);
    // Stops the item (for good) after the update in which the condition first holds.
    ScheduledItem& Until(std::function<bool()> stopCondition);
    ScheduledItem& ExecuteLater(int64_t delayMs);
    void Pause();
    void Resume();
    bool isActive() const noexcept { return _active; }
    // Null once the element is gone; its items then never run again.
    VisualElement* element() const noexcept { return _element; }

private:
    friend class VisualElementScheduler;
    friend class Panel;
    friend class VisualElement;
    // Runs when due at `nowMs`; false once the item is finished.
    bool Tick(int64_t nowMs);

    VisualElement* _element = nullptr; // the owner, which holds the item
    Action _action;
    int64_t _delayMs = 0;
    int64_t _intervalMs = -1;
    int64_t _dueMs = INT64_MIN;
    int64_t _startedMs = INT64_MIN;
    bool _active = true;
    bool _finished = false;
    bool _restart = true;
    std::function<bool()> _until;
};

class VisualElementScheduler {
public:
    explicit VisualElementScheduler(VisualElement& owner) : _owner(owner) {}
    std::shared_ptr<ScheduledItem> Execute(Action action);
    const std::vector<std::shared_ptr<ScheduledItem>>& items() const noexcept { return _items; }

private:
    friend class Panel;
    friend class VisualElement;
    VisualElement& _owner;
    std::vector<std::shared_ptr<ScheduledItem>> _items;
};

} // namespace Engine::UIElements
