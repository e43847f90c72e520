/*
 * Overwrites a settings value with a fixed one while a flag is on and leaves it untouched
 * otherwise. Tracking-level events drive the flag between Initialize and Dispose, and each flip
 * invokes the dirtied event to tell listeners that a value they passed through Modify earlier is
 * out of date. The tracking input has to be set before Initialize, which does nothing without one.
 */
#pragma once
// Gives a tracked hand its own throw tuning: while the hand's tracking level is not None, the grab
// handler's throwing settings are replaced as a whole; the handler recomputes them whenever that
// changes. Initialised and disposed by the container.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Injector.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/modifiable/IModifier.h"

namespace WildWeave {

class HandTrackingThrowVelocitySettingsModifier final
    : public Verrin::ModifiableVars::IModifier<Verrin::Interaction::Handlers::UserGrabHandlerThrowingVelocitySettings>,
      public Engine::DI::IInitializable,
      public Engine::DI::IDisposable {
public:
    using Settings = Verrin::Interaction::Handlers::UserGrabHandlerThrowingVelocitySettings;
    using Modifier = Verrin::ModifiableVars::IModifier<Settings>;

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_inputSource);
        in.Optional(_handTrackingInput);
    }
    void SetInputSource(Verrin::Input::InputSource source) { _inputSource = source; }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }

    void SubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtiedEvent.Add(handler); }
    void UnsubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtiedEvent.Remove(handler); }
    // Assigns the whole value, so changes made to the settings before this call are lost while the
    // modifier is active.
    void Modify(Settings& settings) override {
        if (_isActive) settings = _throwingSettings;
    }
    void Initialize() override;
    void Dispose() override;

    bool IsActive() const noexcept { return _isActive; }

private:
    void OnTrackingLevelChanged(Verrin::Input::InputSource source, Verrin::Input::HandTrackingLevel level);

    // The curve runs straight from (0, 0) to (1, 1), so it returns its input unchanged in that
    // span: 0.25 gives 0.25.
    Settings _throwingSettings{Verrin::Common::Range{3.5f, 6.0f}, Verrin::Common::Range{1.0f, 1.5f},
                               Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    // Null outside Initialize and Dispose, which makes a second Dispose return at once.
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _subscribed;
    // Starts false, so the first call from Initialize raises the event only for a hand that is
    // tracked by then.
    bool _isActive = false;
    Engine::CallbackList<void(Modifier&)> _dirtiedEvent;
};

} // namespace WildWeave
