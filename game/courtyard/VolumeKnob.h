#pragma once
// A twistable knob whose low end is an on/off switch and whose rest is a 0..1 volume. The switch point
// is half of `_powerValue`: every write of Value at or above it switches the power on, below it off,
// raising PowerChangedEvent on each change (it starts off, whatever its start value, until the first
// write). An interaction on its entity (flat screen, touch) steps the value up by 0.2, wrapping to 0
// past 1.1. The pull toward on/off and the haptics of a hand twisting it are not built yet. Main
// thread only.
#include "engine/core/CallbackList.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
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

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);

    float _powerValue = 0.1f;
    bool _isPoweredOn = false;
    bool _waking = false;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listenedEntity;
    Engine::CallbackList<void(bool)> _powerChanged;
};

} // namespace WildWeave
