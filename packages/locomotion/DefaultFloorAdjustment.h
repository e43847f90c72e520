#pragma once
// The floor height, clamped into the settings' range (bounds in either order). One value for the whole
// run, kept in the engine's state: it survives scene loads and new instances of the service, and is not saved. Every set raises
// HeightChangedEvent with the stored value, also when it did not change. NaN is refused (logged).
#include "engine/core/CallbackList.h"
#include "engine/di/Interfaces.h"
#include "packages/common/math/Range.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace Verrin::Locomotion {

class DefaultFloorAdjustment final : public IFloorAdjustment {
public:
    struct Settings {
        Common::Range HeightRange{-0.5f, 0.5f};
    };

    using DiInterfaces = Engine::DI::Interfaces<IFloorAdjustment>;

    DefaultFloorAdjustment();
    explicit DefaultFloorAdjustment(Settings settings) : _settings(settings) {}

    float Height() const override;
    void SetHeight(float value) override;
    void SubscribeHeightChangedEvent(const FloorAdjustmentHeightEventHandler& handler) override {
        HeightChangedEvent.Add(handler);
    }
    void UnsubscribeHeightChangedEvent(const FloorAdjustmentHeightEventHandler& handler) override {
        HeightChangedEvent.Remove(handler);
    }

private:
    Settings _settings;
    Engine::CallbackList<void(float)> HeightChangedEvent;
};

} // namespace Verrin::Locomotion
