#include "packages/interaction/interactables/Touchable.h"

#include <algorithm>

namespace Verrin::Interaction::Interactables {

void Touchable::StartTouch(Handlers::ITouchHandler& touchHandler) {
    if (std::find(_touchHandlers.begin(), _touchHandlers.end(), &touchHandler) != _touchHandlers.end()) return;
    _touchHandlers.push_back(&touchHandler);
    StartTouchEvent.Invoke(*this, touchHandler);
}

void Touchable::StopTouch(Handlers::ITouchHandler& touchHandler) {
    if (std::erase(_touchHandlers, &touchHandler) == 0) return;
    StopTouchEvent.Invoke(*this, touchHandler);
}

} // namespace Verrin::Interaction::Interactables
