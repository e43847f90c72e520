/*
 * Reads and writes one height shared by all instances through the engine's state, while the range
 * and the subscribers belong to each instance. A set through one instance is therefore visible in
 * the others' Height() but notifies only its own handlers.
 */
#include "packages/locomotion/DefaultFloorAdjustment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace Verrin::Locomotion {

namespace {
struct DefaultFloorAdjustmentStaticState {
    float height = 0.0f;
};

DefaultFloorAdjustmentStaticState& DefaultFloorAdjustmentStatics() {
    return Engine::EngineState::Get<DefaultFloorAdjustmentStaticState>(Engine::TeardownRank::Services);
}
} // namespace

DefaultFloorAdjustment::DefaultFloorAdjustment() : _settings() {}

float DefaultFloorAdjustment::Height() const { return DefaultFloorAdjustmentStatics().height; }

void DefaultFloorAdjustment::SetHeight(float value) {
    // NaN passes any clamp and would carry the rig's floor with it.
    if (std::isnan(value)) {
        Engine::Log::Error("The floor height is not a number; it stays at " + std::to_string(Height()) + ".");
        return;
    }
    // std::clamp is undefined for a lower bound above the upper one. With the default range, 0.8
    // is stored as 0.5.
    const Common::Range range = _settings.HeightRange.Ordered();
    float& height = DefaultFloorAdjustmentStatics().height;
    height = std::clamp(value, range.min, range.max);
    HeightChangedEvent.Invoke(height);
}

} // namespace Verrin::Locomotion
