#pragma once
// Finger curls on the headset: from tracked joints (the base class) or, while hand tracking reports
// None, from a touch controller's grip and touch sensors, once per frame and hand. Controller curls:
// middle, ring and little follow the grip (at least MinimumGrip); the thumb follows it while it rests
// on a button, the thumb rest or the stick, the index while it touches the trigger; 0 otherwise.
#include <limits>
#include <memory>

#include "engine/di/Injector.h"
#include "packages/input/hand-tracking/BaseFingerCurlsInput.h"

namespace Verrin::Input {

class OVRFingerCurlsInput : public BaseFingerCurlsInput {
public:
    static constexpr float MinimumGrip = 0.15f;
    using InjectConstructor = Engine::DI::Params<std::shared_ptr<IHandTrackingInput>>;

    explicit OVRFingerCurlsInput(std::shared_ptr<IHandTrackingInput> handTrackingInput)
        : BaseFingerCurlsInput(std::move(handTrackingInput)) {}

protected:
    const FingerCurls& TryGetStateController(InputSource inputSource, bool& isValid) override;
    FingerCurlsTrackingLevel GetTrackingLevelController(InputSource) const override {
        return FingerCurlsTrackingLevel::Partial;
    }

private:
    // Unscaled time of each hand's last controller computation; before any frame at first.
    double _leftLastUpdate = -std::numeric_limits<double>::infinity();
    double _rightLastUpdate = -std::numeric_limits<double>::infinity();
};

} // namespace Verrin::Input
