#include "packages/locomotion/DefaultFloorAdjustment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Verrin::Locomotion {

DefaultFloorAdjustment::DefaultFloorAdjustment() : _settings() {}

void DefaultFloorAdjustment::SetHeight(float value) {
    // NaN passes any clamp and would carry the rig's floor with it.
    if (std::isnan(value)) {
        Engine::Log::Error("The floor height is not a number; it stays at " + std::to_string(_height) + ".");
        return;
    }
    const Common::Range range = _settings.HeightRange.Ordered();
    _height = std::clamp(value, range.min, range.max);
    HeightChangedEvent.Invoke(_height);
}

} // namespace Verrin::Locomotion
