#include "game/flow/TimeScale.h"

#include "engine/core/MainThread.h"

namespace Verrin::WildWeave {

void TimeScale::SetScale(float scale) {
    WW_ASSERT_MAIN_THREAD("TimeScale::SetScale");
    _scale = scale;
    _isOverriding = true;
    ScaleChangedEvent.Invoke(*this);
}

void TimeScale::Reset() {
    WW_ASSERT_MAIN_THREAD("TimeScale::Reset");
    if (!_isOverriding) return;
    _scale = 1.0f;
    _isOverriding = false;
    ScaleChangedEvent.Invoke(*this);
}

} // namespace Verrin::WildWeave
