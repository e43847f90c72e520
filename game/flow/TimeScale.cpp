/*
 * Stores one requested time scale and notifies listeners when it is set or withdrawn.
 */
#include "game/flow/TimeScale.h"

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"

namespace Verrin::WildWeave {

void TimeScale::SetScale(float scale) {
    WW_ASSERT_MAIN_THREAD("TimeScale::SetScale");
    // Written so that NaN fails too.
    if (!(scale >= 0.0f && scale <= MaxScale))
        throw Engine::ArgumentOutOfRangeException("scale", "A time scale lies between 0 and 100.");
    // Both fields are written before the event, because listeners receive this object and read the
    // new state from it.
    _scale = scale;
    _isOverriding = true;
    ScaleChangedEvent.Invoke(*this);
}

void TimeScale::Reset() {
    WW_ASSERT_MAIN_THREAD("TimeScale::Reset");
    if (!_isOverriding) return;
    // The same order as in SetScale: state first, then the event.
    _scale = 1.0f;
    _isOverriding = false;
    ScaleChangedEvent.Invoke(*this);
}

} // namespace Verrin::WildWeave
