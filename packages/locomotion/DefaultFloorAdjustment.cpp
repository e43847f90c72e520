#include "packages/locomotion/DefaultFloorAdjustment.h"

#include <algorithm>

namespace Verrin::Locomotion {

DefaultFloorAdjustment::DefaultFloorAdjustment() : _settings() {}

void DefaultFloorAdjustment::SetHeight(float value) {
    const Common::Range range = _settings.HeightRange.Ordered();
    _height = std::clamp(value, range.min, range.max);
    HeightChangedEvent.Invoke(_height);
}

} // namespace Verrin::Locomotion
