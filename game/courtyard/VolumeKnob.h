#pragma once
// A twistable knob whose low end is an on/off switch and whose rest is a 0..1 volume. The switch point
// is half of `_powerValue`: every write of Value at or above it switches the power on, below it off,
// raising PowerChangedEvent on each change (it starts off, whatever its start value, until the first
// write). An interaction on its entity (flat screen, touch) steps the value up by 0.2, wrapping to 0
// past 1.1.
//
// Twisted by a hand, after each twist update: within `_powerAffectRange` of the switch point (as a
// fraction of that point) the knob is pulled toward the on side (`_powerValue`) or off (0), whichever it
// is, by up to `_powerForce`; a crossing of the switch outside that pull plays `_onOffHaptic` on the
// grabbing hand, and every `_hapticStepDistance` of travel plays `_stepHaptic`. A missing haptic plays
// nothing. Main thread only.
#include "engine/core/CallbackList.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/interaction/articulation/Knob.h"

namespace WildWeave {

class VolumeKnob : public Verrin::Interaction::Processors::Knob {
public:
    using InteractedAddedEvent = ::Verrin::Entities::Events::EntityComponentAddedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;

    float Value() const override { return Knob::Value(); }
    // Turns the knob there, then applies the switch rule.
    void SetValue(float value) override;
    // The travel above `_powerValue`, as 0..1; 0 when `_powerValue` is 1.
    float Volume() const;
    bool IsPoweredOn() const noexcept { return _isPoweredOn; }
    Engine::CallbackList<void(bool)>& PowerChangedEvent() noexcept { return _powerChanged; }

    // Editor data.
    float PowerValue() const noexcept { return _powerValue; }
    void SetPowerValue(float value) noexcept { _powerValue = value; }
    float _powerAffectRange = 0.0f;
    float _powerForce = 0.0f;
    float _hapticStepDistance = 0.05f;
    Engine::Handle<Verrin::Input::HapticActionSO> _onOffHaptic;
    Engine::Handle<Verrin::Input::HapticActionSO> _stepHaptic;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterProcessUpdate(Verrin::Interaction::Processors::TwistGrabProcessor& processor,
                              Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;

private:
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);
    // The input source of the hand that grabs the knob; Any when none is known.
    Verrin::Input::InputSource GrabbingSource() const;

    float _powerValue = 0.1f;
    bool _isPoweredOn = false;
    float _lastHapticStep = 0.0f;
    bool _waking = false;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listenedEntity;
    Engine::CallbackList<void(bool)> _powerChanged;
};

} // namespace WildWeave
