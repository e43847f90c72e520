#include "game/flow/TimeScale.h"

namespace Verrin::WildWeave {

void TimeScale::SetScale(float scale) {
    _scale = scale;
    _isOverriding = true;
    ScaleChangedEvent.Invoke(*this);
}

void TimeScale::Reset() {
    if (!_isOverriding) return;
    _scale = 1.0f;
    _isOverriding = false;
    ScaleChangedEvent.Invoke(*this);
}

} // namespace Verrin::WildWeave
