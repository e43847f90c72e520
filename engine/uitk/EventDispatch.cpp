/*
 * Walks one event from the root down to its target, then back up, and ends with the target's
 * default action. The path is recorded before the first handler runs, so moving elements meanwhile
 * does not change who is visited.
 */
#include "engine/uitk/EventDispatch.h"

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/uitk/UIEvents.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

namespace {
// Path buffers reused by every dispatch, one pair per nesting depth (a handler may send events).
struct DispatchBuffers {
    struct Level {
        std::vector<std::shared_ptr<VisualElement>> keep;
        std::vector<VisualElement*> path;
    };
    // A deque, because a running dispatch holds a reference to its level while a nested one may
    // add another; growing a vector could move the levels.
    std::deque<Level> levels;
    std::size_t depth = 0;
};
thread_local DispatchBuffers t_buffers;

// Claims the level at the current depth and gives it back on every way out, exceptions included.
// Clearing the vectors keeps their capacity for the next dispatch at that depth.
struct LevelScope {
    DispatchBuffers::Level& level;
    explicit LevelScope(DispatchBuffers& b)
        : level(b.depth < b.levels.size() ? b.levels[b.depth] : b.levels.emplace_back()) {
        ++b.depth;
    }
    ~LevelScope() {
        level.keep.clear();
        level.path.clear();
        --t_buffers.depth;
    }
};
} // namespace

void EventDispatch::Dispatch(VisualElement& target, EventBase& event) {
    // The path, root first; kept alive while handlers run (they may remove elements).
    LevelScope scope(t_buffers);
    std::vector<std::shared_ptr<VisualElement>>& keep = scope.level.keep;
    std::vector<VisualElement*>& path = scope.level.path;
    for (VisualElement* e = &target; e != nullptr; e = e->_parent) {
        path.push_back(e);
        // An element that no shared_ptr owns yields null here; it stays on the path but is not
        // kept alive.
        if (auto s = e->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    event._target = &target;
    const std::size_t n = path.size();
    if (event.tricklesDown()) {
        event._phase = PropagationPhase::TrickleDown;
        // Runs from the root at n - 1 down to 1, leaving out the target at 0: a path of three
        // visits 2, then 1.
        for (std::size_t i = n; i-- > 1 && !event.isPropagationStopped();) {
            event._currentTarget = path[i];
            path[i]->InvokeCallbacks(event, true);
        }
    }
    if (!event.isPropagationStopped()) {
        event._phase = PropagationPhase::AtTarget;
        event._currentTarget = &target;
        target.InvokeCallbacks(event, true);
        // A plain stop made by the first group of callbacks still lets the target's second group
        // run; an immediate stop does not.
        if (!event.isImmediatePropagationStopped()) target.InvokeCallbacks(event, false);
    }
    if (event.bubbles()) {
        event._phase = PropagationPhase::BubbleUp;
        for (std::size_t i = 1; i < n && !event.isPropagationStopped(); ++i) {
            event._currentTarget = path[i];
            path[i]->InvokeCallbacks(event, false);
        }
    }
    if (!event.isPropagationStopped()) {
        event._phase = PropagationPhase::DefaultAction;
        event._currentTarget = &target;
        // An exception from the default action is logged here, so the phase and current target are
        // still reset below.
        try {
            target.ExecuteDefaultAction(event);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    event._phase = PropagationPhase::None;
    event._currentTarget = nullptr;
}

} // namespace Engine::UIElements
