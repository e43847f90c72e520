#pragma once
// Finger curls from the proxied hand tracking. The phone has no controllers: without tracked hands the
// curls are invalid zeros at level Estimated.
#include <memory>

#include "engine/di/Injector.h"
#include "packages/input/hand-tracking/BaseFingerCurlsInput.h"

namespace Verrin::Input {

class ARKitFingerCurlsInput final : public BaseFingerCurlsInput {
public:
    using InjectConstructor = Engine::DI::Params<std::shared_ptr<IHandTrackingInput>>;

    explicit ARKitFingerCurlsInput(std::shared_ptr<IHandTrackingInput> handTrackingInput)
        : BaseFingerCurlsInput(std::move(handTrackingInput)) {}

protected:
    const FingerCurls& TryGetStateController(InputSource, bool& isValid) override {
        isValid = false;
        return _defaultCurls;
    }
    FingerCurlsTrackingLevel GetTrackingLevelController(InputSource) const override {
        return FingerCurlsTrackingLevel::Estimated;
    }

private:
    FingerCurls _defaultCurls;
};

} // namespace Verrin::Input
