/*
 * Keeps the list of handlers touching the object and raises an event when one joins or leaves it.
 * The list changes before the event goes out, so a subscriber that queries it sees the new state.
 * The queries skip references that have become null and leave them in the list.
 */
#include "packages/interaction/interactables/Touchable.h"

#include <algorithm>

namespace Verrin::Interaction::Interactables {

bool Touchable::IsTouched() const {
    return std::any_of(_touchHandlers.begin(), _touchHandlers.end(), [](const auto& h) { return h.Get() != nullptr; });
}

std::vector<Handlers::ITouchHandler*> Touchable::TouchedBy() const {
    std::vector<Handlers::ITouchHandler*> handlers;
    for (const auto& handler : _touchHandlers)
        if (Handlers::ITouchHandler* h = handler.Get()) handlers.push_back(h);
    return handlers;
}

void Touchable::StartTouch(Handlers::ITouchHandler& touchHandler) {
    // A handler destroyed while touching never stops: it is dropped here.
    std::erase_if(_touchHandlers, [](const auto& h) { return h.Get() == nullptr; });
    for (const auto& handler : _touchHandlers)
        if (handler.Get() == &touchHandler) return;
    _touchHandlers.emplace_back(touchHandler);
    StartTouchEvent.Invoke(*this, touchHandler);
}

void Touchable::StopTouch(Handlers::ITouchHandler& touchHandler) {
    // The erase count tells whether the handler was touching: at 0 there is no change to report.
    if (std::erase_if(_touchHandlers, [&](const auto& h) { return h.Get() == &touchHandler; }) == 0) return;
    StopTouchEvent.Invoke(*this, touchHandler);
}

} // namespace Verrin::Interaction::Interactables
