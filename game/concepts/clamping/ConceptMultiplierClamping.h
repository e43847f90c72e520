#pragma once
// Keeps concept multipliers inside allowed ranges and gives feedback when a multiplier that already
// sits at its limit is pushed against it again.
//
// Each behaviour, while enabled, implements the multiplier's changed event for every entity at order
// -9999 (before the change monitor at -1000 and every ordinary listener) and keeps the shared change
// monitor running. A value strictly inside the range stands; any other is clamped into it, written into
// the stored component directly (no second change event) and into the event being delivered, so every
// later listener sees the clamped value. When the monitor's value before this change approximately
// equals the clamped one, the behaviour raises ClampEvent with the concept's owner (its concept root).
//
// Size and mass ranges are relative to the owner's original scale or mass (OriginalComponent of
// ScaleComponent or MassComponent; 1 when absent or not above 0): both bounds are divided by it and the
// upper one raised to 1 when below 1. An owner's SizeConceptClampingRangeComponent or
// MassConceptClampingRangeComponent replaces the behaviour's base range.
//
// Feedback (the component's handler of every ClampEvent): never for the user or an enemy; otherwise,
// when the owner differs from the last one or the cooldown (unscaled seconds) has passed, the feedback
// template is spawned at the owner's centre of mass with its scale clamped into the effect's scale range
// and destroyed after 2 s of real time, and the owner's transform swells to 1.1 times its local scale
// over 0.2 s and back over 0.1 s. An owner without ScaleComponent or centre of mass fails with the
// missing-component error (logged by the dispatch; the clamped value is stored by then). Main thread only.
#include <memory>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class ConceptMultiplierClamping : public Engine::SceneComponent {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    static constexpr int32_t ClampingOrder = -9999;

    class ConceptClampingBehavior {
    public:
        using ClampEventHandler = Engine::CallbackList<void(Verrin::Entities::Entity targetEntity)>;

        virtual ~ConceptClampingBehavior();
        virtual void Enable() = 0;
        virtual void Disable() = 0;

        // Raised with the owner when a change is clamped again at the same limit.
        ClampEventHandler ClampEvent;
        void InvokeClampEvent(Verrin::Entities::Entity targetEntity) { ClampEvent.Invoke(targetEntity); }

        // The range the concept entity's multiplier is held in.
        virtual Verrin::Common::Range AllowedRange(Verrin::Entities::Entity conceptEntity) const = 0;
        // Whether this behaviour clamps the entity.
        virtual bool Clamps(Verrin::Entities::Entity conceptEntity) const = 0;

    protected:
        ConceptClampingBehavior() = default;
        // The listener and the change monitor; each call pair is balanced.
        void StartClamping();
        void StopClamping();

    private:
        void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity entity);
        bool _clamping = false;
    };

    // Any concept type, within one range.
    class GenericClampingBehavior final : public ConceptClampingBehavior {
    public:
        GenericClampingBehavior() = default;
        GenericClampingBehavior(Engine::TypeId conceptType, Verrin::Common::Range range)
            : _conceptType(conceptType), _range(range) {}
        ~GenericClampingBehavior() override;
        void Enable() override;
        void Disable() override;
        Verrin::Common::Range AllowedRange(Verrin::Entities::Entity conceptEntity) const override;
        bool Clamps(Verrin::Entities::Entity conceptEntity) const override;

        Engine::TypeId _conceptType;
        Verrin::Common::Range _range{0.1f, 10.0f};
        // Filled when enabled.
        Engine::TypeId _conceptComponentType;
    };

    class SizeConceptClampingBehavior final : public ConceptClampingBehavior {
    public:
        ~SizeConceptClampingBehavior() override;
        void Enable() override { StartClamping(); }
        void Disable() override { StopClamping(); }
        Verrin::Common::Range AllowedRange(Verrin::Entities::Entity conceptEntity) const override;
        bool Clamps(Verrin::Entities::Entity conceptEntity) const override;

        Verrin::Common::Range _range{0.1f, 10.0f};
        // For owners that are beings.
        Verrin::Common::Range _beingRange{0.317f, 3.15f};
    };

    class MassConceptClampingBehavior final : public ConceptClampingBehavior {
    public:
        ~MassConceptClampingBehavior() override;
        void Enable() override { StartClamping(); }
        void Disable() override { StopClamping(); }
        Verrin::Common::Range AllowedRange(Verrin::Entities::Entity conceptEntity) const override;
        bool Clamps(Verrin::Entities::Entity conceptEntity) const override;

        Verrin::Common::Range _range{0.1f, 10.0f};
    };

    // The base range divided by the original value, the upper bound raised to 1 when below 1.
    static Verrin::Common::Range RelativeRange(Verrin::Common::Range range, float original);

    ~ConceptMultiplierClamping() override;

    // Editor data.
    std::vector<std::shared_ptr<ConceptClampingBehavior>> _conceptClampingBehaviors;
    Verrin::Common::Prefab _clampingEffect;
    float _clampingEffectCooldown = 0.0f;
    Verrin::Common::Range _scaleRangeForClampingEffect{0.0f, 1.0f};

    Verrin::Entities::Entity LastTargetEntity() const noexcept { return _lastTargetEntity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClamp(Verrin::Entities::Entity targetEntity);

    Verrin::Entities::Entity _lastTargetEntity;
    float _timeOfLastEffect = 0.0f;
    // The behaviours enabled, so that a change of the array while enabled is undone correctly.
    std::vector<std::shared_ptr<ConceptClampingBehavior>> _enabled;
};

} // namespace WildWeave
